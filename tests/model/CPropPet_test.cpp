// Pets: their fighter, stars, skills, fostering, advancing, auras and the
// equipment they wear; the player's side of them: picking them up, the pets of
// the login data, summoning and unsummoning, putting pieces on and off.
#include "battle/CPetCharacter.h"
#include "battle/CSkill.h"
#include "model/ForgeFixture.h"
#include "model/SPropChangeEvent.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Gives the pet tests two short readers on top of the forge fixture, which supplies the logged-in
// player and the helpers that build pets and items. Both work on any character, so a test can
// compare the pet's fighter with the player in the same terms.
class PetTest : public CForgeFixture
{
protected:
    // Walks the fighter's linked skills from the head and keeps their order. Tests rely on that
    // order as well as on the count, since selected skills are expected in front of the basic
    // attack.
    static std::vector<unsigned short> SkillActions(CCharacter* c)
    {
        std::vector<unsigned short> out;
        for (CSkill* s = c->GetFirstSkill(); s; s = s->NextSkill())
            out.push_back(s->GetActionID());
        return out;
    }
    // Reads the percentage part of an attribute, which is where star bonuses and auras show up,
    // rather than the final value. The index is not checked, so it must be a valid attribute
    // number.
    static int Percent(CCharacter* c, int attr) { return c->GetAllAttrs()[attr].Percent; }
};

// Combat power by the weights of the sample table (config/works/zhanli.txt): a running
// total kept in single precision and cut to an unsigned integer after every attribute.
uint32_t SampleZhanli(const CCharacter* c)
{
    // Starts at zero, so an attribute without a weight below, such as 14 or 15, adds nothing to
    // the total.
    float weights[CHAR_ATTR_COUNT] = {};
    for (int a : { 0, 1, 2, 3 })
        weights[a] = 0.5f;
    weights[4] = 0.2f;
    weights[5] = 0.1f;
    weights[6] = weights[7] = 1.0f;
    weights[8] = weights[9] = 1.5f;
    for (int a : { 10, 11, 12, 13 })
        weights[a] = 2.0f;
    weights[16] = 0.05f;
    weights[17] = weights[18] = weights[19] = 0.1f;
    uint32_t total = 0;
    for (int a = 0; a < CHAR_ATTR_COUNT; ++a) {
        // The cut after each step makes the result differ from one sum over all attributes. With
        // attributes 0 and 1 both 5 and weight 0.5, the total goes 2.5 to 2, then 4.5 to 4, where
        // a single sum would give 5. Adding everything first and cutting once would therefore
        // break the comparison.
        const float sum = static_cast<float>(total)
            + weights[a] * static_cast<float>(c->GetAttr(static_cast<ECharAttribute>(a)));
        // Converting a negative float to an unsigned integer is undefined in C++, so a sum at or
        // below zero becomes 0 and the running total starts again from there.
        total = sum > 0.0f ? static_cast<uint32_t>(sum) : 0u;
    }
    return total;
}

TEST_F(PetTest, ANewPetDrawsFourSkillsAndFightsWithTwoBasicAttacks)
{
    // The generator must be seeded before the pet is created, because creation itself draws the
    // skills.
    SRand::Inst()->m_State = 77;
    CReference<CProp> prop(CPropTemplate::GetTemplateByID(FORGE_FOX)->CreateProp());
    // Creation may take exactly four numbers from the shared generator, one for each skill
    // position. An extra draw would shift later random results that start from the same seed.
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(77, 4));
    auto* pet = static_cast<CPropPet*>(prop.GetPtr());
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(pet->GetSkill(i), nullptr) << i;
        EXPECT_NE(pet->GetSkill(i)->GetTemplate(), nullptr) << i;
    }
    CPetCharacter* fighter = pet->GetCharacter();
    EXPECT_EQ(fighter->GetType(), CPetCharacter::TYPE_PET);
    EXPECT_STREQ(fighter->GetName(), "Fox");
    EXPECT_EQ(fighter->GetProfession(), 11);
    EXPECT_EQ(fighter->GetLevel(), 0);
    // Before a selection has been made the new fighter carries two actions. Once skills are
    // selected at star 0, one is left, as the next test shows.
    EXPECT_EQ(SkillActions(fighter).size(), 2u);
    EXPECT_EQ(fighter->GetIconName(), std::string("VSxinxi/juesetouxiang/chongwutouxiang/fox_h.csb"));
}

TEST_F(PetTest, AtStarZeroSelectingSkillsLeavesOnlyTheBasicAttack)
{
    // In the selection part of the record, 255 marks a position without a chosen skill.
    CReference<CPropPet> pet = GivePet(FoxRecord(0, {}, { 255, 255, 255, 255 }));
    EXPECT_EQ(pet->GetSkillCount(), 0);
    CPlayerEventLog log(*m_Player);
    const unsigned char indexes[4] = { 0, 1, 2, 3 };
    // Asks for all four positions although star 0 opens none. The request is not refused as a
    // whole: the fighter's skills are rebuilt, no position gets a skill, and the event is still
    // sent once.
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
    // The selection is a list of skill positions: entry 0 holds 1, so the first selected skill is
    // skill 1, and entry 1 holds 0, so the second is skill 0.
    EXPECT_EQ(pet->GetSelectedSkill(0), pet->GetSkill(1));
    EXPECT_EQ(pet->GetSelectedSkill(1), pet->GetSkill(0));
    EXPECT_EQ(pet->GetSelectedSkill(2), nullptr);
    EXPECT_EQ(pet->GetSelectedSkill(3), nullptr);
    EXPECT_TRUE(pet->IsUsingSkill(pet->GetSkill(0)));
    EXPECT_FALSE(pet->IsUsingSkill(pet->GetSkill(3)));
    CCharacter* fighter = pet->GetCharacter();
    // The basic attack, then the clones of positions 1 and 0 at the head.
    const std::vector<unsigned short> actions = SkillActions(fighter);
    // Stops the test here on a wrong count, because the next lines index the vector. Two selected
    // skills and one basic attack make three.
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0], pet->GetSkill(1)->GetActionID());
    EXPECT_EQ(actions[1], pet->GetSkill(0)->GetActionID());
    // Attribute 0 gains 200 percent points for each star in the values tested here: 200 at star 1,
    // 600 at star 3 and 1000 at star 5.
    EXPECT_EQ(Percent(fighter, 0), 600);
    EXPECT_EQ(Percent(fighter, 15), 150);
    // The fostered values go into the fighter's original attributes 0 to 3 unchanged, apart from
    // the star's percentages.
    EXPECT_EQ((std::array<int, 4> { fighter->GetOrigAttrs()[0], fighter->GetOrigAttrs()[1],
                  fighter->GetOrigAttrs()[2], fighter->GetOrigAttrs()[3] }),
        (std::array<int, 4> { 1, 0, 3, 40 }));
    CBufFile out;
    pet->Pack(out);
    // Packing must return the very bytes that were read, including the selection of 3 that has no
    // open slot. Writing back only the skills in use would lose it.
    EXPECT_EQ(std::string(out.GetBuffer(), out.GetBufLen()), bytes);
}

TEST_F(PetTest, ANewStarReplacesTheOldStarsBonuses)
{
    CReference<CPropPet> pet = ReadPet(FoxRecord(3, {}, { 1, 0, 3, 255 }));
    // The pet has no player here, so changing the star has to work on the pet and its fighter
    // alone.
    pet->SetStar(5);
    // The bonus is replaced and not added up. If the bonus of star 3 stayed, this would read 600 +
    // 1000 = 1600.
    EXPECT_EQ(Percent(pet->GetCharacter(), 0), 1000);
    EXPECT_EQ(Percent(pet->GetCharacter(), 4), 500);
    EXPECT_EQ(pet->GetSkillCount(), 3);
    pet->SetStar(0);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Percent(pet->GetCharacter(), i), 0) << i;
    // Going back to star 0 closes the slots, so the clones of the selected skills must leave the
    // fighter along with the bonuses.
    EXPECT_EQ(SkillActions(pet->GetCharacter()).size(), 1u);
}

TEST_F(PetTest, FosterRollsPendingValuesThatNeverTakeAValueBelowZero)
{
    // Mode 0: -3 to 5, one value for certain, 2000 for each other, 10000 money.
    // Seed 9: three values; order [1, 3, 0, 2]; draws -3, -2 and 4.
    CReference<CPropPet> pet = GivePet(FoxRecord(0, { 1, 1, 1, 1 }, { 255, 255, 255, 255 }));
    CPlayerEventLog log(*m_Player);
    // Seeded after the pet has been given, so that whatever building it draws cannot move the
    // sequence the expected values depend on.
    SRand::Inst()->m_State = 9;
    EXPECT_EQ(pet->Foster(m_Player.get(), 0), CPropPet::FOSTER_DONE);
    // Nine draws in all. The number and order of draws are part of the expected result, so moving
    // a roll changes the values below even when the rules stay the same.
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(9, 3 + 3 + 3));
    // Positions 1 and 3 draw -3 and -2, but each stands at 1, so both are held at -1 to end at
    // zero. Position 0 takes its 4 in full, and position 2, last in the order, gets no roll and
    // stays 0.
    EXPECT_EQ((std::array<int, 4> { pet->GetPendingFoster(0), pet->GetPendingFoster(1),
                  pet->GetPendingFoster(2), pet->GetPendingFoster(3) }),
        (std::array<int, 4> { 4, -1, 0, -1 }));
    // The price is taken by the roll itself, not by the confirmation that follows.
    EXPECT_EQ(m_Player->GetMoney(), 1000000u - 10000u);
    EXPECT_EQ(std::count(log.m_Events.begin(), log.m_Events.end(), "5:1/0"), 0) << "nothing until confirmed";
    pet->FosterConfirm(m_Player.get());
    // Confirming adds the pending changes to the old values of 1: 1 + 4 = 5, 1 - 1 = 0, 1 + 0 = 1
    // and 1 - 1 = 0.
    EXPECT_EQ((std::array<int, 4> { pet->GetFosterAttr(0), pet->GetFosterAttr(1), pet->GetFosterAttr(2),
                  pet->GetFosterAttr(3) }),
        (std::array<int, 4> { 5, 0, 1, 0 }));
    // The fighter holds its own copy of the fostered values, so confirming must update it together
    // with the pet.
    EXPECT_EQ(pet->GetCharacter()->GetOrigAttrs()[0], 5);
    EXPECT_EQ(pet->GetCharacter()->GetOrigAttrs()[1], 0);
    // Pending values are cleared on confirming, so the same roll is not left to be added a second
    // time.
    EXPECT_EQ(pet->GetPendingFoster(0), 0);
    EXPECT_EQ(std::count(log.m_Events.begin(), log.m_Events.end(), "5:1/0"), 1);
}

TEST_F(PetTest, FosterRefusals)
{
    // One refused attempt: what the player has, the mode asked for and the result expected. The
    // name is printed on failure, since all the cases share the same checks.
    struct Case
    {
        const char* name;
        uint16_t vip;
        uint32_t money;
        uint32_t diamonds;
        unsigned char mode;
        uint8_t result;
    };
    // Each row falls short in one respect while the rest is ample, so the result shows which check
    // refused. The money case has 9999, one below the 10000 that mode 0 costs.
    const Case cases[] = {
        { "no such mode", 9, 1000000, 1000, 7, CPropPet::FOSTER_NOT_ALLOWED },
        { "VIP too low", 4, 1000000, 1000, 2, CPropPet::FOSTER_NOT_ALLOWED },
        { "money short", 0, 9999, 1000, 0, CPropPet::FOSTER_LACK_MONEY },
        { "diamonds short", 2, 1000000, 19, 1, CPropPet::FOSTER_LACK_DIAMOND },
    };
    for (const Case& c : cases) {
        // The player is replaced for each case, so the pet has to be given afterwards or it would
        // belong to the previous player.
        m_Player = LoggedInPlayer(ForgeBlock(30, c.money).Vip(c.vip).Diamonds(c.diamonds));
        CReference<CPropPet> pet = GivePet(FoxRecord(0, {}, { 255, 255, 255, 255 }));
        // Read after the pet is built, so the comparison covers the draws of fostering alone. A
        // refusal must come before the first draw and before money is taken.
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
    // The iron sits between the books to show that an item that is not a book is passed over: it
    // is not used up, and the books after it still count.
    const unsigned short books[4] = { FORGE_BOOK, FORGE_IRON, FORGE_BOOK, FORGE_BOOK };
    pet->Advance(m_Player.get(), books);
    // 450 experience: star 1 takes 100, star 2 would take 400.
    EXPECT_EQ(pet->GetStar(), 1);
    // Three books bring 450, or 150 each. Star 1 uses 100 and leaves 350, which is short of the
    // 400 for star 2, so the rest stays with the pet for the next advance.
    EXPECT_EQ(pet->GetAdvanceExp(), 350u);
    EXPECT_EQ(Count(FORGE_BOOK), 0);
    EXPECT_EQ(Count(FORGE_IRON), 1);
    // The daily count rises by one for each call, not for each book.
    EXPECT_EQ(m_Player->GetPetAdvanceCount(), 1);
    EXPECT_EQ(Percent(pet->GetCharacter(), 0), 200);
    EXPECT_EQ(log.m_Events.back(), "5:1/0");
}

TEST_F(PetTest, TheEleventhAdvanceOfADayDoesNothing)
{
    PlayerBlock block = ForgeBlock(30);
    // The count comes in with the login record, so the player starts the test with the ten
    // advances of the day already used.
    block.Record().m_nPetAdvanceCount = 10;
    m_Player = LoggedInPlayer(block);
    CReference<CPropPet> pet = GivePet(FoxRecord(0, {}, { 255, 255, 255, 255 }));
    Give(FORGE_BOOK, 1);
    const unsigned short books[4] = { FORGE_BOOK, 0, 0, 0 };
    pet->Advance(m_Player.get(), books);
    // The limit has to be checked before books are taken, otherwise the player would lose one for
    // nothing.
    EXPECT_EQ(Count(FORGE_BOOK), 1);
    EXPECT_EQ(pet->GetAdvanceExp(), 0u);
    EXPECT_EQ(m_Player->GetPetAdvanceCount(), 10);
}

TEST_F(PetTest, AurasActOnThePetAndOnThePlayerWhileSummoned)
{
    CReference<CPropPet> pet = GivePet(FoxRecord(0, {}, { 255, 255, 255, 255 }));
    CCharacter* player = m_Player->GetCharacter();
    // The player may have percentages from elsewhere, so the aura is measured as a difference from
    // this value.
    const int before = Percent(player, 4);
    // The pet is summoned before it has an aura, so selecting one must reach the player at that
    // moment and not only at the next summoning.
    ASSERT_TRUE(m_Player->SummonPet(pet));
    Give(FORGE_AURA, 1);
    Give(FORGE_AURA2, 1);
    pet->SelectAura(m_Player.get(), FORGE_AURA, 0);
    EXPECT_EQ(pet->GetAuraID(0), FORGE_AURA);
    EXPECT_EQ(Percent(pet->GetCharacter(), 4), 500);
    EXPECT_EQ(Percent(player, 4), before + 500);
    // Selecting an aura uses up its item, which is why a second one is given before the next
    // attempt.
    EXPECT_EQ(Count(FORGE_AURA), 0);
    // The same aura in another position does nothing.
    Give(FORGE_AURA, 1);
    pet->SelectAura(m_Player.get(), FORGE_AURA, 1);
    EXPECT_EQ(pet->GetAuraID(1), 0);
    EXPECT_EQ(Count(FORGE_AURA), 1);
    // A new aura in the position gives the old one back.
    pet->SelectAura(m_Player.get(), FORGE_AURA2, 0);
    // One is the item left over from the refused attempt, the other is the aura that was just
    // replaced.
    EXPECT_EQ(Count(FORGE_AURA), 2);
    EXPECT_EQ(Percent(pet->GetCharacter(), 4), 0);
    EXPECT_EQ(Percent(pet->GetCharacter(), 5), 300);
    // The replaced aura must leave the player as well as the pet, or repeated swaps would pile up
    // bonuses on the player.
    EXPECT_EQ(Percent(player, 4), before);
    ASSERT_TRUE(m_Player->UnSummonPet());
    EXPECT_EQ(Percent(player, 5), 0);
    EXPECT_FALSE(pet->IsSummoned());
}

TEST_F(PetTest, AForgeChangeOnAPetsPieceChangesThePetsFighterAndReportsBoth)
{
    SPiece blade;
    blade.ID = FORGE_BLADE;
    // The blade is already in the pet's record, so it is worn without passing through the player's
    // equipment bag.
    CReference<CPropPet> pet = GivePet(FoxRecord(0, {}, { 255, 255, 255, 255 }, PieceRecord(blade)));
    CPropEquipment* item = pet->GetAllEquipments()[0];
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsEquipped());
    EXPECT_EQ(item->GetEquipPetIndex(), pet->GetPosIndex());
    Give(FORGE_IRON, 1);
    // Both baselines are taken with the blade already worn, so the 9 below is the gain from
    // strengthening alone.
    const int petAttack = pet->GetCharacter()->GetAttr(CHAR_ATTR_ATTACK_MIN);
    const int playerAttack = Attr(CHAR_ATTR_ATTACK_MIN);
    CPlayerEventLog log(*m_Player);
    item->Strengthen(m_Player.get(), false, true);
    EXPECT_EQ(pet->GetCharacter()->GetAttr(CHAR_ATTR_ATTACK_MIN), petAttack + 9);
    EXPECT_EQ(Attr(CHAR_ATTR_ATTACK_MIN), playerAttack);
    // Guards the index arithmetic below: with fewer than two entries, size() - 2 would wrap around
    // to a huge unsigned number.
    ASSERT_GE(log.m_PropIDs.size(), 2u);
    // The piece is reported first and the pet wearing it last. Other notices may come before these
    // two, so they are counted from the end.
    EXPECT_EQ(log.m_PropIDs[log.m_PropIDs.size() - 2], FORGE_BLADE);
    EXPECT_EQ(log.m_PropIDs.back(), FORGE_FOX);
    EXPECT_EQ(std::count(log.m_Events.begin(), log.m_Events.end(), "21"), 0)
        << "the player's notices are not held";
}

TEST_F(PetTest, AFighterCloneKeepsTheStateAndTheTemplate)
{
    CReference<CPropPet> pet = ReadPet(FoxRecord(3, { 5, 0, 0, 0 }, { 0, 1, 255, 255 }));
    // The level is changed after reading, so the clone has to copy the fighter's current state. A
    // clone built again from the template alone would miss the level, the star and the fostering.
    pet->SetLevel(12);
    EXPECT_EQ(pet->GetLevel(), 12);
    CReference<CCharacter> copy(pet->GetCharacter()->Clone());
    // The clone comes back as a plain character. The cast proves that it is still a pet fighter
    // and not a sliced base object.
    auto* petCopy = dynamic_cast<CPetCharacter*>(copy.GetPtr());
    ASSERT_NE(petCopy, nullptr);
    EXPECT_STREQ(petCopy->GetName(), pet->GetCharacter()->GetName());
    EXPECT_EQ(copy->GetLevel(), 12);
    for (int i = 0; i < CHAR_ATTR_COUNT; ++i)
        EXPECT_EQ(copy->GetAttr(static_cast<ECharAttribute>(i)),
            pet->GetCharacter()->GetAttr(static_cast<ECharAttribute>(i)))
            << i;
    EXPECT_EQ(SkillActions(copy), SkillActions(pet->GetCharacter()));
    // Without this check the comparison below would also pass if both sides were zero.
    EXPECT_GT(pet->GetZhanli(), 0u);
    EXPECT_EQ(pet->GetZhanli(), SampleZhanli(pet->GetCharacter()));
}

// Adds what the tests of the player's side need: whole attribute snapshots, a fox without extras
// and a filter on the event log.
class PlayerPetsTest : public PetTest
{
protected:
    // Takes the final values, not the percentages, so two snapshots can be compared to show that
    // an action was undone completely.
    static std::vector<int32_t> Attrs(const CCharacter* c)
    {
        std::vector<int32_t> out;
        for (int a = 0; a < CHAR_ATTR_COUNT; ++a)
            out.push_back(c->GetAttr(static_cast<ECharAttribute>(a)));
        return out;
    }
    // A fox at star 0 with no fostering, no selected skills and no equipment, so the aura in its
    // first position is the one thing that can differ.
    static std::string PlainFox(uint16_t aura = 0)
    {
        return FoxRecord(0, {}, { 255, 255, 255, 255 }, "", { aura, 0, 0, 0 });
    }
    // The prop events alone: attribute changes fire their own in between.
    static std::vector<std::string> ItemEvents(const CPlayerEventLog& log)
    {
        std::vector<std::string> out;
        for (const auto& e : log.m_Events)
            if (e.rfind("5:", 0) == 0)
                out.push_back(e);
        return out;
    }
};

TEST_F(PlayerPetsTest, APickedUpPetTakesThePlayersLevelAndItsPiecesNameItsPlace)
{
    SPiece blade;
    blade.ID = FORGE_BLADE;
    // Takes place 0 so that the tested pet lands in place 1. In place 0 a piece whose index was
    // never corrected could pass unnoticed.
    GivePet(PlainFox());
    CPlayerEventLog log(*m_Player);
    CReference<CPropPet> pet = GivePet(FoxRecord(0, {}, { 255, 255, 255, 255 }, PieceRecord(blade)));
    ASSERT_EQ(pet->GetPosIndex(), 1);
    EXPECT_EQ(pet->GetLevel(), 30);
    EXPECT_EQ(pet->GetCharacter()->GetLevel(), 30);
    CPropEquipment* piece = pet->GetAllEquipments()[0];
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->IsEquipped());
    EXPECT_EQ(piece->GetEquipPetIndex(), 1) << "read outside any bag, corrected once placed";
    // A worn piece lies in no bag, yet the player must find it by its ID through the pet.
    EXPECT_EQ(m_Player->GetPropByPropID(piece->GetPropID()), piece);
    // The pet's arrival is the single prop event. Correcting the index of its piece is not
    // reported separately.
    EXPECT_EQ(ItemEvents(log), std::vector<std::string>({ "5:0/1" }));
}

TEST_F(PlayerPetsTest, APetIntoAFullPetBagIsSoldAndNotKept)
{
    // Ten foxes fill the pet bag, so the next one has no place to go.
    for (int i = 0; i < 10; ++i)
        GivePet(PlainFox());
    const uint32_t money = m_Player->GetMoney();
    CReference<CPropPet> extra = ReadPet(PlainFox());
    CPlayerEventLog log(*m_Player);
    EXPECT_FALSE(m_Player->PickUpProp(extra, false));
    EXPECT_EQ(extra->GetInventory(), nullptr);
    EXPECT_EQ(extra->GetLevel(), 0) << "a pet that was not taken is not set up";
    // Pets are priced 0, so the sale brings nothing.
    EXPECT_EQ(m_Player->GetMoney(), money);
    EXPECT_TRUE(ItemEvents(log).empty());
    // Checks that the extra pet did not push out one that was already there.
    for (uint16_t i = 0; i < 10; ++i)
        EXPECT_NE(m_Player->GetPet(i), extra.GetPtr()) << i;
}

TEST_F(PlayerPetsTest, SummoningMovesThePetsAurasOntoThePlayerAndBack)
{
    // The two auras act on different attributes, 500 on attribute 4 and 300 on attribute 5, so a
    // swap shows exactly whose aura is active.
    CReference<CPropPet> fox = GivePet(PlainFox(FORGE_AURA));
    CReference<CPropPet> other = GivePet(PlainFox(FORGE_AURA2));
    CCharacter* player = m_Player->GetCharacter();
    const std::vector<int32_t> bare = Attrs(player);
    const int percent4 = Percent(player, 4);
    const int percent5 = Percent(player, 5);

    CPlayerEventLog log(*m_Player);
    // The cast picks the overload that takes a place in the bag. A plain 0 could also be read as a
    // null pointer, and the call would be ambiguous.
    ASSERT_TRUE(m_Player->SummonPet(uint16_t(0)));
    EXPECT_EQ(m_Player->GetCurPet(), fox.GetPtr());
    EXPECT_EQ(m_Player->GetPetCharacter(), fox->GetCharacter());
    EXPECT_TRUE(fox->IsSummoned());
    EXPECT_EQ(Percent(player, 4), percent4 + 500);
    EXPECT_EQ(ItemEvents(log), std::vector<std::string>({ "5:3/0" }));
    EXPECT_EQ(log.m_PropEvents.back().m_pProp, fox.GetPtr());

    log.m_Events.clear();
    EXPECT_FALSE(m_Player->SummonPet(fox)) << "already summoned";
    EXPECT_TRUE(log.m_Events.empty());
    // A refused second summoning must not add the aura again, which would give 1000 instead of
    // 500.
    EXPECT_EQ(Percent(player, 4), percent4 + 500);

    // Another pet replaces it: the first is unsummoned, then the new one reported.
    log.m_PropIDs.clear();
    ASSERT_TRUE(m_Player->SummonPet(other));
    EXPECT_FALSE(fox->IsSummoned());
    EXPECT_TRUE(other->IsSummoned());
    EXPECT_EQ(Percent(player, 4), percent4);
    EXPECT_EQ(Percent(player, 5), percent5 + 300);
    EXPECT_EQ(ItemEvents(log), std::vector<std::string>({ "5:4/0", "5:3/0" }));
    // The list of prop events was not cleared, so entry 0 is still the first summoning. Entries 1
    // and 2 belong to the swap.
    ASSERT_EQ(log.m_PropEvents.size(), 3u);
    EXPECT_EQ(log.m_PropEvents[1].m_pProp, fox.GetPtr());
    EXPECT_EQ(log.m_PropEvents[2].m_pProp, other.GetPtr());

    log.m_Events.clear();
    ASSERT_TRUE(m_Player->UnSummonPet());
    EXPECT_EQ(m_Player->GetCurPet(), nullptr);
    EXPECT_EQ(m_Player->GetPetCharacter(), nullptr);
    EXPECT_FALSE(other->IsSummoned());
    // The complete snapshot must match the one taken before the first summoning, so neither pet
    // may leave a trace on the player.
    EXPECT_EQ(Attrs(player), bare);
    EXPECT_EQ(Percent(player, 5), percent5);
    EXPECT_EQ(ItemEvents(log), std::vector<std::string>({ "5:4/0" }));
    EXPECT_EQ(log.m_PropEvents.back().m_pProp, other.GetPtr());
}

TEST_F(PlayerPetsTest, OnlyAPetCanBeSummonedAndOnlyASummonedOneUnsummoned)
{
    GivePet(PlainFox());
    Give(FORGE_IRON, 1);
    // Started after the gifts, whose own events would otherwise spoil the check for an empty log
    // at the end.
    CPlayerEventLog log(*m_Player);
    EXPECT_FALSE(m_Player->UnSummonPet());
    EXPECT_FALSE(m_Player->SummonPet(nullptr));
    EXPECT_FALSE(m_Player->SummonPet(uint16_t(5))) << "an empty pet slot";
    EXPECT_FALSE(m_Player->SummonPet(CPlayer::NO_PET));
    // The iron is a real prop of the player, so the call has to be refused by the prop's type and
    // not by a missing pointer.
    EXPECT_FALSE(m_Player->SummonPet(m_Player->GetInventory(PLAYER_INVENTORY_GOODS)->GetProp(0)));
    EXPECT_EQ(m_Player->GetCurPet(), nullptr);
    EXPECT_TRUE(log.m_Events.empty());
}

TEST_F(PlayerPetsTest, ThePetsFighterIsTheSummonedPetsAtThePlayersLevel)
{
    // Fostered attack and star 3: the fighter differs from a plain pet's.
    CReference<CPropPet> pet = GivePet(FoxRecord(3, { 7, 0, 0, 0 }, { 0, 1, 255, 255 }));
    ASSERT_TRUE(m_Player->SummonPet(pet));
    CPetCharacter* fighter = m_Player->GetPetCharacter();
    ASSERT_EQ(fighter, pet->GetCharacter());
    EXPECT_EQ(fighter->GetLevel(), m_Player->GetLevel());
    // Same star and same level, without fostering, so the difference of 7 in the next check can
    // come from fostering alone.
    CReference<CPropPet> unfostered = ReadPet(FoxRecord(3, {}, { 0, 1, 255, 255 }));
    unfostered->SetLevel(m_Player->GetLevel());
    EXPECT_EQ(pet->GetAttrBase(0), unfostered->GetAttrBase(0) + 7);
    // A level-up reaches the summoned pet's fighter too.
    m_Player->SetLevel(31);
    EXPECT_EQ(m_Player->GetPetCharacter()->GetLevel(), 31);
}

TEST_F(PlayerPetsTest, APetsPiecesChangeOnlyThePetAndComeOffExactly)
{
    // Fills place 0 so that the pet's index, 1, differs from the blade's wearing place, 0. Mixing
    // up the two numbers then fails the checks below.
    GivePet(PlainFox());
    CReference<CPropPet> pet = GivePet(PlainFox());
    ASSERT_EQ(pet->GetPosIndex(), 1);
    CReference<CPropEquipment> blade = GiveEquipment(FORGE_BLADE);
    CReference<CPropEquipment> better = GiveEquipment(FORGE_GOOD_BLADE);
    const std::vector<int32_t> petBare = Attrs(pet->GetCharacter());
    const std::vector<int32_t> playerBare = Attrs(m_Player->GetCharacter());

    CPlayerEventLog log(*m_Player);
    // The first number is the blade's place in the equipment bag, the second the pet's place in
    // the pet bag. The casts keep the call on the overload that takes indexes.
    ASSERT_TRUE(m_Player->Equip(static_cast<uint16_t>(blade->GetPosIndex()), uint16_t(1)));
    EXPECT_EQ(pet->GetAllEquipments()[0].GetPtr(), blade.GetPtr());
    // The blade must go to the pet and leave the player's own place for it empty.
    EXPECT_EQ(m_Player->GetEquipment(0), nullptr);
    EXPECT_EQ(blade->GetInventory(), nullptr);
    EXPECT_TRUE(blade->IsEquipped());
    EXPECT_EQ(blade->GetEquipPetIndex(), 1);
    EXPECT_EQ(m_Player->GetPropByPropID(blade->GetPropID()), blade.GetPtr());
    EXPECT_NE(Attrs(pet->GetCharacter()), petBare);
    EXPECT_EQ(Attrs(m_Player->GetCharacter()), playerBare);
    // First the piece is reported as put on, then the pet as changed.
    EXPECT_EQ(ItemEvents(log), std::vector<std::string>({ "5:3/0", "5:1/0" }));
    EXPECT_EQ(log.m_PropIDs, std::vector<unsigned short>({ FORGE_BLADE, FORGE_FOX }));
    // The position in the event is the pet's index, so a listener can tell whose piece it was.
    EXPECT_EQ(log.m_PropEvents[0].m_nPosition, 1);
    EXPECT_FALSE(m_Player->Equip(blade, pet)) << "already worn";

    log.m_Events.clear();
    log.m_PropEvents.clear();
    ASSERT_TRUE(m_Player->Equip(better, pet));
    EXPECT_EQ(pet->GetAllEquipments()[0].GetPtr(), better.GetPtr());
    EXPECT_FALSE(blade->IsEquipped());
    EXPECT_EQ(blade->GetInventory(), m_Player->GetInventory(PLAYER_INVENTORY_EQUIPMENT));
    // Replacing a piece reports the old one off, the new one on and then a single change of the
    // pet, not one change for each half of the swap.
    EXPECT_EQ(ItemEvents(log), std::vector<std::string>({ "5:4/0", "5:3/0", "5:1/0" }));
    EXPECT_EQ(log.m_PropEvents[0].m_nPosition, 1);
    EXPECT_EQ(log.m_PropEvents[1].m_nPosition, 1);

    log.m_Events.clear();
    log.m_PropEvents.clear();
    // Here the first number is the wearing place and the second the pet's index, unlike in Equip,
    // where the first is a place in the bag.
    ASSERT_TRUE(m_Player->UnEquip(0, 1));
    EXPECT_EQ(pet->GetAllEquipments()[0].GetPtr(), nullptr);
    EXPECT_FALSE(better->IsEquipped());
    EXPECT_EQ(better->GetInventory(), m_Player->GetInventory(PLAYER_INVENTORY_EQUIPMENT));
    EXPECT_EQ(Attrs(pet->GetCharacter()), petBare) << "taking off removes exactly what wearing added";
    EXPECT_EQ(Attrs(m_Player->GetCharacter()), playerBare);
    EXPECT_EQ(ItemEvents(log), std::vector<std::string>({ "5:4/0", "5:1/0" }));
    EXPECT_EQ(log.m_PropEvents[0].m_nPosition, 1);
    // The place is empty by now, so taking off a second time must fail and not move the piece
    // again.
    EXPECT_FALSE(m_Player->UnEquip(0, 1));
    EXPECT_FALSE(m_Player->UnEquip(better, pet)) << "not worn by the pet";
}

TEST_F(PlayerPetsTest, InOperationModeOnlyThePetsChangeOfWearingIsReported)
{
    CReference<CPropPet> pet = GivePet(PlainFox());
    CReference<CPropEquipment> blade = GiveEquipment(FORGE_BLADE);
    // In this mode the events for the piece itself are held back. Putting it on still reports the
    // pet's change, while taking it off reports no prop event at all.
    m_Player->SetPropOperationMode(true);
    CPlayerEventLog log(*m_Player);
    ASSERT_TRUE(m_Player->Equip(blade, pet));
    EXPECT_EQ(ItemEvents(log), std::vector<std::string>({ "5:1/0" }));
    log.m_Events.clear();
    ASSERT_TRUE(m_Player->UnEquip(blade, pet));
    EXPECT_TRUE(ItemEvents(log).empty());
    m_Player->SetPropOperationMode(false);
}

TEST_F(PlayerPetsTest, APieceOfThePlayerIsNotThePetsToTakeOff)
{
    CReference<CPropPet> pet = GivePet(PlainFox());
    CReference<CPropEquipment> blade = GiveEquipment(FORGE_BLADE);
    // A null pet means the player, who then wears the blade.
    ASSERT_TRUE(m_Player->Equip(blade, nullptr));
    EXPECT_FALSE(m_Player->UnEquip(blade, pet));
    EXPECT_EQ(m_Player->GetEquipment(0), blade.GetPtr());
    // NO_PET plays the same part in the overload that takes indexes. That this call succeeds also
    // shows the refused one left the blade in place.
    EXPECT_TRUE(m_Player->UnEquip(0, CPlayer::NO_PET));
}

// A login block with a pet bag: the second pet is summoned and wears a blade.
class PlayerPetsLoginTest : public PlayerPetsTest
{
protected:
    // Builds a new player from the same data on each call, with a pet index or NO_PET as the
    // summoned pet. Two results can therefore be compared, and a difference comes from the
    // summoning alone.
    static std::unique_ptr<CPlayer> Login(uint16_t summoned)
    {
        SPiece blade;
        blade.ID = FORGE_BLADE;
        return LoggedInPlayer(
            ForgeBlock(30)
                .Bag(PLAYER_INVENTORY_EQUIPMENT, 40)
                .Bag(PLAYER_INVENTORY_PET, 10)
                .Item(PLAYER_INVENTORY_PET, 0, PlainFox(FORGE_AURA2))
                .Item(PLAYER_INVENTORY_PET, 1,
                    FoxRecord(0, {}, { 255, 255, 255, 255 }, PieceRecord(blade), { FORGE_AURA, 0, 0, 0 }))
                .CurPet(summoned));
    }
};

TEST_F(PlayerPetsLoginTest, EveryPetFightsAtThePlayersLevelAndTheSummonedOnesAurasActOnce)
{
    auto player = Login(1);
    CPropPet* first = player->GetPet(0);
    CPropPet* second = player->GetPet(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetLevel(), 30);
    EXPECT_EQ(second->GetLevel(), 30);
    EXPECT_EQ(player->GetCurPet(), second);
    EXPECT_EQ(player->GetPetCharacter(), second->GetCharacter());
    EXPECT_TRUE(second->IsSummoned());
    EXPECT_FALSE(first->IsSummoned());
    CPropEquipment* piece = second->GetAllEquipments()[0];
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->IsEquipped());
    // The second pet is used because its index is not zero, so an index left at a default of 0
    // would show.
    EXPECT_EQ(piece->GetEquipPetIndex(), 1);

    // Against the same block without a summoned pet: only the second pet's aura, once.
    auto unsummoned = Login(CPlayer::NO_PET);
    EXPECT_EQ(unsummoned->GetCurPet(), nullptr);
    EXPECT_FALSE(unsummoned->GetPet(1)->IsSummoned());
    // Loading adds the aura once. If reading the pet and summoning it both applied it, the
    // difference would be 1000.
    EXPECT_EQ(Percent(player->GetCharacter(), 4), Percent(unsummoned->GetCharacter(), 4) + 500);
    // The first pet carries the aura for attribute 5 but is not summoned, so nothing of it may
    // reach the player.
    EXPECT_EQ(Percent(player->GetCharacter(), 5), Percent(unsummoned->GetCharacter(), 5));

    // The summoned pet can be let go cleanly after the login.
    ASSERT_TRUE(player->UnSummonPet());
    // Unsummoning must remove exactly what the login added, leaving the same attributes as a
    // player who never had a summoned pet.
    EXPECT_EQ(Attrs(player->GetCharacter()), Attrs(unsummoned->GetCharacter()));
}

} // namespace
