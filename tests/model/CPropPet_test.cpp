// Pets: their fighter, stars, skills, fostering, advancing, auras and the
// equipment they wear.
#include "battle/CPetCharacter.h"
#include "battle/CSkill.h"
#include "model/ForgeFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class PetTest : public CForgeFixture
{
protected:
    // A fox record: star, four fostered values, skills 7, 8, 0, 9 with the given
    // selections, slots (empty text: none) and auras.
    static std::string FoxRecord(uint8_t star, std::array<int32_t, 4> fostered,
        std::array<uint8_t, 4> selected, const std::string& weapon = "", std::array<uint16_t, 4> auras = {})
    {
        CRecordBytes r;
        r.Put<uint16_t>(FORGE_FOX).Put<uint32_t>(1).Put<uint32_t>(0).Put<uint8_t>(star);
        for (int32_t v : fostered)
            r.Put(v);
        const uint16_t skills[4] = { 7, 8, 0, 9 };
        for (int i = 0; i < 4; ++i)
            r.Put(skills[i]).Put(selected[i]);
        if (weapon.empty())
            r.Put<uint16_t>(0);
        else
            r.Append(weapon);
        for (int i = 1; i < 10; ++i)
            r.Put<uint16_t>(0);
        for (uint16_t a : auras)
            r.Put(a);
        return r.Str();
    }
    static CReference<CPropPet> ReadPet(const std::string& bytes)
    {
        CBufReader in(bytes.data(), static_cast<unsigned int>(bytes.size()));
        return static_cast<CPropPet*>(CProp::CreatePropFromBuf(in));
    }
    // The pet in the pet bag, its equipment marked as worn by it there.
    CReference<CPropPet> GivePet(const std::string& bytes)
    {
        CReference<CPropPet> pet = ReadPet(bytes);
        m_Player->PickUpProp(pet, false);
        pet->OnPickedUp();
        TakeLines();
        return pet;
    }
    static std::vector<unsigned short> SkillActions(CCharacter* c)
    {
        std::vector<unsigned short> out;
        for (CSkill* s = c->GetFirstSkill(); s; s = s->NextSkill())
            out.push_back(s->GetActionID());
        return out;
    }
    static int Percent(CCharacter* c, int attr) { return c->GetAllAttrs()[attr].Percent; }
};

TEST_F(PetTest, ANewPetDrawsFourSkillsAndFightsWithTwoBasicAttacks)
{
    SRand::Inst()->m_State = 77;
    CReference<CProp> prop = CPropTemplate::GetTemplateByID(FORGE_FOX)->CreateProp();
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(77, 4));
    auto* pet = static_cast<CPropPet*>(prop.GetPtr());
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(pet->GetSkill(i), nullptr) << i;
        EXPECT_EQ(pet->GetSkill(i)->GetTemplate(), CSkill::GetTemplateByID(pet->GetSkillID(i))) << i;
    }
    CPetCharacter* fighter = pet->GetCharacter();
    EXPECT_EQ(fighter->GetType(), CPetCharacter::TYPE_PET);
    EXPECT_STREQ(fighter->GetName(), "Fox");
    EXPECT_EQ(fighter->GetProfession(), 11);
    EXPECT_EQ(fighter->GetLevel(), 0);
    EXPECT_EQ(SkillActions(fighter).size(), 2u);
    EXPECT_EQ(fighter->GetIconName(), std::string("VSxinxi/juesetouxiang/chongwutouxiang/fox_h.csb"));
}

TEST_F(PetTest, AtStarZeroSelectingSkillsLeavesOnlyTheBasicAttack)
{
    CReference<CPropPet> pet = GivePet(FoxRecord(0, {}, { 255, 255, 255, 255 }));
    EXPECT_EQ(pet->GetSkillCount(), 0);
    CPlayerEventLog log(*m_Player);
    const unsigned char indexes[4] = { 0, 1, 2, 3 };
    pet->SelectSkill(m_Player.get(), indexes);
    EXPECT_EQ(SkillActions(pet->GetCharacter()).size(), 1u);
    EXPECT_EQ(pet->GetSelectedSkill(0), nullptr);
    EXPECT_EQ(log.m_Events, std::vector<std::string> { "8" });
}

TEST_F(PetTest, ARecordAppliesItsStarFosteringAndTheSelectionsWithinTheStarsSlots)
{
    // Star 3 opens two skill slots.
    const std::string bytes = FoxRecord(3, { 1, 0, 3, 40 }, { 1, 0, 3, 255 });
    CReference<CPropPet> pet = ReadPet(bytes);
    EXPECT_EQ(pet->GetStar(), 3);
    EXPECT_EQ(pet->GetSkillCount(), 2);
    EXPECT_EQ(pet->GetSelectedSkill(0), pet->GetSkill(1));
    EXPECT_EQ(pet->GetSelectedSkill(1), pet->GetSkill(0));
    EXPECT_EQ(pet->GetSelectedSkill(2), nullptr);
    EXPECT_EQ(pet->GetSelectedSkill(3), nullptr);
    EXPECT_TRUE(pet->IsUsingSkill(pet->GetSkill(0)));
    EXPECT_FALSE(pet->IsUsingSkill(pet->GetSkill(3)));
    CCharacter* fighter = pet->GetCharacter();
    // The basic attack, then the clones of positions 1 and 0 at the head.
    const std::vector<unsigned short> actions = SkillActions(fighter);
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0], pet->GetSkill(1)->GetActionID());
    EXPECT_EQ(actions[1], pet->GetSkill(0)->GetActionID());
    EXPECT_EQ(Percent(fighter, 0), 600);
    EXPECT_EQ(Percent(fighter, 15), 150);
    EXPECT_EQ((std::array<int, 4> { fighter->GetOrigAttrs()[0], fighter->GetOrigAttrs()[1],
                  fighter->GetOrigAttrs()[2], fighter->GetOrigAttrs()[3] }),
        (std::array<int, 4> { 1, 0, 3, 40 }));
    CBufFile out;
    pet->Pack(out);
    EXPECT_EQ(std::string(out.GetBuffer(), out.GetBufLen()), bytes);
}

TEST_F(PetTest, ANewStarReplacesTheOldStarsBonuses)
{
    CReference<CPropPet> pet = ReadPet(FoxRecord(3, {}, { 1, 0, 3, 255 }));
    pet->SetStar(5);
    EXPECT_EQ(Percent(pet->GetCharacter(), 0), 1000);
    EXPECT_EQ(Percent(pet->GetCharacter(), 4), 500);
    EXPECT_EQ(pet->GetSkillCount(), 3);
    pet->SetStar(0);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Percent(pet->GetCharacter(), i), 0) << i;
    EXPECT_EQ(SkillActions(pet->GetCharacter()).size(), 1u);
}

TEST_F(PetTest, FosterRollsPendingValuesThatNeverTakeAValueBelowZero)
{
    // Mode 0: -3 to 5, one value for certain, 2000 for each other, 10000 money.
    // Seed 9: three values; order [1, 3, 0, 2]; draws -3, -2 and 4.
    CReference<CPropPet> pet = GivePet(FoxRecord(0, { 1, 1, 1, 1 }, { 255, 255, 255, 255 }));
    CPlayerEventLog log(*m_Player);
    SRand::Inst()->m_State = 9;
    EXPECT_EQ(pet->Foster(m_Player.get(), 0), CPropPet::FOSTER_DONE);
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(9, 3 + 3 + 3));
    EXPECT_EQ((std::array<int, 4> { pet->GetPendingFoster(0), pet->GetPendingFoster(1),
                  pet->GetPendingFoster(2), pet->GetPendingFoster(3) }),
        (std::array<int, 4> { 4, -1, 0, -1 }));
    EXPECT_EQ(m_Player->GetMoney(), 1000000u - 10000u);
    EXPECT_EQ(std::count(log.m_Events.begin(), log.m_Events.end(), "5:1/0"), 0) << "nothing until confirmed";
    pet->FosterConfirm(m_Player.get());
    EXPECT_EQ((std::array<int, 4> { pet->GetFosterAttr(0), pet->GetFosterAttr(1), pet->GetFosterAttr(2),
                  pet->GetFosterAttr(3) }),
        (std::array<int, 4> { 5, 0, 1, 0 }));
    EXPECT_EQ(pet->GetCharacter()->GetOrigAttrs()[0], 5);
    EXPECT_EQ(pet->GetCharacter()->GetOrigAttrs()[1], 0);
    EXPECT_EQ(pet->GetPendingFoster(0), 0);
    EXPECT_EQ(std::count(log.m_Events.begin(), log.m_Events.end(), "5:1/0"), 1);
}

TEST_F(PetTest, FosterRefusals)
{
    struct Case
    {
        const char* name;
        uint16_t vip;
        uint32_t money;
        uint32_t diamonds;
        unsigned char mode;
        uint8_t result;
    };
    const Case cases[] = {
        { "no such mode", 9, 1000000, 1000, 7, CPropPet::FOSTER_NOT_ALLOWED },
        { "VIP too low", 4, 1000000, 1000, 2, CPropPet::FOSTER_NOT_ALLOWED },
        { "money short", 0, 9999, 1000, 0, CPropPet::FOSTER_LACK_MONEY },
        { "diamonds short", 2, 1000000, 19, 1, CPropPet::FOSTER_LACK_DIAMOND },
    };
    for (const Case& c : cases) {
        SPlayerPackData d = MakeRecord(30, c.money);
        d.m_nVIPLevel = c.vip;
        d.m_nDiamond = c.diamonds;
        m_Player = NewPlayer(d);
        CReference<CPropPet> pet = GivePet(FoxRecord(0, {}, { 255, 255, 255, 255 }));
        const uint32_t state = SRand::Inst()->m_State;
        EXPECT_EQ(pet->Foster(m_Player.get(), c.mode), c.result) << c.name;
        EXPECT_EQ(SRand::Inst()->m_State, state) << c.name;
        EXPECT_EQ(m_Player->GetMoney(), c.money) << c.name;
    }
}

TEST_F(PetTest, BooksRaiseTheStarWhileTheExperienceCoversTheNextStep)
{
    CReference<CPropPet> pet = GivePet(FoxRecord(0, {}, { 255, 255, 255, 255 }));
    Give(FORGE_BOOK, 3);
    Give(FORGE_IRON, 1);
    CPlayerEventLog log(*m_Player);
    const unsigned short books[4] = { FORGE_BOOK, FORGE_IRON, FORGE_BOOK, FORGE_BOOK };
    pet->Advance(m_Player.get(), books);
    // 450 experience: star 1 takes 100, star 2 would take 400.
    EXPECT_EQ(pet->GetStar(), 1);
    EXPECT_EQ(pet->GetAdvanceExp(), 350u);
    EXPECT_EQ(Count(FORGE_BOOK), 0);
    EXPECT_EQ(Count(FORGE_IRON), 1);
    EXPECT_EQ(m_Player->GetPetAdvanceCount(), 1);
    EXPECT_EQ(Percent(pet->GetCharacter(), 0), 200);
    EXPECT_EQ(log.m_Events.back(), "5:1/0");
}

TEST_F(PetTest, TheEleventhAdvanceOfADayDoesNothing)
{
    SPlayerPackData d = MakeRecord(30);
    d.m_nPetAdvanceCount = 10;
    m_Player = NewPlayer(d);
    CReference<CPropPet> pet = GivePet(FoxRecord(0, {}, { 255, 255, 255, 255 }));
    Give(FORGE_BOOK, 1);
    const unsigned short books[4] = { FORGE_BOOK, 0, 0, 0 };
    pet->Advance(m_Player.get(), books);
    EXPECT_EQ(Count(FORGE_BOOK), 1);
    EXPECT_EQ(pet->GetAdvanceExp(), 0u);
    EXPECT_EQ(m_Player->GetPetAdvanceCount(), 10);
}

TEST_F(PetTest, AurasActOnThePetAndOnThePlayerWhileSummoned)
{
    CReference<CPropPet> pet = GivePet(FoxRecord(0, {}, { 255, 255, 255, 255 }));
    CCharacter* player = m_Player->GetCharacter();
    const int before = Percent(player, 4);
    pet->OnSummoned(m_Player.get());
    Give(FORGE_AURA, 1);
    Give(FORGE_AURA2, 1);
    pet->SelectAura(m_Player.get(), FORGE_AURA, 0);
    EXPECT_EQ(pet->GetAuraID(0), FORGE_AURA);
    EXPECT_EQ(Percent(pet->GetCharacter(), 4), 500);
    EXPECT_EQ(Percent(player, 4), before + 500);
    EXPECT_EQ(Count(FORGE_AURA), 0);
    // The same aura in another position does nothing.
    Give(FORGE_AURA, 1);
    pet->SelectAura(m_Player.get(), FORGE_AURA, 1);
    EXPECT_EQ(pet->GetAuraID(1), 0);
    EXPECT_EQ(Count(FORGE_AURA), 1);
    // A new aura in the position gives the old one back.
    pet->SelectAura(m_Player.get(), FORGE_AURA2, 0);
    EXPECT_EQ(Count(FORGE_AURA), 2);
    EXPECT_EQ(Percent(pet->GetCharacter(), 4), 0);
    EXPECT_EQ(Percent(pet->GetCharacter(), 5), 300);
    EXPECT_EQ(Percent(player, 4), before);
    pet->OnUnSummoned(m_Player.get());
    EXPECT_EQ(Percent(player, 5), 0);
    EXPECT_FALSE(pet->IsSummoned());
}

TEST_F(PetTest, AForgeChangeOnAPetsPieceChangesThePetsFighterAndReportsBoth)
{
    SPiece blade;
    blade.ID = FORGE_BLADE;
    CReference<CPropPet> pet = GivePet(FoxRecord(0, {}, { 255, 255, 255, 255 }, PieceRecord(blade)));
    CPropEquipment* item = pet->GetAllEquipments()[0];
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsEquipped());
    EXPECT_EQ(item->GetEquipPetIndex(), pet->GetPosIndex());
    Give(FORGE_IRON, 1);
    const int petAttack = pet->GetCharacter()->GetAttr(CHAR_ATTR_ATTACK_MIN);
    const int playerAttack = Attr(CHAR_ATTR_ATTACK_MIN);
    CPlayerEventLog log(*m_Player);
    item->Strengthen(m_Player.get(), false, true);
    EXPECT_EQ(pet->GetCharacter()->GetAttr(CHAR_ATTR_ATTACK_MIN), petAttack + 9);
    EXPECT_EQ(Attr(CHAR_ATTR_ATTACK_MIN), playerAttack);
    ASSERT_GE(log.m_PropIDs.size(), 2u);
    EXPECT_EQ(log.m_PropIDs[log.m_PropIDs.size() - 2], FORGE_BLADE);
    EXPECT_EQ(log.m_PropIDs.back(), FORGE_FOX);
    EXPECT_EQ(std::count(log.m_Events.begin(), log.m_Events.end(), "21"), 0)
        << "the player's notices are not held";
}

TEST_F(PetTest, AFighterCloneKeepsTheStateAndTheTemplate)
{
    CReference<CPropPet> pet = ReadPet(FoxRecord(3, { 5, 0, 0, 0 }, { 0, 1, 255, 255 }));
    pet->SetLevel(12);
    EXPECT_EQ(pet->GetLevel(), 12);
    CReference<CCharacter> copy = pet->GetCharacter()->Clone();
    auto* petCopy = dynamic_cast<CPetCharacter*>(copy.GetPtr());
    ASSERT_NE(petCopy, nullptr);
    EXPECT_EQ(petCopy->GetPetTemplate(), pet->GetCharacter()->GetPetTemplate());
    EXPECT_EQ(copy->GetLevel(), 12);
    for (int i = 0; i < CHAR_ATTR_COUNT; ++i)
        EXPECT_EQ(copy->GetAttr(static_cast<ECharAttribute>(i)),
            pet->GetCharacter()->GetAttr(static_cast<ECharAttribute>(i)))
            << i;
    EXPECT_EQ(SkillActions(copy), SkillActions(pet->GetCharacter()));
    EXPECT_EQ(pet->GetZhanli(), CFormula::Inst().CalcCharZhanli(pet->GetCharacter()->GetAllAttrs()));
}

} // namespace
