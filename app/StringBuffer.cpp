/*
 * Forwards each read to one stream, so position and failure carry over: after a bad token, later
 * reads fail too.
 */
#include "app/StringBuffer.h"

StringBuffer::StringBuffer(const std::string& text)
    : m_Stream(text, std::ios::in | std::ios::out)
{
}

StringBuffer& StringBuffer::operator>>(int16_t& value)
{
    m_Stream >> value;
    return *this;
}

StringBuffer& StringBuffer::operator>>(int32_t& value)
{
    m_Stream >> value;
    return *this;
}

StringBuffer& StringBuffer::operator>>(std::string& word)
{
    m_Stream >> word;
    return *this;
}
