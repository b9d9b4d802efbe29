#include "model/PlayerOnceProperty.h"

#include "CommonFile/IBufReader.h"

#include <cstring>

const char* const PlayerOnceProperty::Names[COUNT] = { "FirstGame", "FirstBattle", "FirstSkill", "FirstBackpack",
    "FirstEquipment", "FirstMelting", "FirstPet", "FirstInstitute", "FirstConsortia", "FirstArena", "FirstRecharge" };

PlayerOnceProperty::PlayerOnceProperty(IBufReader& reader)
{
    for (auto& flag : m_bFlags)
        flag = reader.Read<uint8_t>() != 0 ? 1 : 0;
}

bool PlayerOnceProperty::ChangePropertyValue(const char* name, bool value)
{
    if (name == nullptr)
        return false;
    for (int i = 0; i < COUNT; ++i)
    {
        if (std::strcmp(name, Names[i]) == 0)
        {
            m_bFlags[i] = value ? 1 : 0;
            return true;
        }
    }
    return false;
}
