#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the loopback server gives every new character of a test run (--grant), so a run
// reaches what a new character has no way to in the game: items by template id with a
// count, reputation, military merit, and a cloak of a level (which only a recharge's
// reward brings).
// Each grant is checked against the loaded tables when it is added, so a mistake is
// named before the server starts.
class CStartGrants
{
public:
    static constexpr long MAX_COUNT = 999;

    struct SItem
    {
        uint16_t TemplateID = 0;
        uint16_t Count = 0;
    };

    // Adds one grant, "ITEM_ID:COUNT" or "NAME:COUNT" (a count of 1 to MAX_COUNT; for
    // the cloak its level); false, with error naming what is wrong, when the item table
    // has no such item, the name is not one of Names() or the cloak table has no such
    // level. The tables must be loaded.
    bool Add(const std::string& text, std::string& error);

    const std::vector<SItem>& GetItems() const { return m_Items; }
    uint32_t GetReputation() const { return m_nReputation; }
    uint32_t GetMilitary() const { return m_nMilitary; }
    // 0 for none.
    uint8_t GetCloakLevel() const { return m_nCloakLevel; }
    // The names Add takes besides item ids.
    static const char* Names() { return "reputation, military, cloak"; }

private:
    std::vector<SItem> m_Items;
    uint32_t m_nReputation = 0;
    uint32_t m_nMilitary = 0;
    uint8_t m_nCloakLevel = 0;
};
