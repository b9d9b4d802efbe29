/*
 * Checks how a drop group turns random rolls into items, and how drop groups, gift boxes and
 * chests load from XML. A drop test sets the shared generator to a chosen seed through DropFrom
 * and compares the items made. Where the number of draws matters it also compares the generator's
 * state afterwards, so an extra or missing draw fails even when the items are right. Drops make
 * real items from loaded templates, so the fixture's catalogue has to hold the ids that are meant
 * to appear.
 */
#include "model/SDropGroup.h"
#include "model/CProp.h"
#include "model/CPropTemplateDropGroup.h"
#include "model/CPropTemplateGiftBox.h"
#include "model/CPropTemplateTreasureChest.h"
#include "model/ItemFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Expected draws below are worked out from the generator's formula: state =
// state * 214013 + 2531011, r = (state >> 16) & 0x7FFF, Rand(min, max) = min +
// (r * (max - min) >> 15).

SDropGroupItem Entry(uint16_t id, uint16_t rate, uint32_t min = 1, uint32_t max = 1, uint16_t work = 0)
{
    SDropGroupItem e;
    e.ID = id;
    e.Rate = rate;
    e.MinAmount = min;
    e.MaxAmount = max;
    e.Profession = work;
    return e;
}

SDropGroup Group(bool relative, std::vector<SDropGroupItem> items)
{
    SDropGroup g;
    g.Relative = relative ? 1 : 0;
    g.Items = std::move(items);
    return g;
}

using Drops = std::vector<std::pair<uint16_t, uint32_t>>; // id, stack count

// Seeds the process-wide generator and leaves it where the drop ended, so the caller can compare
// its state with StateAfter. A null player leaves the profession limits of plain entries
// unapplied.
Drops DropFrom(SDropGroup& g, uint32_t seed, const SDropPlayer* player, unsigned int bonus = 0)
{
    SRand::Inst()->m_State = seed;
    std::vector<CReference<CProp>> out;
    g.Drop(out, player, bonus);
    Drops drops;
    for (const auto& p : out)
        drops.emplace_back(p->GetID(), p->GetStackCount());
    return drops;
}

class DropGroupTest : public CItemFixture
{
protected:
    // The base catalogue comes first, since these tables use its items 1, 2 and 3. Two tags are
    // not yet known when they are read: "later" follows the group that names it, and the box names
    // "stones", which loads after the gift boxes.
    void WriteCatalogue() override
    {
        CItemFixture::WriteCatalogue();
        m_Root.Write("config/items/dropgroup.xml",
            "<groups>\n"
            "  <group id=\"60\" name=\"Stones\" tag=\"stones\" relative=\"1\">\n"
            "    <item id=\"1\" rate=\"3\" min=\"2\" max=\"5\"/>\n"
            "    <item tag=\"ALL_EQUIPMENT_LV_10_QUALITY_1\" rate=\"7\" player_work=\"3\" "
            "player_min_level=\"5\""
            " player_max_level=\"9\"/>\n"
            "    <item tag=\"later\" rate=\"1\"/>\n"
            "  </group>\n"
            "  <group id=\"61\" name=\"Later\" tag=\"later\"/>\n"
            "</groups>\n");
        m_Root.Write("config/items/giftbox.xml",
            "<boxes>\n"
            "  <group id=\"70\" name=\"Box\" stackcount=\"5\" quality=\"258\" fx=\"fx/box.csb\" "
            "iconpath=\"Node\""
            " tag=\"box\">\n"
            "    <item tag=\"stones\" rate=\"1\"/>\n"
            "  </group>\n"
            "</boxes>\n");
        m_Root.Write("config/items/treasurechest.xml",
            "<chests>\n"
            "  <treasurechest id=\"80\" needkey=\"3\" name=\"Chest\" quality=\"3\" tag=\"chest\">\n"
            "    <item id=\"2\" rate=\"10000\"/>\n"
            "  </treasurechest>\n"
            "  <treasurechest id=\"81\" needkey=\"3\" name=\"Odd Chest\" quality=\"5\"/>\n"
            "  <treasurechest id=\"82\" needkey=\"3\" name=\"Plain Chest\"/>\n"
            "</chests>\n");
    }
};

TEST_F(DropGroupTest, RelativeGroupMakesOnePickAndOneAmountDraw)
{
    // The weights add up to 10: rolls 0 to 2 are the first entry, 3 to 9 the second. Seed 2531011
    // gives r = 7719 and the roll 7719 * 10 >> 15 = 2, then r = 21238 and the amount 2 + (21238 *
    // 4 >> 15) = 4. The factor is 4 and not 3 because the maximum of 5 can be drawn too.
    SDropGroup g = Group(true, { Entry(1, 3, 2, 5), Entry(2, 7, 2, 5) });
    const struct
    {
        uint32_t seed;
        Drops drops; // roll 2 picks the first entry, 3 and 6 the second
    } cases[] = {
        { 2531011, { { 1, 4 } } },
        { 2727824503u, { { 2, 3 } } },
        { 505908858, { { 2, 2 } } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DropFrom(g, c.seed, nullptr), c.drops) << c.seed;
        EXPECT_EQ(SRand::Inst()->m_State, StateAfter(c.seed, 2)) << c.seed;
    }
}

TEST_F(DropGroupTest, RelativeGroupWeighsOnlyEnabledEntries)
{
    SDropGroup g = Group(true, { Entry(1, 3, 1, 1, 2), Entry(2, 7) });
    const SDropPlayer work3 { 3, 10 };
    // From 0 the roll over all ten is 0 (the first entry); without it, the total
    // is 7 and the second entry is the only one left.
    EXPECT_EQ(DropFrom(g, 0, nullptr), (Drops { { 1, 1 } }));
    EXPECT_EQ(DropFrom(g, 0, &work3), (Drops { { 2, 1 } }));

    SDropGroup none = Group(true, { Entry(1, 3, 1, 1, 2) });
    EXPECT_TRUE(DropFrom(none, 99, &work3).empty());
    EXPECT_EQ(SRand::Inst()->m_State, 99u); // a total of 0 draws nothing
}

TEST_F(DropGroupTest, RelativeHitWithoutTemplateEndsTheDrop)
{
    // The missing id keeps its weight, 1 of 2. A hit on it is neither rolled again nor passed on
    // to the valid entry, and no amount is drawn.
    SDropGroup g = Group(true, { Entry(999, 1), Entry(1, 1) });
    EXPECT_TRUE(DropFrom(g, 0, nullptr).empty()); // roll 0 hits the missing id
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(0, 1));
}

TEST_F(DropGroupTest, AbsoluteGroupRollsOncePerBatch)
{
    // 6000 + 5000 passes 10000: batches {6000} and {5000, 3000}.
    SDropGroup g = Group(false, { Entry(1, 6000), Entry(2, 5000), Entry(3, 3000) });
    // Each hit costs an amount draw on top of the batch's roll, even for an amount of 1 to 1. With
    // seed 0, 11 hits the 6000; 6481 passes the 5000 and leaves 1481, under 3000, so the third
    // entry drops: 4 draws. A roll of 9852 is past 5000 + 3000 and misses the whole second batch.
    const struct
    {
        uint32_t seed;
        int roll1, roll2;
        Drops drops;
        int draws;
    } cases[] = {
        { 0, 11, 6481, { { 1, 1 }, { 3, 1 } }, 4 },
        { 505908858, 6481, 743, { { 2, 1 } }, 3 },
        { 2727824503u, 3600, 9852, { { 1, 1 } }, 3 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DropFrom(g, c.seed, nullptr), c.drops) << c.seed << " rolls " << c.roll1 << ", " << c.roll2;
        EXPECT_EQ(SRand::Inst()->m_State, StateAfter(c.seed, c.draws)) << c.seed;
    }
}

// The chance alone passes 10000, so the entry closes the batch before it, which is empty but still
// takes a roll. The seed's first roll, 9977, is spent there; the second, 3888, meets the entry.
// With the bonus the rate is 6000 * 2 = 12000.
TEST_F(DropGroupTest, AnEntryAboveCertainFirstClosesAnEmptyBatch)
{
    const struct
    {
        const char* name;
        uint16_t rate;
        unsigned int bonus;
    } cases[] = {
        { "rate 20000", 20000, 0 },
        { "rate 6000 doubled by the bonus", 6000, 10000 },
    };
    for (const auto& c : cases) {
        SDropGroup g = Group(false, { Entry(2, c.rate) });
        // 9977 would miss any chance below certain: the second roll hits anyway.
        EXPECT_EQ(DropFrom(g, 10000, nullptr, c.bonus), (Drops { { 2, 1 } })) << c.name;
        EXPECT_EQ(SRand::Inst()->m_State, StateAfter(10000, 3)) << c.name; // two rolls, one amount
    }
}

// Without a player both entries count and form two batches: 6481 misses the 6000, 743 hits the
// 5000. For profession 3 only the 5000 is left; if the disabled entry still closed a batch, the
// roll of 743 would follow and drop the item.
TEST_F(DropGroupTest, DisabledEntriesNeitherJoinNorCloseABatch)
{
    SDropGroup g = Group(false, { Entry(1, 6000, 1, 1, 2), Entry(2, 5000) });
    const SDropPlayer work3 { 3, 10 };
    DropFrom(g, 505908858, nullptr);
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(505908858, 3)); // two rolls, one hit of the second
    EXPECT_EQ(DropFrom(g, 505908858, &work3), Drops {}); // roll 6481 misses 5000
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(505908858, 1));
}

TEST_F(DropGroupTest, LevelBoundsDisableEntries)
{
    SDropGroupItem bounded = Entry(2, 10000);
    bounded.MinLevel = 10;
    bounded.MaxLevel = 20;
    // Both bounds belong to the range. A roll is at most 9999, so a rate of 10000 cannot miss and
    // an empty result comes from the level alone.
    SDropGroup g = Group(false, { bounded });
    const struct
    {
        uint16_t level;
        bool drops;
    } cases[] = { { 9, false }, { 10, true }, { 20, true }, { 21, false } };
    for (const auto& c : cases) {
        const SDropPlayer p { 1, c.level };
        EXPECT_EQ(!DropFrom(g, 0, &p).empty(), c.drops) << c.level;
    }
}

// A hit on the condition entry still takes its share off the roll before the next entry is tested:
// 11 - 6000 becomes 59547 in 16 bits, far above the stone's 3000.
TEST_F(DropGroupTest, ConditionEntryTakesItsShareAndTheRollWraps)
{
    // Condition 1005 of the rule tables: level 10, quality 1, any slot, the
    // player's own profession; for profession 3 only weapon 33 fits.
    SDropGroup g = Group(false, { Entry(SDropGroupItem::CONDITION_EQUIPMENT_ID, 6000), Entry(1, 3000) });
    const SDropPlayer work3 { 3, 10 };
    // Roll 11: the condition item (one pick, three swaps and the hole draw); 11 -
    // 6000 wraps high as an unsigned 16-bit roll, so the stone misses.
    EXPECT_EQ(DropFrom(g, 0, &work3), (Drops { { 33, 1 } }));
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(0, 6));
    // Roll 6481 passes the condition entry and leaves 481 for the stone.
    EXPECT_EQ(DropFrom(g, 505908858, &work3), (Drops { { 1, 1 } }));
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(505908858, 2));
    // Without a player the player's own profession names nobody: nothing comes.
    EXPECT_EQ(DropFrom(g, 0, nullptr), Drops {});
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(0, 1));
}

TEST_F(DropGroupTest, AmountsStackOnOneItemOrComeAsSeparateItems)
{
    const struct
    {
        const char* name;
        uint16_t id;
        Drops drops;
    } cases[] = {
        { "stackable", 1, { { 1, 4 } } },
        { "one per unit", 3, { { 3, 1 }, { 3, 1 }, { 3, 1 }, { 3, 1 } } },
    };
    // Token 3 has a stack limit of 1, so an amount of 4 becomes four items instead of one stack.
    for (const auto& c : cases) {
        SDropGroup g = Group(true, { Entry(c.id, 1, 2, 5) });
        EXPECT_EQ(DropFrom(g, 2531011, nullptr), c.drops) << c.name; // amount draw 21238 -> 4
    }
}

// A tag resolves only if its template is already registered when the entry is read; otherwise the
// entry stays in the group with id 0. The equipment tag resolves, so it has to be registered
// before the drop groups.
TEST_F(DropGroupTest, XmlGroupsReadTheirEntriesAndResolveEarlierTags)
{
    auto* stones = dynamic_cast<CPropTemplateDropGroup*>(CPropTemplate::GetTemplateByTag("stones"));
    ASSERT_NE(stones, nullptr);
    EXPECT_EQ(stones->GetID(), 60);
    EXPECT_EQ(stones->GetType(), 18);
    const SDropGroup& g = stones->GetDropGroup();
    EXPECT_EQ(g.Relative, 1);
    EXPECT_EQ(g.Kind, 1);
    ASSERT_EQ(g.Items.size(), 3u);
    EXPECT_EQ(g.Items[0].MinAmount, 2u);
    EXPECT_EQ(g.Items[0].MaxAmount, 5u);
    const CPropTemplate* system = CPropTemplate::GetTemplateByTag("ALL_EQUIPMENT_LV_10_QUALITY_1");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(g.Items[1].ID, system->GetID());
    EXPECT_EQ(g.Items[1].MinAmount, 1u); // defaults
    EXPECT_EQ(g.Items[1].Profession, 3);
    EXPECT_EQ(g.Items[1].MinLevel, 5);
    EXPECT_EQ(g.Items[1].MaxLevel, 9);
    EXPECT_EQ(g.Items[2].ID, 0); // "later" is registered after this group

    auto* box = dynamic_cast<CPropTemplateGiftBox*>(CPropTemplate::GetTemplateByID(70));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(CPropTemplate::GetTemplateByTag("box"), box);
    EXPECT_EQ(box->GetDropGroup().Items.size(), 1u);
    EXPECT_EQ(box->GetDropGroup().Items[0].ID, 0); // drop groups load after gift boxes
    EXPECT_EQ(box->GetMaxStackCount(), 5u);
    EXPECT_EQ(box->GetQuality(), 2); // 258 kept in 8 bits
    EXPECT_EQ(box->GetFx(), "fx/box.csb");
    EXPECT_EQ(box->GetIconPath(), "Node");
}

// The kind is 1 for quality 3, but -1 for quality 5 and for a chest without a quality, so users of
// GetStatKind must expect -1.
TEST_F(DropGroupTest, ChestsKeepTheirKeyAndCountOnlyKnownKinds)
{
    const struct
    {
        unsigned short id;
        int kind;
    } cases[] = { { 80, 1 }, { 81, -1 }, { 82, -1 } };
    for (const auto& c : cases) {
        auto* chest = dynamic_cast<CPropTemplateTreasureChest*>(CPropTemplate::GetTemplateByID(c.id));
        ASSERT_NE(chest, nullptr) << c.id;
        EXPECT_EQ(chest->GetType(), 19);
        EXPECT_EQ(chest->GetNeedKeyID(), 3);
        EXPECT_EQ(chest->GetStatKind(), c.kind) << c.id;
    }
    auto* chest = dynamic_cast<CPropTemplateTreasureChest*>(CPropTemplate::GetTemplateByTag("chest"));
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(DropFrom(chest->GetDropGroup(), 0, nullptr), (Drops { { 2, 1 } }));
}

} // namespace
