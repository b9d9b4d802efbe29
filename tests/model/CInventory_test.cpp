/*
 * These tests pin down the slot rules of an inventory: where an added item lands, what happens to
 * its former place, and how the row shrinks. Items are told apart by stack count, which Row turns
 * into letters, so a whole inventory compares as a short string. CheckBackReferences adds the
 * other half, that items and slots agree about each other. A plain inventory leaves holes where
 * items were, while a compacting one moves its last item into the hole and cuts the row.
 */
#include "model/CInventory.h"
#include "model/EPlayerInventory.h"
#include "model/ItemFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class InventoryTest : public CItemFixture
{
protected:
    // The id must belong to a loaded template, since the lookup result is used unchecked. The
    // returned reference keeps the item alive while no inventory holds it.
    CReference<CProp> Item(unsigned short id)
    {
        return CReference<CProp>(CPropTemplate::GetTemplateByID(id)->CreateProp());
    }

    // Slot contents as letters of the items' stack counts ("." for an empty slot).
    static std::string Row(const CInventory& inv)
    {
        std::string row;
        // A stack count of 0 gives A and 3 gives D; the string is as long as the row, so lost
        // slots show as well.
        for (const auto& slot : inv.GetAllProps())
            row += slot ? static_cast<char>('A' + slot->GetStackCount()) : '.';
        return row;
    }

    // Every item points back at its slot, and the count of items is the slots' own.
    static void CheckBackReferences(const CInventory& inv)
    {
        unsigned short items = 0;
        // The index has the same type as the size and still ends for the largest bag: at 65535 it
        // is no longer below the size, so it never wraps.
        for (unsigned short i = 0; i < inv.GetSize(); ++i) {
            if (CProp* p = inv.GetProp(i)) {
                EXPECT_EQ(p->GetInventory(), &inv);
                EXPECT_EQ(p->GetPosIndex(), i);
                ++items;
            }
        }
        EXPECT_EQ(inv.GetUseSize(), items);
    }

    // Items whose stack count names them: A = 0, B = 1, ...
    std::vector<CReference<CProp>> Lettered(int n)
    {
        // The caller's references outlive removal, so a test can still inspect an item its
        // inventory has let go.
        std::vector<CReference<CProp>> items;
        for (int i = 0; i < n; ++i) {
            items.push_back(Item(1));
            items.back()->SetStackCount(static_cast<unsigned int>(i));
        }
        return items;
    }
};

TEST_F(InventoryTest, AddTakesTheFirstEmptySlotAndNeverGrows)
{
    CInventory inv;
    inv.Extend(3);
    auto items = Lettered(4);
    // The cast picks the overload that takes a slot and reports success. The one taking a bool
    // searches for a slot itself and returns its index, and a plain int would convert equally well
    // to either.
    EXPECT_TRUE(inv.AddProp(items[0], static_cast<unsigned short>(1)));
    EXPECT_EQ(inv.AddProp(items[1], true), 0); // a test changes nothing
    EXPECT_EQ(Row(inv), ".A.");
    EXPECT_EQ(inv.AddProp(items[1], false), 0);
    EXPECT_EQ(inv.AddProp(items[2], false), 2);
    EXPECT_EQ(Row(inv), "BAC");
    EXPECT_EQ(inv.AddProp(items[3], false), CInventory::NO_SLOT);
    EXPECT_EQ(Row(inv), "BAC");
    // A refused item must not be left pointing at the inventory that turned it away.
    EXPECT_EQ(items[3]->GetInventory(), nullptr);
    EXPECT_EQ(inv.GetUseSize(), 3);
    CheckBackReferences(inv);
}

TEST_F(InventoryTest, AddToASlotNeedsAnEmptySlotInsideTheRow)
{
    CInventory inv;
    inv.Extend(2);
    auto items = Lettered(2);
    EXPECT_TRUE(inv.AddProp(items[0], static_cast<unsigned short>(1)));
    EXPECT_FALSE(inv.AddProp(items[1], static_cast<unsigned short>(1)));
    // Slot 2 is one past the end of a row of two; asking for it does not extend the row.
    EXPECT_FALSE(inv.AddProp(items[1], static_cast<unsigned short>(2)));
    EXPECT_EQ(Row(inv), ".A");
}

TEST_F(InventoryTest, AddingMovesAnItemOutOfItsOldInventory)
{
    CInventory from, to;
    from.Extend(2);
    to.Extend(2);
    auto items = Lettered(1);
    from.AddProp(items[0], false);
    EXPECT_EQ(to.AddProp(items[0], false), 0);
    EXPECT_EQ(Row(from), "..");
    EXPECT_EQ(Row(to), "A.");
    CheckBackReferences(to);
    // Within a plain inventory an item moves like any other.
    EXPECT_TRUE(to.AddProp(items[0], static_cast<unsigned short>(1)));
    EXPECT_EQ(Row(to), ".A");
    CheckBackReferences(to);
}

TEST_F(InventoryTest, AnItemAlreadyInACompactingInventoryKeepsItsPlace)
{
    // Taking B out first would move C into its slot and cut the row to two slots,
    // leaving the empty slot 3 chosen for it outside the row.
    CInventory goods;
    // Compacting is switched on before any item arrives, so the whole test runs under that rule.
    goods.SetAutoCompact(true);
    goods.Extend(4);
    auto items = Lettered(3);
    for (auto& p : items)
        goods.AddProp(p, false);
    // The answer is the slot the item already has, not the empty slot 3.
    EXPECT_EQ(goods.AddProp(items[1], false), 1);
    EXPECT_FALSE(goods.AddProp(items[1], static_cast<unsigned short>(3)));
    EXPECT_EQ(Row(goods), "ABC.");
    CheckBackReferences(goods);
}

TEST_F(InventoryTest, TheLastHolderKeepsAMovedItemAlive)
{
    CInventory from, to;
    from.Extend(1);
    to.Extend(1);
    CProp* raw = CPropTemplate::GetTemplateByID(1)->CreateProp(); // held by the inventories only
    from.AddProp(raw, false);
    // The new inventory has to take hold of the item before the old one lets go; otherwise the
    // last reference would vanish in between and the item would be destroyed.
    EXPECT_EQ(to.AddProp(raw, false), 0);
    EXPECT_EQ(to.GetProp(0), raw);
    EXPECT_EQ(raw->GetInventory(), &to);
}

TEST_F(InventoryTest, RemovingFromACompactingInventoryClosesTheGap)
{
    // In the first case A leaves slot 0 and C moves there from slot 3. The row is then cut at slot
    // 3, which leaves "CB." with the empty slot 2 still inside it.
    const struct
    {
        const char* name;
        const char* start; // letters placed, '.' empty
        int remove; // slot
        const char* after;
    } cases[] = {
        { "last item fills the hole, trailing empties go", "AB.C.", 0, "CB." },
        { "no later item: the row keeps its length", "AB", 1, "A." },
        { "the moved item's old slot and the empties after it go", "A.B.", 0, "B." },
    };
    for (const auto& c : cases) {
        CInventory inv;
        inv.SetAutoCompact(true);
        inv.Extend(static_cast<unsigned short>(std::string(c.start).size()));
        // These references keep the removed item alive, so the raw pointer to it can still be read
        // after DeleteProp.
        std::vector<CReference<CProp>> held;
        for (unsigned short i = 0; c.start[i]; ++i) {
            if (c.start[i] == '.')
                continue;
            held.push_back(Item(1));
            held.back()->SetStackCount(static_cast<unsigned int>(c.start[i] - 'A'));
            inv.AddProp(held.back(), i);
        }
        CProp* gone = inv.GetProp(static_cast<unsigned short>(c.remove));
        EXPECT_TRUE(inv.DeleteProp(gone)) << c.name;
        EXPECT_EQ(gone->GetInventory(), nullptr) << c.name;
        EXPECT_EQ(gone->GetPosIndex(), -1) << c.name;
        EXPECT_EQ(Row(inv), c.after) << c.name;
        CheckBackReferences(inv);
    }
}

TEST_F(InventoryTest, RemovingSomethingNotThereFails)
{
    CInventory inv, other;
    inv.Extend(2);
    other.Extend(2);
    auto items = Lettered(2);
    EXPECT_FALSE(inv.DeleteProp(items[0])); // position -1
    other.AddProp(items[1], false);
    // The item's position is 0, but in the other inventory. Removal must compare the slot's
    // content with the item, not trust the position alone.
    EXPECT_FALSE(inv.DeleteProp(items[1])); // slot 0 here holds nothing
    EXPECT_FALSE(inv.DeleteProp(nullptr));
    EXPECT_EQ(Row(other), "B.");
}

TEST_F(InventoryTest, ShrinkingDropsItemsAndTheirBackReferences)
{
    CInventory inv;
    inv.Extend(3);
    auto items = Lettered(3);
    for (auto& p : items)
        inv.AddProp(p, false);
    // Extend sets the size in both directions: going from 3 to 1 releases the items in slots 1 and
    // 2.
    inv.Extend(1);
    EXPECT_EQ(Row(inv), "A");
    EXPECT_EQ(items[2]->GetInventory(), nullptr);
    EXPECT_EQ(items[2]->GetPosIndex(), -1);
    EXPECT_FALSE(items[2]->IsValid());
    EXPECT_EQ(inv.GetProp(2), nullptr);
}

// Walks for the items stop once they have met them all: the count must follow every
// way an item comes and goes, up to the last slot of the largest bag.
TEST_F(InventoryTest, TheItemCountFollowsEveryChangeOfTheLargestBag)
{
    CInventory inv, other;
    // This is the largest size an unsigned short can hold, which makes 65534 the last slot.
    inv.Extend(65535);
    other.Extend(2);
    auto items = Lettered(4);
    EXPECT_TRUE(inv.AddProp(items[0], static_cast<unsigned short>(65534)));
    EXPECT_TRUE(inv.AddProp(items[1], static_cast<unsigned short>(0)));
    EXPECT_EQ(inv.AddProp(items[2], false), 1);
    EXPECT_FALSE(inv.AddProp(items[3], static_cast<unsigned short>(65534))); // taken: counts nothing
    CheckBackReferences(inv);
    // The item goes from slot 0 to 40000 and the count must stay at 3; counting only the arrival
    // would make it 4.
    EXPECT_TRUE(inv.AddProp(items[1], static_cast<unsigned short>(40000))); // a move within the bag
    CheckBackReferences(inv);
    EXPECT_EQ(other.AddProp(items[2], false), 0); // a move out of it
    CheckBackReferences(inv);
    CheckBackReferences(other);
    // What remains is the item in slot 65534 and the one in slot 40000.
    EXPECT_EQ(inv.GetUseSize(), 2);

    inv.Extend(65534); // the item in the last slot is released, the others stay
    EXPECT_EQ(items[0]->GetInventory(), nullptr);
    CheckBackReferences(inv);
    EXPECT_EQ(inv.GetUseSize(), 1);
    EXPECT_TRUE(inv.DeleteProp(items[1]));
    CheckBackReferences(inv);
    // After the cut 65533 is the last slot, and the item released by the cut can be added again.
    EXPECT_TRUE(inv.AddProp(items[0], static_cast<unsigned short>(65533)));
    {
        // The inner scope destroys this bag with an item in its last slot. The item lives on
        // through the vector, so its back reference must have been cleared.
        CInventory gone;
        gone.Extend(65535);
        EXPECT_TRUE(gone.AddProp(items[3], static_cast<unsigned short>(65534)));
    }
    EXPECT_EQ(items[3]->GetInventory(), nullptr);
    EXPECT_EQ(items[3]->GetPosIndex(), -1);
    CheckBackReferences(inv);
}

TEST_F(InventoryTest, PlayerBagsHoldTheirSizes)
{
    const struct
    {
        const char* name;
        EPlayerInventory id;
        unsigned short size;
        unsigned short item;
    } cases[] = {
        { "equipment bag", PLAYER_INVENTORY_EQUIPMENT, 40, 30 },
        { "pet bag", PLAYER_INVENTORY_PET, 10, 50 },
    };
    for (const auto& c : cases) {
        CInventory inv;
        inv.SetID(c.id);
        inv.Extend(c.size);
        std::vector<CReference<CProp>> held;
        for (unsigned short i = 0; i < c.size; ++i) {
            held.push_back(Item(c.item));
            // Filling must go strictly in slot order, because the checks below rely on the last
            // item sitting in the last slot.
            ASSERT_EQ(inv.AddProp(held.back(), false), i) << c.name;
        }
        CReference<CProp> extra = Item(c.item);
        EXPECT_EQ(inv.AddProp(extra, false), CInventory::NO_SLOT) << c.name;
        EXPECT_EQ(inv.GetUseSize(), c.size) << c.name;
        // The item's id is derived from where it lies: the bag's own id and the slot, so 39 for
        // the equipment bag and 9 for the pet bag.
        SPropID last = held.back()->GetPropID();
        EXPECT_EQ(last.Container, c.id) << c.name;
        EXPECT_EQ(last.Position, c.size - 1) << c.name;
        // A free slot in the middle is the next one taken.
        inv.DeleteProp(held[7]);
        EXPECT_EQ(inv.AddProp(extra, false), 7) << c.name;
    }
}

TEST_F(InventoryTest, GoodsBagStaysWithoutHolesAsItemsLeave)
{
    CInventory goods;
    goods.SetID(PLAYER_INVENTORY_GOODS);
    goods.SetAutoCompact(true);
    goods.Extend(5);
    auto items = Lettered(5);
    for (auto& p : items)
        goods.AddProp(p, false);
    // Removing B moves E into slot 1 and gives AECD; removing A then moves D into slot 0 and gives
    // DEC. The order of the items is not kept.
    goods.DeleteProp(items[1]);
    goods.DeleteProp(items[0]);
    EXPECT_EQ(Row(goods), "DEC");
    CheckBackReferences(goods);
}

} // namespace
