/*
 * Loads drop entries from XML and rolls them into items. Both Drop overloads end in the one taking
 * SDropPlayer, which marks the entries that fit the player and then runs the relative or the
 * absolute roll. The marks are written into Items although Drop is const, so they belong to the
 * drop in progress and must be set anew before each roll. Both rolls create plain entries through
 * DropAmount.
 */
#include "model/SDropGroup.h"

#include "CommonFile/SRand.h"
#include "CommonFile/XmlFile.h"
#include "model/CProp.h"
#include "model/CPropTemplate.h"
#include "model/CPropTemplateEquipment.h"

void SDropGroup::FromXML(const TiXmlElement* e)
{
    Items.clear();
    Kind = 1;
    Relative = XmlGetAttr<unsigned short>(e, "relative", 0) != 0 ? 1 : 0;
    if (!e)
        return;
    for (const TiXmlElement* c = e->FirstChildElement("item"); c; c = c->NextSiblingElement("item")) {
        SDropGroupItem item;
        item.ID = XmlGetAttr<unsigned short>(c, "id", 0);
        // An id that is missing or 0 falls back to the tag. If the tag names no template the ID
        // stays 0, but the entry is kept and its rate still takes up its share of the roll.
        if (item.ID == 0) {
            const CPropTemplate* t = CPropTemplate::GetTemplateByTag(XmlGetAttr<const char*>(c, "tag", ""));
            item.ID = t ? t->GetID() : 0;
        }
        item.Rate = XmlGetAttr<unsigned short>(c, "rate", 0);
        item.MinAmount = XmlGetAttr<unsigned int>(c, "min", 1);
        item.MaxAmount = XmlGetAttr<unsigned int>(c, "max", 1);
        item.Profession = XmlGetAttr<unsigned short>(c, "player_work", 0);
        item.MinLevel = XmlGetAttr<unsigned short>(c, "player_min_level", 0);
        item.MaxLevel = XmlGetAttr<unsigned short>(c, "player_max_level", 0);
        Items.push_back(item);
    }
}

void SDropGroup::Drop(std::vector<CReference<CProp>>& out, const CPlayer* player, unsigned int bonus) const
{
    if (!player) {
        // The cast picks the other overload: a bare nullptr would fit both and not compile.
        Drop(out, static_cast<const SDropPlayer*>(nullptr), bonus);
        return;
    }
    const SDropPlayer who = SDropPlayer::Of(*player);
    Drop(out, &who, bonus);
}

void SDropGroup::Drop(
    std::vector<CReference<CProp>>& out, const SDropPlayer* player, unsigned int bonus) const
{
    if (Items.empty())
        return;
    Enable(player);
    if (Relative)
        DropRelative(out);
    else
        DropAbsolute(out, player, bonus);
}

// A bound of 0 means no bound, and the level bounds are inclusive: 10 to 20 keeps levels 10 and 20
// and turns off 9 and 21. Without a player every entry is enabled, which also clears marks left by
// an earlier drop.
void SDropGroup::Enable(const SDropPlayer* player) const
{
    for (const SDropGroupItem& item : Items) {
        item.Enabled = 1;
        if (!player)
            continue;
        if (item.Profession != 0 && item.Profession != player->WorkID)
            item.Enabled = 0;
        else if (item.MinLevel != 0 && item.MinLevel > player->Level)
            item.Enabled = 0;
        else if (item.MaxLevel != 0 && item.MaxLevel < player->Level)
            item.Enabled = 0;
    }
}

void SDropGroup::DropAmount(const SDropGroupItem& item, std::vector<CReference<CProp>>& out)
{
    CPropTemplate* t = CPropTemplate::GetTemplateByID(item.ID);
    if (!t)
        return;
    const unsigned short lo = static_cast<unsigned short>(item.MinAmount);
    const unsigned short hi = static_cast<unsigned short>(item.MaxAmount + 1); // 16-bit sum
    t->CreateProps(SRand::Inst()->Rand<unsigned short>(lo, hi), out);
}

// Drops at most one entry, by walking the enabled ones and taking each rate off the roll until it
// falls inside one. With rates 30, 50 and 20, a roll of 60 passes the first, becomes 30 and hits
// the second. The total is kept in 16 bits, so the enabled rates must sum to less than 65536.
void SDropGroup::DropRelative(std::vector<CReference<CProp>>& out) const
{
    uint16_t total = 0;
    for (const SDropGroupItem& item : Items)
        if (item.Enabled)
            total = static_cast<uint16_t>(total + item.Rate);
    if (total == 0)
        return;
    uint16_t roll = SRand::Inst()->Rand<unsigned short>(0, total);
    for (const SDropGroupItem& item : Items) {
        if (!item.Enabled)
            continue;
        if (roll < item.Rate) {
            DropAmount(item, out);
            return;
        }
        roll = static_cast<uint16_t>(roll - item.Rate);
    }
}

// Gathers enabled entries into batches whose chances sum to at most FULL_CHANCE and rolls once for
// each batch. With rates 6000, 3000 and 2000 the third would bring the sum to 11000, so the first
// two share one roll and the third gets its own.
void SDropGroup::DropAbsolute(
    std::vector<CReference<CProp>>& out, const SDropPlayer* player, unsigned int bonus) const
{
    const size_t n = Items.size();
    // The bonus scales the rate: 2000 with a bonus of 5000 becomes 15000 * 2000 / 10000 = 3000.
    // The 64-bit product keeps a large bonus from overflowing.
    auto effective = [&](size_t i) -> uint64_t {
        return (static_cast<uint64_t>(bonus) + FULL_CHANCE) * Items[i].Rate / FULL_CHANCE;
    };
    size_t start = 0;
    uint16_t sum = 0;
    // Runs one step past the end, because the last batch has no overflowing entry to close it.
    for (size_t idx = 0; idx <= n; ++idx) {
        if (idx < n && !Items[idx].Enabled)
            continue;
        const uint64_t r = idx < n ? effective(idx) : 0;
        if (idx == n || sum + r > FULL_CHANCE) {
            // Unsigned 16-bit: once a condition entry has taken its share the
            // roll wraps high and no later entry of the batch hits.
            uint16_t roll = static_cast<uint16_t>(SRand::Inst()->Rand<int>(0, static_cast<int>(FULL_CHANCE)));
            for (size_t j = start; j < idx; ++j) {
                const SDropGroupItem& item = Items[j];
                if (!item.Enabled)
                    continue;
                const uint64_t rj = effective(j);
                if (roll < rj) {
                    if (item.ID != SDropGroupItem::CONDITION_EQUIPMENT_ID) {
                        DropAmount(item, out);
                        break;
                    }
                    // A condition entry has no fixed template: one is looked up for the player,
                    // and a null result drops nothing.
                    CPropTemplateEquipment* t = CPropTemplateEquipment::GetTemplateByConditionID(
                        SDropGroupItem::CONDITION_EQUIPMENT_ID, player);
                    if (t)
                        t->CreateProps(1, out);
                }
                // Moves the roll on to the next share: 7000 against a chance of 6000 leaves 1000,
                // which hits a following 3000.
                roll = static_cast<uint16_t>(roll - rj);
            }
            // The entry that did not fit opens the next batch, and its chance is added to the
            // emptied sum below.
            start = idx;
            sum = 0;
        }
        if (idx < n)
            sum = static_cast<uint16_t>(sum + r);
    }
}
