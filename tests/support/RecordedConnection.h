#pragma once
// A package connection whose sends are recorded instead of leaving. A test takes the
// requests queued since its last take: as typed records of one type, as type ids or as
// the raw bytes. Every take empties the record.
#include "CommonFile/CPackageConn.h"
#include "protocol/CPackageCopy.h"
#include "support/FakeConnection.h"

#include <cstring>
#include <string>
#include <vector>

class CRecordedConnection
{
public:
    CRecordedConnection() { m_Conn.Accept(&m_Transport); }
    CRecordedConnection(const CRecordedConnection&) = delete;
    CRecordedConnection& operator=(const CRecordedConnection&) = delete;

    CPackageConn& Conn() { return m_Conn; }

    // Every package, header included, in the order queued.
    std::vector<std::string> TakePackages()
    {
        const std::string bytes = SentBytes();
        std::vector<std::string> packages;
        for (size_t pos = 0; pos + 4 <= bytes.size();) {
            uint16_t length = 0;
            std::memcpy(&length, bytes.data() + pos, 2);
            packages.push_back(bytes.substr(pos, 2u + length));
            pos += 2u + length;
        }
        return packages;
    }

    // The records of type T, read as a handler reads a package (zero past its end);
    // requests of other types are dropped with the take.
    template <class T> std::vector<T> Sent()
    {
        std::vector<T> records;
        for (const std::string& package : TakePackages())
            if (TypeOf(package) == T::GetTypeID())
                records.push_back(TPackageCopy<T>(package.data()).Get());
        return records;
    }

    std::vector<unsigned short> SentTypes()
    {
        std::vector<unsigned short> types;
        for (const std::string& package : TakePackages())
            types.push_back(TypeOf(package));
        return types;
    }

    std::string SentBytes()
    {
        m_Conn.FlushSendBuf();
        std::string all;
        for (const std::string& write : m_Transport.Writes)
            all += write;
        m_Transport.Writes.clear();
        return all;
    }

private:
    static unsigned short TypeOf(const std::string& package)
    {
        unsigned short type = 0;
        std::memcpy(&type, package.data() + 2, 2);
        return type;
    }

    CFakeConnection m_Transport;
    CPackageConn m_Conn { 1 };
};
