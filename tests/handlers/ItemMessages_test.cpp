/*
 * Sends item, forge, pet and skill answers to the main player and checks the bags, the equipment
 * and the state of the shared random generator. Items are created from the sample templates and
 * picked up first, then messages name them by template id, bag position or a full address. Many
 * answers involve random draws, so tests set the generator to a known state just before sending
 * and compare it afterwards. That order matters, since the generator is one instance shared by
 * everything in the program. Each handler is also sent positions or records that hold nothing,
 * which must leave the player as it was.
 */
#include "model/CPropTemplate.h"
#include "protocol/ForgeMessages.h"
#include "protocol/ItemMessages.h"
#include "protocol/PetMessages.h"
#include "protocol/SkillMessages.h"

#include "HandlerWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// These ids have to exist in the sample templates, because the tests use the result of
// GetTemplateByID directly.
constexpr unsigned short STRENGTHEN_STONE = 101;
constexpr unsigned short FOSTER_STONE = 103;
constexpr unsigned short SWORD = 10101;
constexpr unsigned short ORANGE_SWORD = 10104; // with rolled added attributes
constexpr unsigned short NEWCOMER_BOX = 801;

// Builds the tail of an add message. The parameter types set the widths, two bytes for the id and
// four for the count, so changing them changes the record.
std::string PropRecord(unsigned short id, unsigned int count)
{
    CBufFile record;
    record.Write(id);
    record.Write(count);
    return Body(record);
}

// Whole addresses are copied into message bodies, so this fills the struct itself and not separate
// fields.
SPropID BagAddress(unsigned char inventory, unsigned short position)
{
    SPropID id;
    id.Container = inventory;
    id.Position = position;
    return id;
}

class ItemMessagesTest : public HandlerTest
{
public:
    CInventory& Goods() { return *m_pPlayer->GetInventory(PLAYER_INVENTORY_GOODS); }
    CInventory& Bag() { return *m_pPlayer->GetInventory(PLAYER_INVENTORY_EQUIPMENT); }
    void Give(unsigned short id, unsigned int count)
    {
        // The reference keeps the item alive through the pick-up. The stack count is set
        // beforehand so that the whole stack goes in at once.
        CReference<CProp> prop(CPropTemplate::GetTemplateByID(id)->CreateProp());
        prop->SetStackCount(count);
        ASSERT_TRUE(m_pPlayer->PickUpProp(prop, false));
    }
    unsigned int Count(unsigned short id) { return m_pPlayer->GetPropCount(PLAYER_INVENTORY_GOODS, id); }
};

TEST_F(ItemMessagesTest, AddedRecordsArePickedUpAndBrokenOnesAreNot)
{
    struct SCase
    {
        const char* name;
        // Cutting the six-byte record after three bytes leaves the whole id but only one byte of
        // the count, so the id alone must not be enough for a pick-up.
        std::string tail;
        // A running total over the cases, not the change made by one. The first stack gives 7, the
        // four broken records keep it there, and the last adds 2 to reach 9, which also shows that
        // a broken record does not stop later ones.
        unsigned int stones;
    };
    const SCase cases[] = {
        { "stack", PropRecord(STRENGTHEN_STONE, 7), 7 },
        { "template 0", PropRecord(0, 7), 7 },
        { "unknown template", PropRecord(60000, 7), 7 },
        { "no record", "", 7 },
        { "cut inside the record", PropRecord(STRENGTHEN_STONE, 7).substr(0, 3), 7 },
        { "second stack", PropRecord(STRENGTHEN_STONE, 2), 9 },
    };
    for (const SCase& c : cases) {
        Send<CS2C_AddProp>(c.tail);
        EXPECT_EQ(Count(STRENGTHEN_STONE), c.stones) << c.name;
    }
}

TEST_F(ItemMessagesTest, RemoveAndConsumeActOnTheNamedItems)
{
    Give(STRENGTHEN_STONE, 10);
    Give(FOSTER_STONE, 4);
    // Consuming names a template id and an amount, here 3 out of 10, while removing below names a
    // position and takes the whole stack there.
    Send<CS2C_ConsumeProp>(CMessageBody(12)
                               .Put<unsigned char>(4, PLAYER_INVENTORY_GOODS)
                               .Put<unsigned short>(6, STRENGTHEN_STONE)
                               .Put<unsigned int>(8, 3));
    EXPECT_EQ(Count(STRENGTHEN_STONE), 7u);
    // The two stacks fill positions 0 and 1 in an order the test does not assume, so it looks at
    // position 0 and otherwise takes 1. A third stack given above would break this.
    const unsigned short fosterPos
        = static_cast<unsigned short>(Goods().GetProp(0)->GetID() == FOSTER_STONE ? 0 : 1);
    Send<CS2C_RemoveProp>(
        CMessageBody(8).Put<unsigned char>(4, PLAYER_INVENTORY_GOODS).Put<unsigned short>(6, fosterPos));
    EXPECT_EQ(Count(FOSTER_STONE), 0u);
    // Positions and inventories that hold nothing.
    Send<CS2C_RemoveProp>(CMessageBody(8).Put<unsigned char>(4, 9).Put<unsigned short>(6, 0));
    Send<CS2C_RemoveProp>(
        CMessageBody(8).Put<unsigned char>(4, PLAYER_INVENTORY_GOODS).Put<unsigned short>(6, 4000));
    // Neither inventory 9 nor position 4000 may touch the stones, so the 7 left by the consume
    // still stand.
    EXPECT_EQ(Count(STRENGTHEN_STONE), 7u);
}

TEST_F(ItemMessagesTest, EquipAndUnEquipMoveTheItemBetweenBagAndSlot)
{
    // The test keeps its own reference, so comparing raw pointers below proves that the very same
    // item moves to the slot and back, not a copy of it.
    CReference<CProp> sword(CPropTemplate::GetTemplateByID(SWORD)->CreateProp());
    ASSERT_TRUE(m_pPlayer->PickUpProp(sword, false));
    ASSERT_EQ(Bag().GetProp(0), sword.GetPtr());
    // Equipping goes by bag position, and NO_PET makes the player the wearer. Taking off goes by
    // slot instead, in the byte at 4.
    Send<CS2C_Equip>(CMessageBody(8).Put<unsigned short>(4, 0).Put<unsigned short>(6, CPlayer::NO_PET));
    EXPECT_EQ(m_pPlayer->GetEquipment(0), sword.GetPtr());
    // Slot 12 is not where the sword is, so it must stay in slot 0.
    Send<CS2C_UnEquip>(CMessageBody(8).Put<unsigned char>(4, 12).Put<unsigned short>(6, CPlayer::NO_PET));
    EXPECT_EQ(m_pPlayer->GetEquipment(0), sword.GetPtr());
    Send<CS2C_UnEquip>(CMessageBody(8).Put<unsigned char>(4, 0).Put<unsigned short>(6, CPlayer::NO_PET));
    EXPECT_EQ(m_pPlayer->GetEquipment(0), nullptr);
    EXPECT_EQ(Bag().GetProp(0), sword.GetPtr());
}

// A seeded answer whose item is not there leaves the generator alone; one whose item
// is there restores the generator after its draws.
TEST_F(ItemMessagesTest, SeededAnswersTouchTheGeneratorOnlyInsideTheirWindow)
{
    CReference<CProp> sword(CPropTemplate::GetTemplateByID(SWORD)->CreateProp());
    ASSERT_TRUE(m_pPlayer->PickUpProp(sword, false));
    Give(NEWCOMER_BOX, 1);
    const SPropID swordID = BagAddress(PLAYER_INVENTORY_EQUIPMENT, 0);
    // Only the sword lies in the equipment bag, at position 0, so position 30 is empty.
    const SPropID nothing = BagAddress(PLAYER_INVENTORY_EQUIPMENT, 30);
    struct SCase
    {
        const char* name;
        std::function<void(ItemMessagesTest&)> send;
    };
    const SCase cases[] = {
        { "foster, empty",
            [&](ItemMessagesTest& t) {
                t.Send<CS2C_Foster>(CMessageBody(16).Put(4, nothing).Put<unsigned int>(12, 5));
            } },
        { "foster",
            [&](ItemMessagesTest& t) {
                // Here the address does hold an item, so the generator is really used and its old
                // state has to be put back. The cases marked empty must never get that far.
                t.Send<CS2C_Foster>(CMessageBody(16).Put(4, swordID).Put<unsigned int>(12, 5));
            } },
        { "decompose, empty",
            [&](ItemMessagesTest& t) {
                t.Send<CS2C_Decompose>(CMessageBody(16).Put(4, nothing).Put<unsigned int>(12, 5));
            } },
        { "compose artifact, empty",
            [](ItemMessagesTest& t) {
                t.Send<CS2C_ComposeArtifact>(
                    CMessageBody(12).Put<unsigned short>(4, 40).Put<unsigned int>(8, 5));
            } },
        { "advance, empty",
            [](ItemMessagesTest& t) {
                t.Send<CS2C_Advance>(CMessageBody(16)
                                         .Put<unsigned short>(4, 30)
                                         .Put<unsigned short>(6, 31)
                                         .Put<unsigned short>(8, 32)
                                         .Put<unsigned short>(10, 33)
                                         .Put<unsigned int>(12, 5));
            } },
        { "pet foster, empty",
            [](ItemMessagesTest& t) {
                t.Send<CS2C_FosterPet>(CMessageBody(12).Put<unsigned short>(4, 3).Put<unsigned int>(8, 5));
            } },
        { "gift box, empty",
            [](ItemMessagesTest& t) {
                t.Send<CS2C_OpenGiftBox>(CMessageBody(12).Put<unsigned int>(4, 5).Put<unsigned short>(8, 40));
            } },
        { "compose",
            [](ItemMessagesTest& t) {
                t.Send<CS2C_Compose>(CMessageBody(12)
                                         .Put<unsigned short>(4, FOSTER_STONE)
                                         .Put<unsigned short>(6, 1)
                                         .Put<unsigned int>(8, 5));
            } },
    };
    for (const SCase& c : cases) {
        // Set anew for every case, so a state spoilt by one handler is reported under its own name
        // and does not carry over to the next.
        SRand::Inst()->m_State = 0x5151;
        c.send(*this);
        EXPECT_EQ(SRand::Inst()->m_State, 0x5151u) << c.name;
    }
}

TEST_F(ItemMessagesTest, AGiftBoxOpensWithTheSeedTheSameWayEveryTime)
{
    // Gives one box, opens it with the seed and returns how many strengthen stones came out. The
    // lambda can run repeatedly because each run uses up its box.
    auto open = [this](uint32_t seed) {
        Give(NEWCOMER_BOX, 1);
        // Counted before opening, since stones from an earlier run are still in the bag and only
        // the difference belongs to this box.
        const unsigned int before = Count(STRENGTHEN_STONE);
        unsigned short position = 0;
        // The box's position depends on what else is in the bag, so it is searched for. The walk
        // ends at the box or at the first empty position.
        while (Goods().GetProp(position) && Goods().GetProp(position)->GetID() != NEWCOMER_BOX)
            ++position;
        SRand::Inst()->m_State = 0x77;
        Send<CS2C_OpenGiftBox>(CMessageBody(12).Put<unsigned int>(4, seed).Put<unsigned short>(8, position));
        EXPECT_EQ(SRand::Inst()->m_State, 0x77u);
        EXPECT_EQ(Count(NEWCOMER_BOX), 0u);
        return Count(STRENGTHEN_STONE) - before;
    };
    const unsigned int first = open(1234);
    EXPECT_GE(first, 5u);
    EXPECT_LE(first, 10u);
    // The same seed must give the same number even though the bag now holds the stones of the
    // first run, so the result depends on the seed and not on the contents.
    EXPECT_EQ(open(1234), first);
}

TEST_F(ItemMessagesTest, SkillChoicesGoToThePlayerOrToAnExistingPet)
{
    // The owner is a pet position, or NO_PET for the player. Bytes 7 to 10 carry the choices 0, 1,
    // 2 and 3 for the page.
    auto select = [this](unsigned short owner, unsigned char page) {
        Send<CS2C_SelectSkill>(CMessageBody(12)
                                   .Put<unsigned short>(4, owner)
                                   .Put<unsigned char>(6, page)
                                   .Put<unsigned char>(7, 0)
                                   .Put<unsigned char>(8, 1)
                                   .Put<unsigned char>(9, 2)
                                   .Put<unsigned char>(10, 3));
    };
    // Copies the pointers out, because GetSkillPage points at the live slots and comparing those
    // with themselves would prove nothing.
    std::vector<CSkill*> before(m_pPlayer->GetSkillPage(1), m_pPlayer->GetSkillPage(1) + CPlayer::PAGE_SLOTS);
    select(5, 1); // no pet at position 5
    EXPECT_EQ(
        std::vector<CSkill*>(m_pPlayer->GetSkillPage(1), m_pPlayer->GetSkillPage(1) + CPlayer::PAGE_SLOTS),
        before);
    select(CPlayer::NO_PET, 1);
    EXPECT_NE(m_pPlayer->GetSkillPage(1)[0], nullptr);
    // Nothing is compared after this one; the test only asks that the call returns.
    select(CPlayer::NO_PET, 7); // no such page
}

} // namespace

namespace {

TEST_F(ItemMessagesTest, StrengthenAnswersApplyTheServersRollAndAddressOnlyEquipment)
{
    CReference<CProp> sword(CPropTemplate::GetTemplateByID(SWORD)->CreateProp());
    ASSERT_TRUE(m_pPlayer->PickUpProp(sword, false));
    Give(STRENGTHEN_STONE, 50);
    // The cast is not checked at run time and holds only because this template creates equipment.
    auto* equipment = static_cast<CPropEquipment*>(sword.GetPtr());
    const SPropID swordID = BagAddress(PLAYER_INVENTORY_EQUIPMENT, 0);
    // Set after the sword is created and picked up, so only what the answer itself does can move
    // it.
    SRand::Inst()->m_State = 0x2468;
    Send<CS2C_Strengthen>(CMessageBody(12).Put(4, swordID).Put<unsigned char>(11, 1));
    EXPECT_EQ(equipment->GetStrengthenLevel(), 1);
    const unsigned int stones = Count(STRENGTHEN_STONE);
    // Checks that stones were spent without fixing how many, so the cost in the sample data may
    // change.
    EXPECT_LT(stones, 50u);
    // The roll is the server's: nothing is drawn here.
    EXPECT_EQ(SRand::Inst()->m_State, 0x2468u);
    // A goods item at an address is no equipment.
    Send<CS2C_Strengthen>(
        CMessageBody(12).Put(4, BagAddress(PLAYER_INVENTORY_GOODS, 0)).Put<unsigned char>(11, 1));
    // The address names the stones themselves. An unchanged count shows that the answer was
    // dropped before anything was paid.
    EXPECT_EQ(Count(STRENGTHEN_STONE), stones);
}

TEST_F(ItemMessagesTest, AnAttributeRerollDrawsFromTheGeneratorAsItStands)
{
    CReference<CProp> sword(CPropTemplate::GetTemplateByID(ORANGE_SWORD)->CreateProp());
    ASSERT_TRUE(m_pPlayer->PickUpProp(sword, false));
    const SPropID swordID = BagAddress(PLAYER_INVENTORY_EQUIPMENT, 0);
    SRand::Inst()->m_State = 0x1357;
    // Position 9 is empty. This goes first, while the state is still the known one, so the real
    // reroll below also starts from 0x1357.
    Send<CS2C_AttributeChange>(CMessageBody(20).Put(4, BagAddress(PLAYER_INVENTORY_EQUIPMENT, 9)));
    EXPECT_EQ(SRand::Inst()->m_State, 0x1357u); // no item, no draw
    Send<CS2C_AttributeChange>(CMessageBody(20).Put(4, swordID).Put<int>(16, 0));
    const uint32_t afterAnswer = SRand::Inst()->m_State;
    EXPECT_NE(afterAnswer, 0x1357u);
    // The same reroll run directly from the same state draws the same: no seed, no restore.
    CReference<CProp> twin(CPropTemplate::GetTemplateByID(ORANGE_SWORD)->CreateProp());
    // Set only after the twin exists, because creating an item with rolled attributes may draw as
    // well and would shift the start.
    SRand::Inst()->m_State = 0x1357;
    // All locks are off. The count of draws must match the one behind the message for the states
    // to agree, so both rerolls need the same locks and last argument.
    const bool locks[CPropEquipment::ADD_ATTR_COUNT] = {};
    static_cast<CPropEquipment*>(twin.GetPtr())->AttributeChange(m_pPlayer, locks, 0);
    EXPECT_EQ(SRand::Inst()->m_State, afterAnswer);
}

} // namespace
