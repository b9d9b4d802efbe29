/*
 * Tests what a single piece of equipment is and does, apart from any forge action. Pieces come
 * from two sources: a template creates them with seeded random draws, or a byte record is read
 * back with exact values. The first half asks the piece itself for rolled values, holes, gems,
 * artifact lines and scaled attributes. The second half puts pieces on a bare fighter and compares
 * the attributes it then has, including that taking a piece off leaves no trace. The generator's
 * state has to be set before a piece is created, because creation already draws.
 */
#include "CommonFile/CBufReader.h"
#include "battle/CCharacter.h"
#include "model/CPropEquipment.h"
#include "model/CPropTemplateEquipment.h"
#include "model/ItemFixture.h"
#include "support/PropRecordBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Fixture with the two ways to obtain a piece, Create for rolled ones and Read for recorded ones,
// plus short views of the added values and the open holes.
class EquipmentTest : public CItemFixture
{
protected:
    // Seeds the generator first, so that the same id and seed give the same piece.
    CReference<CProp> Create(unsigned short id, uint32_t seed)
    {
        SRand::Inst()->m_State = seed;
        return CReference<CProp>(CPropTemplate::GetTemplateByID(id)->CreateProp());
    }

    CReference<CProp> Read(const std::string& bytes)
    {
        CBufReader in(bytes.data(), static_cast<unsigned int>(bytes.size()));
        return CReference<CProp>(CProp::CreatePropFromBuf(in));
    }

    static std::array<int, 4> Added(const CPropEquipment& e)
    {
        return { e.GetAddAttr(0), e.GetAddAttr(1), e.GetAddAttr(2), e.GetAddAttr(3) };
    }
    static int OpenHoles(const CPropEquipment& e)
    {
        int n = 0;
        for (int i = 0; i < CPropEquipment::HOLE_COUNT; ++i)
            n += e.IsHoleOpen(i) ? 1 : 0;
        return n;
    }
};

TEST_F(EquipmentTest, NewItemRollsValuesOrderAndHoles)
{
    // Weapon 30 has two added values in [5, 9): two value draws, three swap draws
    // (i = 3, 2, 1) and the hole draw r % 100 + 1.
    const struct
    {
        uint32_t seed;
        std::array<int, 4> added;
        int holeDraw;
        int holes;
    } cases[] = {
        { 0, { 5, 0, 5, 0 }, 98, 2 },
        { 1, { 0, 7, 0, 5 }, 25, 0 },
        { 2, { 5, 0, 8, 0 }, 51, 1 },
        { 9, { 5, 5, 0, 0 }, 70, 1 },
    };
    for (const auto& c : cases) {
        CReference<CProp> prop = Create(30, c.seed);
        // The dynamic cast proves that the template creates equipment; later tests rely on that
        // and cast statically.
        auto* e = dynamic_cast<CPropEquipment*>(prop.GetPtr());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Added(*e), c.added) << c.seed;
        EXPECT_EQ(OpenHoles(*e), c.holes) << c.seed << " hole draw " << c.holeDraw;
        EXPECT_TRUE(c.holes == 0 || e->IsHoleOpen(c.holes - 1)) << "the first holes open";
        EXPECT_EQ(SRand::Inst()->m_State, StateAfter(c.seed, 6)) << c.seed;
        EXPECT_EQ(e->GetStrengthenLevel() + e->GetAppendLevel() + e->GetGemID(0), 0);
        EXPECT_EQ(e->GetArtifactLV1(), 0);
        EXPECT_FALSE(e->IsEquipped());
        EXPECT_EQ(e->GetEquipPetIndex(), 65535);
    }
}

TEST_F(EquipmentTest, ArtifactQualityStartsItsFirstLevelWithoutADraw)
{
    CReference<CProp> prop = Create(34, 0);
    auto* e = static_cast<CPropEquipment*>(prop.GetPtr());
    // Without the special flag, the first artifact level starts at 1 and the second at 0. Three
    // swaps and one hole draw make the four draws.
    EXPECT_EQ(e->GetArtifactLV1(), 1);
    EXPECT_EQ(e->GetArtifactLV2(), 0);
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(0, 4)); // no added values: swaps and holes only
}

TEST_F(EquipmentTest, MainAttributeScalesInSinglePrecision)
{
    const uint16_t gems[5] = {};
    const struct
    {
        uint8_t level;
        unsigned int main;
    } cases[] = {
        { 0, 90 }, // no strengthen row: the template's value
        { 1, 99 }, // 90 x 1.1f
        { 3, 116 }, // 90 x 1.3f is 116.99999; in double it would be 117
        { 200, 90 }, // past the table
    };
    for (const auto& c : cases) {
        // Read from a record instead of created, so the strengthen level is exact. The product is
        // cut, not rounded: 116.99999 gives 116. Level 0 and a level past the table both fall back
        // to 90.
        CReference<CProp> prop = Read(EquipmentRecord(30, c.level, 0, gems));
        auto* e = static_cast<CPropEquipment*>(prop.GetPtr());
        EXPECT_EQ(e->GetMainAttr(), c.main) << int(c.level);
        EXPECT_EQ(e->GetAppendAttr(), 2u * 4u); // append level 2 of the record
        EXPECT_EQ(e->GetSuperAttrValue(), 0u);
    }
}

TEST_F(EquipmentTest, RecordValuesAddUpPerAttribute)
{
    // Covers every kind of slot: 20 and 23 are gems, 0 is an empty hole and 999 is no known gem.
    // Those last two, and hole 9, which does not exist, answer type 255 with value 0.
    const uint16_t gems[5] = { 20, 23, 0, 999, 0 };
    CReference<CProp> prop = Read(EquipmentRecord(30, 0, 0, gems));
    auto* e = static_cast<CPropEquipment*>(prop.GetPtr());
    EXPECT_EQ(Added(*e), (std::array<int, 4> { 6, 2, 10, 7 })); // rolled 0xFFFFFFFF is -1
    const struct
    {
        int hole;
        unsigned char type;
        unsigned int value;
    } cases[] = { { 0, 0, 10 }, { 1, 35, 5 }, { 2, 255, 0 }, { 3, 255, 0 }, { 9, 255, 0 } };
    for (const auto& c : cases) {
        EXPECT_EQ(e->GetGemAttrType(c.hole), c.type) << c.hole;
        EXPECT_EQ(e->GetGemAttrValue(c.hole), c.value) << c.hole;
    }
}

TEST_F(EquipmentTest, GemsOpenExactlyTheirHoles)
{
    CReference<CProp> prop = Create(30, 0); // two holes open
    auto* e = static_cast<CPropEquipment*>(prop.GetPtr());
    // Seed 0 leaves holes 0 and 1 open. Setting this list closes hole 0, since its id is 0, and
    // opens hole 4, so the ids replace the earlier state instead of adding to it.
    const unsigned short ids[5] = { 0, 21, 0, 0, 22 };
    e->SetGemID(ids);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(e->IsHoleOpen(i), ids[i] != 0) << i;
        EXPECT_EQ(e->GetGemID(i), ids[i]) << i;
    }
}

TEST_F(EquipmentTest, SpecialFlagBelongsToEachItem)
{
    const uint16_t gems[5] = {};
    CReference<CProp> special = Read(EquipmentRecord(34, 0, 1, gems));
    CReference<CProp> plain = Read(EquipmentRecord(34, 0, 0, gems));
    auto* tmpl = static_cast<CPropTemplateEquipment*>(CPropTemplate::GetTemplateByID(34));
    EXPECT_TRUE(static_cast<CPropEquipment*>(special.GetPtr())->IsSpecial());
    EXPECT_FALSE(static_cast<CPropEquipment*>(plain.GetPtr())->IsSpecial());
    // Reading a special record must not mark the template, which both pieces share; otherwise the
    // plain one would turn special too.
    EXPECT_FALSE(tmpl->IsSpecial());
    // A new item starts from the template's flag, and a special artifact starts
    // its second level.
    tmpl->SetSpecial(true);
    CReference<CProp> fresh = Create(34, 0);
    auto* e = static_cast<CPropEquipment*>(fresh.GetPtr());
    EXPECT_TRUE(e->IsSpecial());
    EXPECT_EQ(e->GetArtifactLV1(), 0);
    EXPECT_EQ(e->GetArtifactLV2(), 1);
}

TEST_F(EquipmentTest, ArtifactLineForTheScreens)
{
    // The record gives artifact levels L1 = 4 and L2 = 1.
    const uint16_t gems[5] = {};
    CReference<CProp> prop = Read(EquipmentRecord(34, 0, 0, gems));
    auto* e = static_cast<CPropEquipment*>(prop.GetPtr());
    const struct
    {
        unsigned short type;
        bool special;
        unsigned short attr;
        unsigned int value;
    } cases[] = {
        { 4, false, 21, 1200 },
        { 4, true, 10, 500 }, // 200 x (L2 - 1) + 500
        { 5, true, 16, 2000 }, // the subweapon's special line uses L1
        { 7, false, 30, 80 }, // trunc(4 x 0.2 x 100)
        { 7, true, 29, 20 }, // trunc((L2 - 1) x 0.1 + 0.2) x 100)
        { 10, true, 35, 500 }, // the belt's special line names attribute 35
        { 13, false, 28, 800 },
        { 3, false, 0, 0 },
        { 14, true, 0, 0 },
    };
    // Type and flag are passed in, while the levels come from the piece, so one recorded weapon is
    // enough to ask for the lines of other types. Types without a line give 0 for both.
    for (const auto& c : cases) {
        EXPECT_EQ(e->GetSuperAttrByTypeSpecial(c.type, c.special), c.attr) << c.type << c.special;
        EXPECT_EQ(e->GetSuperAttrValueByTypeSpecial(c.type, c.special), c.value) << c.type << c.special;
    }
}

} // namespace

namespace {

// Contents of one equipment record with zeros as defaults, so a test sets just what matters to it.
// The table of artifact amounts fills it by position, which makes the member order part of its
// use.
struct SRecordCase
{
    uint16_t id = 0;
    uint8_t strengthen = 0, append = 0, l1 = 0, l2 = 0, special = 0;
    int32_t added[4] = {};
    uint16_t gems[5] = {};
};

std::string Record(const SRecordCase& s)
{
    // The bytes must follow the order and widths that CreatePropFromBuf reads. Put takes its width
    // from the argument's type, which is why the literals name theirs.
    CRecordBytes r;
    r.Put(s.id).Put<uint32_t>(1).Put(s.strengthen).Put(s.append).Put(s.l1).Put(s.l2);
    r.Put<uint8_t>(0).Put<uint8_t>(0).Put(s.special);
    for (int32_t v : s.added)
        r.Put(v);
    // The second group of four values stays zero, so the effect on a fighter comes from the added
    // array alone.
    for (int i = 0; i < 4; ++i)
        r.Put<int32_t>(0);
    for (uint16_t g : s.gems)
        r.Put<uint8_t>(1).Put(g);
    return r.Str();
}

class WearTest : public EquipmentTest
{
protected:
    CPropEquipment* Piece(const SRecordCase& s)
    {
        // The reference goes into m_Held because the caller gets a plain pointer. The list may
        // grow and move its references, but the pieces stay where they are until the test ends.
        m_Held.push_back(Read(Record(s)));
        return static_cast<CPropEquipment*>(m_Held.back().GetPtr());
    }
    // What putting the piece on a bare fighter adds to attributes 0 to 34's targets.
    std::vector<SAttribute> Added(CPropEquipment* e)
    {
        // The fighter lives for this call alone, so its attributes are copied out before it goes.
        // Being declared here, this method hides the Added of the base class.
        CCharacter c;
        e->PutOn(&c);
        return std::vector<SAttribute>(c.GetAllAttrs(), c.GetAllAttrs() + CHAR_ATTR_COUNT);
    }
    static bool Same(const SAttribute& a, const SAttribute& b)
    {
        return a.Base == b.Base && a.Percent == b.Percent && a.Flat == b.Flat && a.Percent2 == b.Percent2
            && a.CurOffset == b.CurOffset;
    }

    std::vector<CReference<CProp>> m_Held;
};

TEST_F(WearTest, GemWalkStopsAtTheFirstEmptyHole)
{
    SRecordCase s;
    s.id = 32; // main attack only, nothing on attributes 0 to 4
    s.gems[0] = 20; // attribute 0, value 10
    // Record writes all five holes alike, so it is the gem id of 0 in hole 1 that ends the walk,
    // not a closed hole.
    s.gems[2] = 22; // attribute 2, value 30: never reached
    auto attrs = Added(Piece(s));
    EXPECT_EQ(attrs[0].Flat, 10);
    EXPECT_EQ(attrs[2].Flat, 0);
}

TEST_F(WearTest, PrismRepeatsEveryHoleAndTheWalkGoesOn)
{
    SRecordCase s;
    s.id = 32;
    s.gems[0] = 23; // the prism, value 5
    s.gems[1] = 21; // attribute 1, value 20
    s.gems[2] = 22; // attribute 2, value 30
    auto attrs = Added(Piece(s));
    // The prism adds each hole's value to attribute 0 to 4 (5, 20, 30, 0, 0); the
    // sapphire and the emerald then add their own.
    const int expected[5] = { 5, 40, 60, 0, 0 };
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(attrs[j].Flat, expected[j]) << j;
}

TEST_F(WearTest, MainAppendAndAddedValuesAreFlat)
{
    SRecordCase s;
    s.id = 30; // main 90 on both attack bounds, append attribute 1 at 4 per level
    s.strengthen = 3; // 90 x 1.3f = 116
    s.append = 2;
    s.added[0] = 7;
    // A negative added value is not cut to zero; it lowers the wearer's attribute by 2.
    s.added[3] = -2;
    auto attrs = Added(Piece(s));
    EXPECT_EQ(attrs[CHAR_ATTR_ATTACK_MIN].Flat, 116);
    EXPECT_EQ(attrs[CHAR_ATTR_ATTACK_MAX].Flat, 174); // even: 3/2 of the minimum
    EXPECT_EQ(attrs[0].Flat, 7);
    EXPECT_EQ(attrs[1].Flat, 8);
    EXPECT_EQ(attrs[3].Flat, -2);
}

TEST_F(WearTest, ArtifactAmountsByLevel)
{
    // Flat and percent are checked together, so an amount that lands in the wrong one fails twice.
    // The special and the plain weapon have the same levels, 2 and 3, and differ in the flag that
    // brings the 9 percent.
    const struct
    {
        const char* name;
        SRecordCase spec;
        int attr;
        int flat, percent;
    } cases[] = {
        { "necklace L1 5: 0.2 x 5 gives 1", { 40, 0, 0, 5, 0, 0, {}, {} }, CHAR_ATTR_MP_REGEN_PERCENT, 1, 0 },
        { "necklace L1 4: 0.8 truncates", { 40, 0, 0, 4, 0, 0, {}, {} }, CHAR_ATTR_MP_REGEN_PERCENT, 0, 0 },
        { "weapon life leech 3 x L1", { 34, 0, 0, 2, 0, 0, {}, {} }, CHAR_ATTR_LIFE_LEECH, 6, 0 },
        { "special weapon critical as a percent", { 34, 0, 0, 2, 3, 1, {}, {} }, CHAR_ATTR_CRITICAL, 0, 9 },
        { "plain weapon adds no critical", { 34, 0, 0, 2, 3, 0, {}, {} }, CHAR_ATTR_CRITICAL, 0, 0 },
    };
    for (const auto& c : cases) {
        auto attrs = Added(Piece(c.spec));
        EXPECT_EQ(attrs[c.attr].Flat, c.flat) << c.name;
        EXPECT_EQ(attrs[c.attr].Percent, c.percent) << c.name;
    }
}

TEST_F(WearTest, TakingOffRestoresTheWearerExactly)
{
    SRecordCase weapon;
    weapon.id = 34;
    weapon.strengthen = 2;
    weapon.l1 = 7;
    weapon.l2 = 3;
    weapon.special = 1;
    weapon.added[1] = 11;
    weapon.gems[0] = 23;
    weapon.gems[1] = 21;
    SRecordCase necklace = weapon;
    necklace.id = 40;
    for (const SRecordCase& s : { weapon, necklace }) {
        CCharacter c;
        // Each attribute gets its own nonzero base, so an amount returned to the wrong one, or a
        // percentage left behind, has something to show on.
        for (int a = 0; a < CHAR_ATTR_COUNT; ++a)
            c.ModifyAttr(static_cast<ECharAttribute>(a), 1000 + a, ATTR_MODIFY_BASE);
        const std::vector<SAttribute> before(c.GetAllAttrs(), c.GetAllAttrs() + CHAR_ATTR_COUNT);
        CPropEquipment* e = Piece(s);
        e->PutOn(&c);
        // Another record of the same template without the flag changes nothing of
        // what this item takes away.
        SRecordCase plain = s;
        // Read between putting on and taking off. If the flag were kept on the shared template,
        // this record would clear it, and the special amounts would stay on the fighter.
        plain.special = 0;
        Piece(plain);
        e->TakeOff(&c);
        for (int a = 0; a < CHAR_ATTR_COUNT; ++a)
            EXPECT_TRUE(Same(c.GetAllAttrs()[a], before[a])) << s.id << " attribute " << a;
    }
}

TEST_F(WearTest, CombatPowerDoesNotGrowWithRepeatedCalls)
{
    SRecordCase s;
    s.id = 34;
    s.l1 = 3;
    s.added[0] = 20;
    CPropEquipment* e = Piece(s);
    const unsigned int first = e->CalcZhanli();
    // Guards the comparison after it, which two results of zero would pass as well.
    EXPECT_GT(first, 0u);
    EXPECT_EQ(e->CalcZhanli(), first);
}

} // namespace
