/*
 * Follows items through a player: picking up, stacking, selling, consuming, destroying and wearing
 * them, and then the choice of skills. The checks read the bag slots, the money and the recorded
 * events. An item event reads "5:change/reason"; in these tests the change is 0 for a newly filled
 * slot, 1 for an altered stack, 2 for a removal, 3 for putting on and 4 for taking off. A
 * successful equip or unequip ends with one summary event, "21", after the attribute events. Item
 * operations may sell, swap or move other items, so the tests look at the whole bag and not just
 * at the item in hand.
 */
#include "battle/CSkill.h"
#include "support/PlayerWorld.h"

#include <gtest/gtest.h>

namespace {

// The goods bag as "id x count" per slot, "-" for an empty slot.
std::vector<std::string> Slots(CPlayer& player, EPlayerInventory id)
{
    // The loop runs to the size of the bag and not to its item count, so comparing with this list
    // checks the size and the gaps too.
    std::vector<std::string> out;
    CInventory* inv = player.GetInventory(id);
    for (unsigned short i = 0; i < inv->GetSize(); ++i) {
        CProp* p = inv->GetProp(i);
        out.push_back(p ? std::to_string(p->GetID()) + "x" + std::to_string(p->GetStackCount()) : "-");
    }
    return out;
}

class PlayerItemsTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Player = MakePlayer(); }
    std::string Notices() { return CGame::Inst()->TakeLog(CHANNEL_NOTICE); }
    CInventory& Goods() { return *m_Player->GetInventory(PLAYER_INVENTORY_GOODS); }

    std::unique_ptr<CPlayer> m_Player;
};

TEST_F(PlayerItemsTest, StackablesFillAnEmptyGoodsBagOneSlotAtATime)
{
    CPlayerEventLog log(*m_Player);
    // A stack of ore holds 99, so 150 becomes 99 + 51. The bag starts without slots and gains one
    // per stack, with an event for each.
    EXPECT_TRUE(m_Player->PickUpProp(MakeItem(ITEM_ORE, 150), false));
    EXPECT_EQ(Slots(*m_Player, PLAYER_INVENTORY_GOODS), std::vector<std::string>({ "1x99", "1x51" }));
    EXPECT_EQ(log.m_Events, std::vector<std::string>({ "5:0/1", "5:0/1" }));
    // Two slots were filled, but the pickup is announced in a single line.
    EXPECT_EQ(
        Notices(), "Got:" + CPropTemplate::GetTemplateByID(ITEM_ORE)->GetPropNameWithQualityColor() + "\n");
}

TEST_F(PlayerItemsTest, AStackWithRoomIsToppedUpAndTheRestStartsTheNextEmptySlot)
{
    // Four slots with the first three taken leave slot 3 as the only empty one.
    Goods().Extend(4);
    CReference<CProp> herb(MakeItem(ITEM_HERB, 5));
    CReference<CProp> stone(MakeItem(ITEM_STONE));
    CReference<CProp> ore(MakeItem(ITEM_ORE, 95));
    Goods().AddProp(herb, static_cast<unsigned short>(0));
    Goods().AddProp(stone, static_cast<unsigned short>(1));
    Goods().AddProp(ore, static_cast<unsigned short>(2));
    CPlayerEventLog log(*m_Player);
    // 95 + 4 fills the stack to 99 and the other 6 go to slot 3, which gives one event for the
    // altered stack and one for the new slot.
    EXPECT_TRUE(m_Player->PickUpProp(MakeItem(ITEM_ORE, 10), false));
    EXPECT_EQ(
        Slots(*m_Player, PLAYER_INVENTORY_GOODS), std::vector<std::string>({ "2x5", "3x1", "1x99", "1x6" }));
    EXPECT_EQ(log.m_Events, std::vector<std::string>({ "5:1/1", "5:0/1" }));
}

// The slots are tried from the front, and the first that is empty or has room is taken. Slot 0
// takes all 10, so the stack of 95 stays as it is although it has room for 4.
TEST_F(PlayerItemsTest, AnEarlierEmptySlotIsFilledBeforeALaterStack)
{
    Goods().Extend(3);
    CReference<CProp> stack(MakeItem(ITEM_ORE, 95));
    ASSERT_TRUE(Goods().AddProp(stack, static_cast<unsigned short>(2)));
    EXPECT_TRUE(m_Player->PickUpProp(MakeItem(ITEM_ORE, 10), false));
    EXPECT_EQ(Slots(*m_Player, PLAYER_INVENTORY_GOODS), std::vector<std::string>({ "1x10", "-", "1x95" }));
}

TEST_F(PlayerItemsTest, TheIncomingStackIsNeverStored)
{
    // The reference keeps the item alive after the pickup, so the test can still ask which bag it
    // belongs to. The bag holds a different object with the count, and the incoming one must not
    // be expected in a slot.
    CReference<CProp> incoming(MakeItem(ITEM_ORE, 3));
    ASSERT_TRUE(m_Player->PickUpProp(incoming, false));
    EXPECT_EQ(incoming->GetInventory(), nullptr);
    EXPECT_NE(Goods().GetProp(0), incoming.GetPtr());
}

// The refusal comes before the bag grows: its size is still 0.
TEST_F(PlayerItemsTest, AnEmptyStackIsRefused)
{
    EXPECT_FALSE(m_Player->PickUpProp(MakeItem(ITEM_ORE, 0), false));
    EXPECT_EQ(Goods().GetSize(), 0);
}

// Unlike stackable goods, which add one slot at a time, an item that does not stack makes the
// empty bag grow from 0 to 10 slots at once.
TEST_F(PlayerItemsTest, NonStackingGoodsGrowTheBagByTen)
{
    EXPECT_TRUE(m_Player->PickUpProp(MakeItem(ITEM_STONE), false));
    EXPECT_EQ(Goods().GetSize(), 10);
    EXPECT_EQ(Goods().GetUseSize(), 1);
}

TEST_F(PlayerItemsTest, EquipmentIntoAFullBagIsSoldForItsPrice)
{
    CInventory* bag = m_Player->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    ASSERT_EQ(bag->GetSize(), 40);
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(m_Player->PickUpProp(MakeItem(ITEM_WEAPON), false));
    CPlayerEventLog log(*m_Player);
    // False means that the item was not stored, even though the player has gained 100 money for
    // it. The single event is that of the money; no item event is fired.
    EXPECT_FALSE(m_Player->PickUpProp(MakeItem(ITEM_WEAPON), false));
    EXPECT_EQ(m_Player->GetMoney(), 100u);
    EXPECT_EQ(log.m_Events, std::vector<std::string>({ "11:100" }));
}

TEST_F(PlayerItemsTest, AutomaticSaleOnlyInASceneDropAndNeverForQualityFive)
{
    PlayerSetting setting;
    // All qualities are switched on, so what is kept below is kept by the drop state or by the
    // item's quality, not by the setting.
    for (auto& flag : setting.m_bAutoSell)
        flag = true;
    m_Player->SetPlayerSetting(setting);

    EXPECT_TRUE(m_Player->PickUpProp(MakeItem(ITEM_WEAPON), false)); // outside a drop: kept
    m_Player->BeginSceneDrop(0);
    EXPECT_FALSE(m_Player->PickUpProp(MakeItem(ITEM_WEAPON), false)); // blue: sold
    EXPECT_TRUE(m_Player->PickUpProp(MakeItem(ITEM_ARTIFACT_BODY), false)); // quality 5: kept
    m_Player->EndSceneDrop();
    EXPECT_EQ(m_Player->GetMoney(), 100u);
    // The weapon from before the drop and the piece of quality 5. The statistics count just the
    // second, because the first was stored outside a drop.
    EXPECT_EQ(m_Player->GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetUseSize(), 2);
    // Only what was stored counts in the statistics, by its quality.
    EXPECT_EQ(m_Player->GetBattleStat().m_nEquipmentCount, 1u);
    EXPECT_EQ(m_Player->GetBattleStat().m_nEquipmentByQuality[5], 1u);
}

TEST_F(PlayerItemsTest, TheSettingOfTheItemsQualityDecides)
{
    PlayerSetting setting;
    // The flags are indexed by quality, so this one sells the green helm and leaves the blue
    // weapon alone.
    setting.m_bAutoSell[1] = true; // green only
    m_Player->SetPlayerSetting(setting);
    m_Player->BeginSceneDrop(0);
    EXPECT_TRUE(m_Player->PickUpProp(MakeItem(ITEM_WEAPON), false)); // blue
    EXPECT_FALSE(m_Player->PickUpProp(MakeItem(ITEM_FOREIGN_HELM), false)); // green
    m_Player->EndSceneDrop();
}

// Type 6 counts the pickup but writes no line; type 2 writes the line but leaves the count at 1.
// In both cases the notice channel stays empty.
TEST_F(PlayerItemsTest, DropStatisticsAndLinesFollowTheDropType)
{
    m_Player->BeginSceneDrop(6);
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    m_Player->PickUpProp(MakeItem(ITEM_ORE, 2), false);
    m_Player->EndSceneDrop();
    EXPECT_EQ(CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG), "");
    // Two pieces of ore in one pickup count as one.
    EXPECT_EQ(m_Player->GetBattleStat().m_nOtherCount, 1u);

    m_Player->BeginSceneDrop(2);
    // Clears what starting the drop wrote, so the line found below comes from the pickup.
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    m_Player->PickUpProp(MakeItem(ITEM_ORE, 2), false);
    m_Player->EndSceneDrop();
    EXPECT_NE(CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG).find("Got:"), std::string::npos);
    EXPECT_EQ(m_Player->GetBattleStat().m_nOtherCount, 1u);
    EXPECT_EQ(Notices(), "");
}

TEST_F(PlayerItemsTest, ConsumeSkipsTheItemMovedIntoTheFreedSlot)
{
    // [X5, Y3, X4] consuming 9 of X: the 5 go, X4 moves into slot 0 behind the visit.
    Goods().Extend(3);
    Goods().AddProp(MakeItem(ITEM_ORE, 5), static_cast<unsigned short>(0));
    Goods().AddProp(MakeItem(ITEM_HERB, 3), static_cast<unsigned short>(1));
    Goods().AddProp(MakeItem(ITEM_ORE, 4), static_cast<unsigned short>(2));
    CPlayerEventLog log(*m_Player);
    // The result is the amount really taken, here 5 of the 9 asked for, so a caller cannot assume
    // that the full amount is gone.
    EXPECT_EQ(m_Player->ConsumeProp(PLAYER_INVENTORY_GOODS, ITEM_ORE, 9, false), 5);
    // The last item fills the freed slot and the bag shrinks from three slots to two; the herbs
    // keep their place.
    EXPECT_EQ(Slots(*m_Player, PLAYER_INVENTORY_GOODS), std::vector<std::string>({ "1x4", "2x3" }));
    EXPECT_EQ(log.m_Events, std::vector<std::string>({ "5:2/3" }));
    EXPECT_EQ(log.m_PropIDs, std::vector<unsigned short>({ ITEM_ORE }));
}

TEST_F(PlayerItemsTest, ConsumeTakesPartOfAStackAndTestChangesNothing)
{
    m_Player->PickUpProp(MakeItem(ITEM_ORE, 30), false);
    CPlayerEventLog log(*m_Player);
    // In test mode the answer is what could be taken, capped by the stock: 50 are asked for and 30
    // are there.
    EXPECT_EQ(m_Player->ConsumeProp(PLAYER_INVENTORY_GOODS, ITEM_ORE, 50, true), 30);
    EXPECT_TRUE(log.m_Events.empty());
    EXPECT_EQ(m_Player->ConsumeProp(PLAYER_INVENTORY_GOODS, ITEM_ORE, 12, false), 12);
    EXPECT_EQ(Slots(*m_Player, PLAYER_INVENTORY_GOODS), std::vector<std::string>({ "1x18" }));
    EXPECT_EQ(log.m_Events, std::vector<std::string>({ "5:1/3" }));
    // There is no bag 7, so nothing is taken and the answer is 0.
    EXPECT_EQ(m_Player->ConsumeProp(7, ITEM_ORE, 1, false), 0);
}

TEST_F(PlayerItemsTest, CountsAreSixteenBit)
{
    m_Player->PickUpProp(MakeItem(ITEM_BIG_ORE, 65535), false);
    m_Player->PickUpProp(MakeItem(ITEM_BIG_ORE, 10), false);
    // The total is 65535 + 10 = 65545, and 65545 - 65536 leaves 9 in the 16-bit result.
    EXPECT_EQ(m_Player->GetPropCount(PLAYER_INVENTORY_GOODS, ITEM_BIG_ORE), 9);
}

TEST_F(PlayerItemsTest, DestroyKeepsTheItemAliveForItsEvent)
{
    m_Player->PickUpProp(MakeItem(ITEM_STONE), false);
    CPlayerEventLog log(*m_Player);
    // The test call reports that the item could be destroyed but leaves it in its slot, so the
    // real call after it still finds it.
    EXPECT_TRUE(m_Player->DestroyProp(PLAYER_INVENTORY_GOODS, 0, true));
    EXPECT_TRUE(log.m_Events.empty());
    EXPECT_TRUE(m_Player->DestroyProp(PLAYER_INVENTORY_GOODS, 0, false));
    EXPECT_EQ(log.m_Events, std::vector<std::string>({ "5:2/2" }));
    // The log takes the template id while the event is being fired, so the item has to outlive its
    // removal from the slot.
    EXPECT_EQ(log.m_PropIDs, std::vector<unsigned short>({ ITEM_STONE }));
    EXPECT_FALSE(m_Player->DestroyProp(PLAYER_INVENTORY_GOODS, 0, false));
    EXPECT_FALSE(m_Player->DestroyProp(3, 0, false));
}

TEST_F(PlayerItemsTest, SellingGivesThePriceOfTheWholeStack)
{
    m_Player->PickUpProp(MakeItem(ITEM_HERB, 7), false);
    EXPECT_TRUE(m_Player->SellProp(PLAYER_INVENTORY_GOODS, 0));
    // 7 herbs at 3 each.
    EXPECT_EQ(m_Player->GetMoney(), 21u);
    EXPECT_FALSE(m_Player->SellProp(PLAYER_INVENTORY_GOODS, 0));

    m_Player->PickUpProp(MakeItem(ITEM_WEAPON), false);
    m_Player->PickUpProp(MakeItem(ITEM_FOREIGN_HELM), false);
    m_Player->PickUpProp(MakeItem(ITEM_HIGH_WEAPON), false);
    // Two of the three pieces are sold for 200 together, so 21 becomes 221 and one piece stays in
    // the bag.
    m_Player->BatchSellProp(2);
    EXPECT_EQ(m_Player->GetMoney(), 221u);
    EXPECT_EQ(m_Player->GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetUseSize(), 1);
}

TEST_F(PlayerItemsTest, ExtendingTheEquipmentBagCostsAHundredDiamonds)
{
    struct SCase
    {
        uint32_t diamonds;
        unsigned short size;
        bool ok;
    };
    // Exactly the price is enough and 99 is not. A bag of 200 slots is at its limit and refuses
    // whatever the player owns, while one of 190 may still grow to 200.
    const SCase cases[] = { { 100, 40, true }, { 99, 40, false }, { 1000, 200, false }, { 1000, 190, true } };
    for (const auto& c : cases) {
        auto player = MakePlayer();
        player->ModifyDiamond(static_cast<int>(c.diamonds));
        player->GetInventory(PLAYER_INVENTORY_EQUIPMENT)->Extend(c.size);
        EXPECT_EQ(player->ExtendEquipmentInventory(), c.ok) << c.diamonds << " " << c.size;
        EXPECT_EQ(player->GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetSize(), c.ok ? c.size + 10 : c.size);
        EXPECT_EQ(player->GetDiamond(), c.ok ? c.diamonds - 100 : c.diamonds);
        // Operation mode holds back item events, so it has to be off again after a refusal as well
        // as after a success.
        EXPECT_FALSE(player->IsPropOperationMode());
    }
}

// The result is 0 when the item may be worn and otherwise the dictionary id of the message that
// gives the reason. With the second argument true, the profession does not matter.
TEST(PlayerEquip, CanEquipChecksLevelAndProfession)
{
    auto player = MakePlayer();
    auto id = [](const char* key) { return CDictionary::Inst().GetItemByKey(key)->ID; };
    CReference<CProp> weapon(MakeItem(ITEM_WEAPON));
    CReference<CProp> high(MakeItem(ITEM_HIGH_WEAPON)); // level 6 = player 1 + 5
    CReference<CProp> helm(MakeItem(ITEM_FOREIGN_HELM)); // profession 2
    auto eq = [](CProp* p) { return static_cast<CPropEquipment*>(p); };
    EXPECT_EQ(player->CanEquip(eq(weapon), false), 0u);
    EXPECT_EQ(player->CanEquip(eq(high), false), 0u);
    EXPECT_EQ(player->CanEquip(eq(helm), false), id("equip_error_work"));
    EXPECT_EQ(player->CanEquip(eq(helm), true), 0u);
    // At level 0 the limit is 0 + 5 = 5, so the weapon of level 6 that a level 1 player may wear
    // is refused.
    auto low = MakePlayer(0);
    EXPECT_EQ(low->CanEquip(eq(high), false), id("level_not_enough"));
}

TEST(PlayerEquip, PropAddressesResolveOnlyInsideTheirBounds)
{
    auto player = MakePlayer();
    player->PickUpProp(MakeItem(ITEM_WEAPON), false);
    SPropID id;
    id.Place = 0;
    id.Container = PLAYER_INVENTORY_EQUIPMENT;
    id.Position = 0;
    EXPECT_NE(player->GetPropByPropID(id), nullptr);
    // Positions run from 0 to 39 in this bag, so 40 is the first one outside.
    id.Position = 40;
    EXPECT_EQ(player->GetPropByPropID(id), nullptr);
    id.Container = 3;
    EXPECT_EQ(player->GetPropByPropID(id), nullptr);
    id.Place = 1;
    id.Container = 10;
    EXPECT_EQ(player->GetPropByPropID(id), nullptr);
    id.Container = 0;
    id.Position = SPropID::NO_POSITION;
    EXPECT_EQ(player->GetPropByPropID(id), nullptr); // nothing worn
}

struct SSkillSlotCase
{
    unsigned short level;
    unsigned char slots;
};

TEST(PlayerSkills, SlotsOpenAtLevelsTenTwentyFiveAndForty)
{
    // Each opening level is paired with the level just below it, so a threshold that is off by one
    // fails.
    const SSkillSlotCase cases[]
        = { { 1, 1 }, { 9, 1 }, { 10, 2 }, { 24, 2 }, { 25, 3 }, { 39, 3 }, { 40, 4 }, { 50, 4 } };
    for (const auto& c : cases)
        EXPECT_EQ(MakePlayer(c.level)->GetMaxSelectSkillCount(), c.slots) << c.level;
    // The slot index counts from 0, so 3 is the fourth slot.
    EXPECT_EQ(CPlayer::GetSelectSkillNeedLevel(3), 40);
}

TEST(PlayerSkills, SelectSkillKeepsOnlyKnownSkillsTheLevelAllows)
{
    auto player = MakePlayer(10); // two slots
    ASSERT_GE(player->GetSkillCount(), 3u);
    // The checks below depend on the skill data: skill 1 must be usable at level 10 and skill 2
    // must not. If the data changes, the test stops here.
    ASSERT_LE(player->GetSkill(1)->GetLevelRequirement(), 10);
    ASSERT_GT(player->GetSkill(2)->GetLevelRequirement(), 10);
    CPlayerEventLog log(*player);
    // The entries are indices into the player's skill list. The last two name skill 0, which
    // exists, so those slots stay empty because they are closed at level 10.
    const unsigned char pick[4] = { 1, 200, 0, 0 };
    player->SelectSkill(0, pick);
    EXPECT_EQ(player->GetSkillPage(0)[0], player->GetSkill(1));
    EXPECT_EQ(player->GetSkillPage(0)[1], nullptr); // beyond the list
    EXPECT_EQ(player->GetSkillPage(0)[2], nullptr); // slot not open yet
    EXPECT_TRUE(player->IsUsingSkill(player->GetSkill(1), 0));
    EXPECT_FALSE(player->IsUsingSkill(player->GetSkill(1), 1));
    const unsigned char tooHigh[4] = { 2, 1, 0, 0 };
    player->SelectSkill(1, tooHigh);
    EXPECT_EQ(player->GetSkillPage(1)[0], nullptr); // its level is above the player's
    // A refused entry leaves its own slot empty and does not move the next one forward.
    EXPECT_EQ(player->GetSkillPage(1)[1], player->GetSkill(1));
    player->SelectSkill(3, pick); // no such page
    // One event for each valid page, even when some of its entries were refused, and none for page
    // 3.
    EXPECT_EQ(log.m_Events, std::vector<std::string>({ "7", "7" }));
}

} // namespace

namespace {

// Takes a snapshot of all attributes, so a test can show that a change was undone completely.
std::vector<int32_t> Attrs(CPlayer& player)
{
    std::vector<int32_t> out;
    for (int a = 0; a < CHAR_ATTR_COUNT; ++a)
        out.push_back(player.GetCharacter()->GetAttr(static_cast<ECharAttribute>(a)));
    return out;
}

// Prop events and the summary, without the per-attribute events in between.
std::vector<std::string> ItemEvents(const CPlayerEventLog& log)
{
    std::vector<std::string> out;
    for (const auto& e : log.m_Events)
        if (std::stoi(e) < PLAYER_EVENT_ATTR_0)
            out.push_back(e);
    return out;
}

TEST(PlayerEquip, WearingAndTakingOffMovesTheItemAndReportsOnce)
{
    auto player = MakePlayer();
    CInventory* bag = player->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    player->PickUpProp(MakeItem(ITEM_WEAPON), false);
    player->PickUpProp(MakeItem(ITEM_WEAPON), false);
    std::vector<int32_t> bare = Attrs(*player);
    // The references keep both items alive and reachable while they move between the bag and the
    // equipment slot.
    CReference<CProp> first(bag->GetProp(0));
    CReference<CProp> second(bag->GetProp(1));

    CPlayerEventLog log(*player);
    EXPECT_TRUE(player->Equip(0, CPlayer::NO_PET));
    EXPECT_EQ(player->GetEquipment(0), first.GetPtr());
    EXPECT_EQ(bag->GetProp(0), nullptr);
    EXPECT_NE(Attrs(*player), bare);
    EXPECT_EQ(ItemEvents(log), std::vector<std::string>({ "5:3/0", "21" }));
    EXPECT_EQ(log.m_PropEvents[0].m_nPosition, CPropEquipment::WEARER_PLAYER);
    EXPECT_FALSE(player->Equip(first, nullptr)) << "already worn";

    log.m_Events.clear();
    EXPECT_TRUE(player->Equip(second, nullptr)); // swaps the two
    EXPECT_EQ(player->GetEquipment(0), second.GetPtr());
    EXPECT_FALSE(static_cast<CPropEquipment*>(first.GetPtr())->IsEquipped());
    EXPECT_EQ(first->GetInventory(), bag);
    // The swap reports the old item coming off before the new one goes on, and the summary follows
    // once for both.
    EXPECT_EQ(ItemEvents(log), std::vector<std::string>({ "5:4/0", "5:3/0", "21" }));

    log.m_Events.clear();
    EXPECT_TRUE(player->UnEquip(0, CPlayer::NO_PET));
    EXPECT_EQ(player->GetEquipment(0), nullptr);
    EXPECT_EQ(Attrs(*player), bare) << "taking off removes exactly what wearing added";
    EXPECT_EQ(ItemEvents(log), std::vector<std::string>({ "5:4/0", "21" }));
    EXPECT_FALSE(player->UnEquip(0, CPlayer::NO_PET));
}

TEST(PlayerEquip, ARefusedEquipChangesAndSendsNothing)
{
    auto player = MakePlayer();
    player->PickUpProp(MakeItem(ITEM_FOREIGN_HELM), false);
    CPlayerEventLog log(*player);
    // The helm belongs to another profession. A refusal has to come before anything is moved,
    // which is why no event at all is allowed.
    EXPECT_FALSE(player->Equip(0, CPlayer::NO_PET));
    EXPECT_EQ(player->GetEquipment(2), nullptr);
    EXPECT_TRUE(log.m_Events.empty());
    EXPECT_FALSE(player->Equip(player->GetInventory(PLAYER_INVENTORY_GOODS)->GetProp(0), nullptr));
}

// Putting on and taking off each still send their summary "21"; just the item events are missing.
// Whoever switches the mode on has to report the item changes in some other way.
TEST(PlayerEquip, OperationModeKeepsTheItemEventsBack)
{
    auto player = MakePlayer();
    player->PickUpProp(MakeItem(ITEM_WEAPON), false);
    player->SetPropOperationMode(true);
    CPlayerEventLog log(*player);
    EXPECT_TRUE(player->Equip(0, CPlayer::NO_PET));
    EXPECT_TRUE(player->UnEquip(0, CPlayer::NO_PET));
    EXPECT_EQ(ItemEvents(log), std::vector<std::string>({ "21", "21" }));
}

TEST(PlayerEquip, TakingOffIntoAFullBagIsRefused)
{
    auto player = MakePlayer();
    // One more than the bag holds: the 41st weapon is sold, and the bag is full before the equip.
    for (int i = 0; i < 41; ++i)
        player->PickUpProp(MakeItem(ITEM_WEAPON), false);
    ASSERT_TRUE(player->Equip(0, CPlayer::NO_PET));
    player->PickUpProp(MakeItem(ITEM_WEAPON), false); // fills the freed slot
    // There is no slot to take the weapon, so it stays on the player and is neither sold nor lost.
    EXPECT_FALSE(player->UnEquip(0, CPlayer::NO_PET));
    EXPECT_NE(player->GetEquipment(0), nullptr);
}

} // namespace

namespace {

TEST(PlayerEquip, APieceOfAnotherProfessionFitsAPetButNotThePlayer)
{
    auto player = MakePlayer();
    ASSERT_TRUE(player->PickUpProp(MakeItem(ITEM_PET), false));
    player->PickUpProp(MakeItem(ITEM_FOREIGN_HELM), false);
    EXPECT_FALSE(player->Equip(0, CPlayer::NO_PET));
    // The casts choose the version that takes a bag slot and a pet slot. Two plain zeros could
    // also be read as null pointers and would make the call ambiguous with the version that takes
    // an item and a pet.
    ASSERT_TRUE(player->Equip(uint16_t(0), uint16_t(0)));
    EXPECT_EQ(player->GetPet(0)->GetAllEquipments()[2]->GetID(), 0u + ITEM_FOREIGN_HELM);
    EXPECT_EQ(player->GetEquipment(2), nullptr);
}

} // namespace
