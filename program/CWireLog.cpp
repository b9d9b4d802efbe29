#include "program/CWireLog.h"

#include "protocol/MessageNames.h"

#include <cerrno>
#include <cstring>

CWireLog::CWireLog(const char* side)
    : m_szSide(side)
    , m_bClient(std::strcmp(side, "client") == 0)
{
}

bool CWireLog::Open(const std::string& path, std::string& error)
{
    m_File.open(path, std::ios::out | std::ios::trunc);
    if (!m_File) {
        error = "cannot write the wire log \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    return true;
}

void CWireLog::Note(bool sent, unsigned short type)
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_File.is_open())
        return;
    // The client sends requests and receives server messages; the server the other way.
    const char* name = sent == m_bClient ? RequestName(type) : ServerMessageName(type);
    m_File << m_szSide << (sent ? " sent " : " received ");
    if (name)
        m_File << name;
    else
        m_File << "type " << type;
    // Flushed each line: a run may end by a signal.
    m_File << std::endl;
}
