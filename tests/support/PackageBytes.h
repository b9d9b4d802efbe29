#pragma once
// Wire bytes of one package: uint16 length of the rest, uint16 type id, body.
#include <cstdint>
#include <string>

inline std::string PackageBytes(uint16_t type, const std::string& body)
{
    const size_t length = 2 + body.size();
    std::string bytes;
    bytes += static_cast<char>(length & 0xFF);
    bytes += static_cast<char>((length >> 8) & 0xFF);
    bytes += static_cast<char>(type & 0xFF);
    bytes += static_cast<char>(type >> 8);
    return bytes + body;
}
