#include "CommonFile/CBufReader.h"
#include "model/CPropEquipment.h"
#include "model/CPropTemplateEquipment.h"
#include "model/ItemFixture.h"
#include "model/PropRecordBytes.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class EquipmentTest : public CItemFixture
{
protected:
    CReference<CProp> Create(unsigned short id, uint32_t seed)
    {
        SRand::Inst()->m_State = seed;
        return CPropTemplate::GetTemplateByID(id)->CreateProp();
    }

    CReference<CProp> Read(const std::string& bytes)
    {
        CBufReader in(bytes.data(), static_cast<unsigned int>(bytes.size()));
        return CProp::CreatePropFromBuf(in);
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
        CReference<CProp> prop = Read(EquipmentRecord(30, c.level, 0, gems));
        auto* e = static_cast<CPropEquipment*>(prop.GetPtr());
        EXPECT_EQ(e->GetMainAttr(), c.main) << int(c.level);
        EXPECT_EQ(e->GetAppendAttr(), 2u * 4u); // append level 2 of the record
        EXPECT_EQ(e->GetSuperAttrValue(), 0u);
    }
}

TEST_F(EquipmentTest, RecordValuesAddUpPerAttribute)
{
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
    for (const auto& c : cases) {
        EXPECT_EQ(e->GetSuperAttrByTypeSpecial(c.type, c.special), c.attr) << c.type << c.special;
        EXPECT_EQ(e->GetSuperAttrValueByTypeSpecial(c.type, c.special), c.value) << c.type << c.special;
    }
}

} // namespace
