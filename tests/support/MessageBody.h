#pragma once
// Server messages for handler tests: bodies laid out by the message offsets, handed to
// a player's handler through the same aligned copy the connection makes.
#include "CommonFile/CBufFile.h"
#include "model/CPlayer.h"
#include "handlers/CPlayerMessageHandlers.h"
#include "protocol/CPackageCopy.h"
#include "support/PackageBytes.h"

#include <cstring>
#include <string>
#include <type_traits>

// The body written so far as message bytes after the header.
inline std::string Body(const CBufFile& buf)
{
    return buf.GetBufLen() ? std::string(buf.GetBuffer(), buf.GetBufLen()) : std::string();
}

// Hands one message of type T with that body (the bytes after the header) to the
// player's handler, through the same aligned copy the connection makes.
template <class T> void Deliver(CPlayer& player, const std::string& body)
{
    const std::string bytes = PackageBytes(T::GetTypeID(), body);
    TPackageCopy<T> copy(bytes.data());
    player.OnPackage(&copy.Get());
}

// A message body laid out by the message offsets (the header's 4 bytes excluded):
// zero up to the fixed part, values placed where the layout puts them, then a tail.
class CMessageBody
{
public:
    explicit CMessageBody(size_t fixedSize)
        : m_Bytes(fixedSize - 4, '\0')
    {
    }
    // The fixed part of a message record whose fields the test set by name.
    template <class T, std::enable_if_t<std::is_class_v<T>, int> = 0>
    explicit CMessageBody(const T& record)
        : m_Bytes(reinterpret_cast<const char*>(&record) + sizeof(SPackage), sizeof(T) - sizeof(SPackage))
    {
        static_assert(std::is_trivially_copyable_v<T>, "a record's bytes are its memory");
    }
    template <class T> CMessageBody& Put(size_t offset, T value)
    {
        std::memcpy(&m_Bytes[offset - 4], &value, sizeof(value));
        return *this;
    }
    CMessageBody& Tail(const CBufFile& tail)
    {
        m_Bytes += Body(tail);
        return *this;
    }
    operator std::string() const { return m_Bytes; }

private:
    std::string m_Bytes;
};
