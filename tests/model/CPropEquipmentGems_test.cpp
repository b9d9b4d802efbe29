// Socketing gems, taking them out and opening holes.
#include "model/ForgeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Fixture for blades with a chosen number of open holes. The tests watch three places at once: the
// gem ids on the piece, the gems counted in the bag, and the wearer's attributes or the logged
// events.
class GemsTest : public CForgeFixture
{
protected:
    // Opens the holes from index 0 upwards, so Holes(2) has holes 0 and 1 open. The optional gem
    // sits in hole 0.
    static SPiece Holes(int open, uint16_t gem0 = 0)
    {
        SPiece p;
        p.ID = FORGE_BLADE;
        for (int i = 0; i < open; ++i)
            p.Holes[i] = 1;
        p.Gems[0] = gem0;
        return p;
    }
    static std::vector<bool> Open(const CPropEquipment& e)
    {
        std::vector<bool> out;
        for (int i = 0; i < 5; ++i)
            out.push_back(e.IsHoleOpen(i));
        return out;
    }
};

TEST_F(GemsTest, AGemGoesIntoAWornPieceAndOnTheWearer)
{
    CReference<CPropEquipment> item = WearPiece(Holes(2));
    Give(FORGE_RUBY, 2);
    // Read after the piece is worn, so the blade's own share is part of the baseline and the
    // difference is the ruby's 10 alone.
    const int before = Attr(static_cast<ECharAttribute>(0));
    CPlayerEventLog log(*m_Player);
    item->InlayGem(m_Player.get(), FORGE_RUBY, 0);
    EXPECT_EQ(item->GetGemID(0), FORGE_RUBY);
    EXPECT_EQ(Count(FORGE_RUBY), 1);
    EXPECT_EQ(Attr(static_cast<ECharAttribute>(0)), before + 10);
    auto item5 = std::find(log.m_Events.begin(), log.m_Events.end(), "5:1/0");
    auto attrs = std::find(log.m_Events.begin(), log.m_Events.end(), "21");
    EXPECT_LT(item5, attrs) << "the item's event comes before the release";
}

TEST_F(GemsTest, AnInlayThatDoesNotFitDoesNothingAndShowsNothing)
{
    struct Case
    {
        const char* name;
        SPiece piece;
        unsigned short gem;
        unsigned char hole;
    };
    // Each row breaks one rule. Holes are numbered 0 to 4, so index 5 is the missing sixth. The
    // big ruby is refused in hole 1 because the ruby in hole 0 already covers its attribute.
    const Case cases[] = {
        { "closed hole", Holes(1), FORGE_RUBY, 1 },
        { "no sixth hole", Holes(5), FORGE_RUBY, 5 },
        { "the same gem", Holes(2, FORGE_RUBY), FORGE_RUBY, 0 },
        { "not a gem", Holes(2), FORGE_IRON, 1 },
        { "attribute already socketed", Holes(2, FORGE_RUBY), FORGE_BIG_RUBY, 1 },
        { "none owned", Holes(2), FORGE_EMERALD, 1 },
    };
    for (const Case& c : cases) {
        m_Player = LoggedInPlayer(ForgeBlock(30));
        CReference<CPropEquipment> item = GivePiece(c.piece);
        // These three are in the bag in every round, so a refusal of one of them cannot come from
        // lacking it. The emerald is left out for the last row.
        Give(FORGE_RUBY, 1);
        Give(FORGE_BIG_RUBY, 1);
        Give(FORGE_IRON, 1);
        CPlayerEventLog log(*m_Player);
        item->InlayGem(m_Player.get(), c.gem, c.hole);
        EXPECT_TRUE(log.m_Events.empty()) << c.name;
        EXPECT_EQ(TakeLines(), "") << c.name;
        EXPECT_EQ(item->GetGemID(1), 0) << c.name;
    }
}

TEST_F(GemsTest, ReplacingAGemGivesTheOldOneBack)
{
    // No ruby is put into the bag here, so the one counted afterwards must be the one that sat in
    // hole 0.
    CReference<CPropEquipment> item = GivePiece(Holes(2, FORGE_RUBY));
    Give(FORGE_EMERALD, 1);
    item->InlayGem(m_Player.get(), FORGE_EMERALD, 0);
    EXPECT_EQ(item->GetGemID(0), FORGE_EMERALD);
    EXPECT_EQ(Count(FORGE_RUBY), 1);
    EXPECT_EQ(Count(FORGE_EMERALD), 0);
}

TEST_F(GemsTest, TakingOffGemsReturnsThemAndFiresTheGemEvent)
{
    SPiece p = Holes(3, FORGE_RUBY);
    // Hole 1 stays empty between the two gems. The wearer's bonus stops at that gap, so taking all
    // gems off lowers attribute 0 by the ruby's 10, while both gems still return to the bag.
    p.Gems[2] = FORGE_EMERALD;
    CReference<CPropEquipment> item = WearPiece(p);
    const int before = Attr(static_cast<ECharAttribute>(0));
    CPlayerEventLog log(*m_Player);
    item->TakeOffGem(m_Player.get());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(item->GetGemID(i), 0);
    EXPECT_EQ(Open(*item), (std::vector<bool> { true, true, true, false, false }));
    EXPECT_EQ(Count(FORGE_RUBY), 1);
    EXPECT_EQ(Count(FORGE_EMERALD), 1);
    EXPECT_EQ(Attr(static_cast<ECharAttribute>(0)), before - 10); // hole 2 was never counted
    EXPECT_EQ(std::count(log.m_Events.begin(), log.m_Events.end(), "6:1/0"), 1);
    EXPECT_EQ(std::count(log.m_Events.begin(), log.m_Events.end(), "5:1/0"), 0);
}

TEST_F(GemsTest, OpeningHoles)
{
    struct Case
    {
        const char* name;
        int open;
        unsigned char hole;
        uint32_t money;
        unsigned int drills;
        std::vector<bool> after;
        uint32_t paid;
        const char* line;
        bool event;
    };
    // The item event tells two kinds of refusal apart. A request for a closed, existing hole fires
    // it even when the drill or the money is missing; an open or unknown hole fires nothing. Hole
    // 3 opens 4 along with it for one drill and 20000 coins.
    const Case cases[] = {
        { "hole 0 costs money only", 0, 0, 100000, 0, { true, false, false, false, false }, 5000, nullptr,
            true },
        { "hole 3 brings hole 4", 3, 3, 100000, 1, { true, true, true, true, true }, 20000, nullptr, true },
        { "no drill", 1, 1, 100000, 0, { true, false, false, false, false }, 0,
            "update_equip_reforg_lack_material", true },
        { "money short: no line", 2, 2, 14999, 1, { true, true, false, false, false }, 0, nullptr, true },
        { "already open", 2, 1, 100000, 1, { true, true, false, false, false }, 0, nullptr, false },
        { "no such hole", 4, 7, 100000, 1, { true, true, true, true, false }, 0, nullptr, false },
    };
    for (const Case& c : cases) {
        m_Player = LoggedInPlayer(ForgeBlock(30, c.money));
        CReference<CPropEquipment> item = GivePiece(Holes(c.open));
        if (c.drills)
            Give(FORGE_DRILL, c.drills);
        CPlayerEventLog log(*m_Player);
        item->OpenHole(m_Player.get(), c.hole);
        EXPECT_EQ(Open(*item), c.after) << c.name;
        EXPECT_EQ(m_Player->GetMoney(), c.money - c.paid) << c.name;
        EXPECT_EQ(TakeLines(), c.line ? Notice(c.line) : std::string()) << c.name;
        EXPECT_EQ(std::count(log.m_Events.begin(), log.m_Events.end(), "5:1/0"), c.event ? 1 : 0) << c.name;
    }
}

} // namespace
