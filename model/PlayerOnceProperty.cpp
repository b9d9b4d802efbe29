/*
 * Keeps flags by position and finds them by name. An index in Names is also the byte position in
 * the stored record, so reordering the names would reassign stored flags.
 */
#include "model/PlayerOnceProperty.h"

#include "CommonFile/IBufReader.h"

#include <cstring>

const char* const PlayerOnceProperty::Names[COUNT]
    = { "FirstGame", "FirstBattle", "FirstSkill", "FirstBackpack", "FirstEquipment", "FirstMelting",
          "FirstPet", "FirstInstitute", "FirstConsortia", "FirstArena", "FirstRecharge" };

PlayerOnceProperty::PlayerOnceProperty(IBufReader& reader)
{
    for (auto& flag : m_bFlags)
        flag = reader.Read<uint8_t>() != 0 ? 1 : 0;
}

int PlayerOnceProperty::IndexOf(const char* name)
{
    // strcmp must not be given null, so null counts as an unknown name.
    if (name == nullptr)
        return -1;
    for (int i = 0; i < COUNT; ++i)
        if (std::strcmp(name, Names[i]) == 0)
            return i;
    return -1;
}

bool PlayerOnceProperty::ChangePropertyValue(const char* name, bool value)
{
    const int index = IndexOf(name);
    if (index < 0)
        return false;
    m_bFlags[index] = value ? 1 : 0;
    return true;
}
