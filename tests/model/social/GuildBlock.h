#pragma once
// The guild block as the server sends it, for the guild model and its messages.
#include "HeapBytes.h"
#include "data/LocalTime.h"

#include <string>
#include <vector>

struct SMember
{
    unsigned int id;
    const char* name;
    unsigned int contribution;
};

// The guild block: chairman 11 unless another is given, vice chairman 22 (0 none);
// members only when given.
inline CBufFile GuildBlock(
    const std::vector<SMember>* members, unsigned int vice = 22, bool shop = false, unsigned int chairman = 11)
{
    CBufFile buf;
    buf.Write<unsigned int>(900); // guild id
    buf.Write(std::string("Wolves"));
    buf.Write<unsigned int>(1234); // experience
    buf.Write<unsigned int>(chairman);
    buf.Write<unsigned char>(3); // level
    buf.Write<unsigned char>(2); // population
    buf.Write<unsigned int>(5000); // minimum fighting force
    buf.Write<unsigned int>(vice);
    buf.Write<unsigned int>(7);
    buf.Write<unsigned long long>(8);
    buf.Write(std::string("2015-06-01"));
    if (members) {
        buf.Write(static_cast<unsigned short>(members->size()));
        for (const SMember& m : *members) {
            buf.Write(m.id);
            buf.Write<unsigned short>(2);
            buf.Write(std::string(m.name));
            buf.Write<unsigned short>(30);
            buf.Write<unsigned int>(4000);
            buf.Write<unsigned short>(1);
            buf.Write(m.contribution);
        }
    }
    if (shop) {
        buf.Write<unsigned short>(0xFFFF);
        buf.Write<unsigned long long>(GetLocalTime());
        buf.Write<unsigned short>(2);
        buf.Write<unsigned char>(1);
        WriteOffer(buf, 3, 0, 40, 0, 1.0f);
    }
    return buf;
}
