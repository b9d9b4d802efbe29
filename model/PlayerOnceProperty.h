#pragma once
// The player's eleven first-time flags, in their fixed order.
#include <cstdint>

class IBufReader;

struct PlayerOnceProperty
{
    static constexpr int COUNT = 11;
    // "FirstGame" ... "FirstRecharge", in flag order.
    static const char* const Names[COUNT];

    PlayerOnceProperty() = default;
    // Eleven bytes, each nonzero byte a set flag.
    explicit PlayerOnceProperty(IBufReader& reader);

    // The position of the flag named exactly so (case and blanks count), or -1.
    static int IndexOf(const char* name);

    // Sets the flag of that name; false (nothing changed) for any other name.
    bool ChangePropertyValue(const char* name, bool value);
    bool GetPropertyValue(int index) const { return index >= 0 && index < COUNT && m_bFlags[index] != 0; }
    bool GetPropertyValue(const char* name) const { return GetPropertyValue(IndexOf(name)); }

    uint8_t m_bFlags[COUNT] = {};
};
