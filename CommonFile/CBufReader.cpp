#include "CommonFile/CBufReader.h"

CBufReader::CBufReader(const void* data, unsigned int length)
    : m_Data(static_cast<const char*>(data))
{
    // Without bytes there is nothing to read, whatever length was claimed.
    m_Size = m_Data ? length : 0;
}
