// Putting items into the player's bags and taking them out, wearing and taking
// off equipment, summoning pets, and the skill pages.
#include "model/CPlayer.h"

#include "battle/CPetCharacter.h"
#include "battle/CPlayerCharacter.h"
#include "battle/CSkill.h"
#include "data/CDictionary.h"
#include "engine/CLogger.h"
#include "model/CPropOperationScope.h"
#include "model/CPropTemplateDummy.h"
#include "model/IGameHost.h"
#include "model/SPropChangeEvent.h"

#include <algorithm>

namespace {

// The type test has to come before the static_cast, which checks nothing itself. Null stays null,
// so callers can pass a slot lookup straight in.
CPropEquipment* AsEquipment(CProp* prop)
{
    return prop != nullptr && prop->IsEquip() ? static_cast<CPropEquipment*>(prop) : nullptr;
}

// Bounds the index into m_bAutoSell: qualities 0 to 4 can be auto-sold, and higher ones skip the
// setting.
constexpr unsigned char AUTO_SELL_QUALITIES = 5;
constexpr uint8_t FAST_BATTLE_DROP = 6;
constexpr unsigned short EQUIPMENT_INVENTORY_LIMIT = 200;

// A refusal reason is a dictionary id; one the dictionary lacks must still refuse.
uint32_t ReasonID(const char* key)
{
    // CanEquip uses 0 for "allowed", so a missing entry or an entry with id 0 is turned into
    // UINT32_MAX, which callers still read as a refusal.
    const SDictionaryItem* item = CDictionary::Inst().GetItemByKey(key);
    return item != nullptr && item->ID != 0 ? item->ID : UINT32_MAX;
}

} // namespace

// True means the item was accepted, false that it did not end up in a bag, which includes items
// turned into money on the way. With test set, nothing is placed, paid or fired. The type decides
// the path: effects on pickup, single items placed as they are, or stacks spread over slots.
bool CPlayer::PickUpProp(CProp* prop, bool test)
{
    if (prop == nullptr)
        return false;
    // A new item arrives with reference count 0. This reference keeps it alive through the events
    // and the log line below, and frees it at return if no bag has taken it, as happens with
    // stackable items, whose units go into other objects.
    CReference<CProp> hold(prop);
    unsigned int type = prop->GetType();
    // Types from the drop group upward never enter a bag. Drop groups and treasure chests hand
    // over to their template's OnPickUp; the remaining ones are accepted with no effect.
    if (type >= PROP_TYPE_DROP_GROUP) {
        if (!test && (type == PROP_TYPE_DROP_GROUP || type == PROP_TYPE_TREASURE_CHEST))
            static_cast<CPropTemplateDummy*>(prop->GetTemplate())->OnPickUp(this, prop);
        return true;
    }
    unsigned char quality = prop->GetQuality();
    // Applies only to equipment from a scene drop. The quality bound must stay ahead of the array
    // access. The result is false although the player is paid, since the item itself is not kept.
    if (m_bSceneDrop && prop->IsEquip() && quality < AUTO_SELL_QUALITIES
        && m_PlayerSetting.m_bAutoSell[quality]) {
        if (!test)
            ModifyMoney(static_cast<int>(prop->GetPrice()));
        return false;
    }
    unsigned char target = prop->GetPlayerInventoryID();
    CInventory& inv = m_Inventories[target];
    unsigned int maxStack = prop->GetTemplate()->GetMaxStackCount();
    // Items that do not stack are placed as the very object passed in, so anything set on it
    // before pickup is kept.
    if (maxStack <= 1) {
        // The goods bag passes the test without a look at its slots, because the real run extends
        // it when it is full. The other bags must have room now.
        if (test)
            return target == PLAYER_INVENTORY_GOODS || inv.AddProp(prop, true) != CInventory::NO_SLOT;
        if (inv.AddProp(prop, false) == CInventory::NO_SLOT) {
            // A full equipment or pet bag does not grow: the item is paid out at its price and
            // false is returned.
            if (target != PLAYER_INVENTORY_GOODS) {
                ModifyMoney(static_cast<int>(prop->GetPrice()));
                return false;
            }
            // Ten slots are added at once, so a full bag of 40 becomes 50. The sum is capped at
            // NO_SLOT before the cast, and the item is then tried a second time.
            inv.Extend(static_cast<unsigned short>(
                std::min<unsigned int>(inv.GetSize() + 10u, CInventory::NO_SLOT)));
            if (inv.AddProp(prop, false) == CInventory::NO_SLOT)
                return false;
        }
        // A picked-up pet takes the player's level. That happens before OnPickedUp and the event,
        // so both see the final level.
        if (type == PROP_TYPE_PET) {
            auto* pet = static_cast<CPropPet*>(prop);
            pet->SetLevel(m_nLevel);
            pet->OnPickedUp();
        }
        FireProp(prop, PROP_CHANGE_PLACED, PROP_SOURCE_PICKED_UP);
    } else {
        uint32_t remaining = prop->GetStackCount();
        if (remaining == 0)
            return false;
        if (test)
            return true;
        // One pass in slot order fills empty slots and unfinished stacks of the same id as it
        // meets them. With a limit of 99, 20 units meeting a stack of 90 put 9 there and carry 11
        // on to the next usable slot.
        for (unsigned int i = 0; remaining > 0; ++i) {
            if (i >= inv.GetSize()) {
                // The goods bag grows one slot at a time; the others are full.
                if (target != PLAYER_INVENTORY_GOODS || inv.GetSize() >= CInventory::NO_SLOT - 1)
                    return false;
                inv.Extend(static_cast<unsigned short>(inv.GetSize() + 1));
            }
            CProp* slot = inv.GetProp(static_cast<unsigned short>(i));
            if (slot != nullptr && slot->GetID() != prop->GetID())
                continue;
            uint32_t held = slot != nullptr ? slot->GetStackCount() : 0;
            // A full stack is skipped. This also keeps maxStack - held from wrapping around below
            // zero in unsigned arithmetic.
            if (held >= maxStack)
                continue;
            uint32_t take = std::min(maxStack - held, remaining);
            remaining -= take;
            bool existed = slot != nullptr;
            if (!existed) {
                // Each empty slot needs its own object from the template. It starts at 0 and gets
                // its count after it has been placed, where held is 0 and the sum is just the
                // units taken.
                slot = prop->GetTemplate()->CreateProp();
                slot->SetStackCount(0);
                if (!inv.AddProp(slot, static_cast<unsigned short>(i))) {
                    CReference<CProp> drop(slot); // frees the unplaced item
                    return false;
                }
            }
            slot->SetStackCount(held + take);
            // Fired after the count is set, so a listener reads the new total. The change kind
            // tells a new stack from a grown one.
            FireProp(slot, existed ? PROP_CHANGE_CHANGED : PROP_CHANGE_PLACED, PROP_SOURCE_PICKED_UP);
        }
    }
    // Fast battles write no pickup line. Other scene drops go to the battle log, and pickups
    // outside a scene to the notice channel.
    if (!(m_bSceneDrop && m_nSceneDropType == FAST_BATTLE_DROP)) {
        IGameHost::Get().Log(m_bSceneDrop ? CHANNEL_BATTLE_LOG : CHANNEL_NOTICE)
            << CDictionary::Inst().GetValueByKey("battle_get_prop") << prop->GetPropNameWithQualityColor()
            << '\n';
    }
    // Only drop types 0 and FAST_BATTLE_DROP feed the battle statistics. Auto-sold items returned
    // earlier and are not counted. A stack counts as one, whatever its size.
    if (m_bSceneDrop && (m_nSceneDropType == 0 || m_nSceneDropType == FAST_BATTLE_DROP)) {
        if (prop->IsEquip()) {
            ++m_BattleStat.m_nEquipmentCount;
            // Guards the per-quality array; a higher quality still counts in the equipment total.
            if (quality < 6)
                ++m_BattleStat.m_nEquipmentByQuality[quality];
        } else {
            ++m_BattleStat.m_nOtherCount;
        }
    }
    return true;
}

// Removes the whole stack in the slot. With test set it only answers whether the slot holds
// something.
bool CPlayer::DestroyProp(unsigned char inventory, uint16_t slot, bool test)
{
    if (inventory >= PLAYER_INVENTORY_COUNT)
        return false;
    CInventory& inv = m_Inventories[inventory];
    CReference<CProp> item(inv.GetProp(slot));
    if (!item)
        return false;
    if (test)
        return true;
    // Held across the delete so the event never carries a freed item.
    inv.DeleteProp(item);
    FireProp(item, PROP_CHANGE_REMOVED, PROP_SOURCE_DESTROYED);
    return true;
}

bool CPlayer::SellProp(unsigned char inventory, uint16_t slot)
{
    if (inventory >= PLAYER_INVENTORY_COUNT)
        return false;
    CProp* item = m_Inventories[inventory].GetProp(slot);
    if (item == nullptr)
        return false;
    // The price is read first because the item may be freed once it has left the bag. It covers
    // the whole stack, as GetPrice multiplies by the count.
    unsigned int price = item->GetPrice();
    if (!DestroyProp(inventory, slot, false))
        return false;
    ModifyMoney(static_cast<int>(price));
    return true;
}

// Sells every item of exactly this quality in the equipment bag. Each removal fires its own event,
// but the money arrives in one sum at the end.
void CPlayer::BatchSellProp(unsigned char quality)
{
    CInventory& inv = m_Inventories[PLAYER_INVENTORY_EQUIPMENT];
    int64_t sum = 0;
    for (unsigned short i = 0; i < inv.GetSize(); ++i) {
        CProp* item = inv.GetProp(i);
        if (item == nullptr || item->GetQuality() != quality)
            continue;
        sum += item->GetPrice();
        DestroyProp(PLAYER_INVENTORY_EQUIPMENT, i, false);
    }
    // The sum is kept in 64 bits and clamped here, so a large sale cannot turn negative in the int
    // that ModifyMoney is given.
    ModifyMoney(static_cast<int>(std::min<int64_t>(sum, INT32_MAX)));
}

// Takes up to count units across the stacks in slot order and returns how many it got. It does not
// check beforehand that enough exist, so a caller that needs the full amount must ask GetPropCount
// first, as CProp::Compose does. Taking 10 from stacks of 6 and 8 deletes the first and leaves 4
// in the second.
uint16_t CPlayer::ConsumeProp(unsigned char inventory, uint16_t templateID, uint32_t count, bool test)
{
    if (inventory >= PLAYER_INVENTORY_COUNT)
        return 0;
    CInventory& inv = m_Inventories[inventory];
    uint32_t remaining = count;
    // The bound is re-read: a deletion in the goods bag moves its last item into
    // the freed slot and shortens the row, and that moved item is not visited.
    for (unsigned short i = 0; i < inv.GetSize() && remaining > 0; ++i) {
        // The reference keeps a used-up stack alive after DeleteProp, so the removal event can
        // still carry it.
        CReference<CProp> item(inv.GetProp(i));
        if (!item || item->GetID() != templateID)
            continue;
        uint32_t take = std::min(remaining, item->GetStackCount());
        // A test run skips the changes but still lowers remaining, which is what lets GetPropCount
        // use this walk for counting.
        if (!test) {
            if (take == item->GetStackCount()) {
                inv.DeleteProp(item);
                FireProp(item, PROP_CHANGE_REMOVED, PROP_SOURCE_CONSUMED);
            } else {
                item->SetStackCount(item->GetStackCount() - take);
                FireProp(item, PROP_CHANGE_CHANGED, PROP_SOURCE_CONSUMED);
            }
        }
        remaining -= take;
    }
    return static_cast<uint16_t>(count - remaining);
}

uint16_t CPlayer::GetPropCount(unsigned char inventory, uint16_t templateID)
{
    // Asks for the largest possible count in test mode, so the walk does not stop early and the
    // result is the sum of all stacks with this id.
    return ConsumeProp(inventory, templateID, 0xffffffffu, true);
}

// Ten more slots cost 100 diamonds. Both the diamonds and the size limit are tested before
// anything is charged, so a refusal costs nothing.
bool CPlayer::ExtendEquipmentInventory()
{
    CInventory& inv = m_Inventories[PLAYER_INVENTORY_EQUIPMENT];
    if (m_nDiamond <= 99 || inv.GetSize() >= EQUIPMENT_INVENTORY_LIMIT)
        return false;
    CPropOperationScope mode(*this);
    ModifyDiamond(-100);
    inv.Extend(static_cast<unsigned short>(inv.GetSize() + 10));
    return true;
}

// Returns 0 when the item may be worn, otherwise a nonzero reason id. No item at all is answered
// with the level reason.
uint32_t CPlayer::CanEquip(CPropEquipment* item, bool forPet) const
{
    if (item == nullptr)
        return ReasonID("level_not_enough");
    // Items up to five levels above the player are allowed: at level 20 an item of level 25 passes
    // and one of level 26 does not. For a pet the player's level counts too.
    if (item->GetLevel() > m_nLevel + 5)
        return ReasonID("level_not_enough");
    // Work 0 on an item means that any work can wear it. Pets skip the work test.
    if (!forPet && item->GetWork() != 0 && item->GetWork() != m_nWorkID)
        return ReasonID("equip_error_work");
    return 0;
}

// Gathers what Equip and UnEquip need, so that both can treat player and pet alike. A null pet
// means the player, while an item that is not a pet is refused rather than taken for the player.
// Slots points at the wearer's live array, so writing through it changes what is worn.
bool CPlayer::GetWearer(CProp* pet, SWearer& out)
{
    if (pet != nullptr && pet->GetType() != PROP_TYPE_PET)
        return false;
    out.Pet = static_cast<CPropPet*>(pet);
    if (out.Pet != nullptr) {
        out.Character = out.Pet->GetCharacter();
        out.Slots = out.Pet->GetAllEquipments();
        out.Position = out.Pet->GetWearerIndex();
    } else {
        out.Character = m_pCharacter;
        out.Slots = m_pEquipments;
        out.Position = CPropEquipment::WEARER_PLAYER;
    }
    return out.Character != nullptr;
}

CPropEquipment* CPlayer::GetEquipTarget(CProp* item, CProp* pet, unsigned int& slot, SWearer& w)
{
    if (item == nullptr || !item->IsEquip())
        return nullptr;
    // Equipment types follow one another from PROP_TYPE_WEAPON, so the distance to it is the slot
    // index and a weapon gets 0. The subtraction is unsigned: a type below the weapon would wrap
    // to a huge number and fail the bound below.
    slot = item->GetType() - static_cast<unsigned int>(PROP_TYPE_WEAPON);
    if (slot >= EQUIP_SLOT_COUNT)
        return nullptr;
    if (!GetWearer(pet, w))
        return nullptr;
    return static_cast<CPropEquipment*>(item);
}

// Swaps the item into its slot and sends the one worn before back to the bag. Every check stands
// before the first change, so a refusal leaves wearer and bag as they were.
bool CPlayer::Equip(CProp* item, CProp* pet)
{
    unsigned int slot = 0;
    SWearer w;
    CPropEquipment* equip = GetEquipTarget(item, pet, slot, w);
    if (equip == nullptr)
        return false;
    // Held because overwriting the slot below drops the slot's own reference, and the old item is
    // still needed for TakeOff, the bag and the event.
    CReference<CPropEquipment> old = w.Slots[slot];
    if (old.GetPtr() == equip)
        return false;
    uint32_t reason = CanEquip(equip, w.Pet != nullptr);
    if (reason != 0) {
        // Only the server answers a refused request; the client just notes it.
        CLogger::Inst().Print("equip refused: reason %u", reason);
        return false;
    }
    // Held: the pet while its slots change, the item while it leaves the bag.
    CReference<CPropPet> holdPet(w.Pet);
    CReference<CPropEquipment> hold(equip);
    // Brackets the attribute changes, for the player only. The matching LockAttr(false) stands at
    // the end, so a new early return between the two would leave the lock set.
    if (w.Pet == nullptr)
        LockAttr(true);
    w.Slots[slot] = equip;
    equip->PutOn(w.Character);
    // The new item leaves the bag before the old one is added, so a swap works even with a full
    // bag: the old item can take the slot just freed.
    m_Inventories[PLAYER_INVENTORY_EQUIPMENT].DeleteProp(equip);
    equip->OnEquipped(w.Position);
    if (old) {
        old->TakeOff(w.Character);
        m_Inventories[PLAYER_INVENTORY_EQUIPMENT].AddProp(old, false);
        old->OnUnEquipped();
        if (!m_bPropOperationMode)
            FireProp(old, PROP_CHANGE_TAKEN_OFF, PROP_SOURCE_OTHER, w.Position);
    }
    // The events come after slots and bag have both been updated, so a listener sees the finished
    // swap.
    if (!m_bPropOperationMode)
        FireProp(equip, PROP_CHANGE_PUT_ON, PROP_SOURCE_OTHER, w.Position);
    if (w.Pet != nullptr)
        FireProp(w.Pet, PROP_CHANGE_CHANGED, PROP_SOURCE_OTHER);
    else
        LockAttr(false);
    return true;
}

bool CPlayer::Equip(uint16_t bagSlot, uint16_t petSlot)
{
    // A pet slot without a pet selects the player, because GetPet then gives null and GetWearer
    // reads null as the player.
    return Equip(m_Inventories[PLAYER_INVENTORY_EQUIPMENT].GetProp(bagSlot), GetPet(petSlot));
}

bool CPlayer::UnEquip(CProp* item, CProp* pet)
{
    unsigned int slot = 0;
    SWearer w;
    CPropEquipment* equip = GetEquipTarget(item, pet, slot, w);
    if (equip == nullptr)
        return false;
    // The item must be the very object in the slot; another item of the same type is refused.
    if (w.Slots[slot].GetPtr() != equip)
        return false;
    CReference<CPropPet> holdPet(w.Pet);
    CReference<CPropEquipment> hold(equip);
    // Adding to the bag comes first because it is the one step that can fail. With a full bag the
    // item stays worn and no attribute has changed.
    if (m_Inventories[PLAYER_INVENTORY_EQUIPMENT].AddProp(equip, false) == CInventory::NO_SLOT)
        return false;
    if (w.Pet == nullptr)
        LockAttr(true);
    equip->TakeOff(w.Character);
    w.Slots[slot] = nullptr;
    equip->OnUnEquipped();
    if (!m_bPropOperationMode) {
        FireProp(equip, PROP_CHANGE_TAKEN_OFF, PROP_SOURCE_OTHER, w.Position);
        if (w.Pet != nullptr)
            FireProp(w.Pet, PROP_CHANGE_CHANGED, PROP_SOURCE_OTHER);
    }
    if (w.Pet == nullptr)
        LockAttr(false);
    return true;
}

// The slot index comes from the caller and is checked before it indexes either array. An empty
// slot gives a null item, which the other overload refuses.
bool CPlayer::UnEquip(unsigned char equipSlot, uint16_t petSlot)
{
    if (equipSlot >= EQUIP_SLOT_COUNT)
        return false;
    CPropPet* pet = GetPet(petSlot);
    CProp* item
        = pet != nullptr ? pet->GetAllEquipments()[equipSlot].GetPtr() : m_pEquipments[equipSlot].GetPtr();
    return UnEquip(item, pet);
}

// The reverse of CProp::GetPropID. Place 0 means a bag: Container is the bag and Position the
// slot. Otherwise the item is worn: Container is the equipment slot and Position the wearer's slot
// in the pet bag, where no pet means the player. Place 1, Container 0, Position 3 is the weapon of
// the pet in slot 3.
CProp* CPlayer::GetPropByPropID(const SPropID& id) const
{
    if (id.Place != 0) {
        if (id.Container >= EQUIP_SLOT_COUNT)
            return nullptr;
        CPropPet* pet = GetPet(id.Position);
        return pet != nullptr ? pet->GetAllEquipments()[id.Container].GetPtr()
                              : m_pEquipments[id.Container].GetPtr();
    }
    if (id.Container >= PLAYER_INVENTORY_COUNT)
        return nullptr;
    return m_Inventories[id.Container].GetProp(id.Position);
}

CPropPet* CPlayer::GetPet(uint16_t petSlot) const
{
    CProp* prop = m_Inventories[PLAYER_INVENTORY_PET].GetProp(petSlot);
    return prop != nullptr && prop->GetType() == PROP_TYPE_PET ? static_cast<CPropPet*>(prop) : nullptr;
}

bool CPlayer::SummonPet(CProp* pet)
{
    if (pet == nullptr || pet->GetType() != PROP_TYPE_PET || m_pCurPet.GetPtr() == pet)
        return false;
    // Held: unsummoning the other pet fires events whose triggers may drop it.
    CReference<CPropPet> hold(static_cast<CPropPet*>(pet));
    // The former pet goes first, so its removal event fires before the new pet's and at most one
    // pet is out at a time.
    if (m_pCurPet)
        UnSummonPet();
    // Set before OnSummoned, so code run from there already gets the new pet's character from
    // GetPetCharacter.
    m_pCurPet = hold;
    hold->OnSummoned(this);
    FireProp(hold, PROP_CHANGE_PUT_ON, PROP_SOURCE_OTHER);
    return true;
}

bool CPlayer::SummonPet(uint16_t petSlot)
{
    return SummonPet(GetPet(petSlot));
}

CPetCharacter* CPlayer::GetPetCharacter() const
{
    return m_pCurPet ? m_pCurPet->GetCharacter() : nullptr;
}

bool CPlayer::UnSummonPet()
{
    if (!m_pCurPet)
        return false;
    // The local reference keeps the pet alive after m_pCurPet is cleared. OnUnSummoned runs while
    // the pet is still the current one; the event fires when it no longer is.
    CReference<CPropPet> pet = m_pCurPet;
    pet->OnUnSummoned(this);
    m_pCurPet = nullptr;
    FireProp(pet, PROP_CHANGE_TAKEN_OFF, PROP_SOURCE_OTHER);
    return true;
}

// Slot 0 is open from the start. The needed levels rise from slot to slot, so the count also marks
// the usable slots as those below it. Level 30 meets 10 and 25 but not 40, which gives 3.
unsigned char CPlayer::GetMaxSelectSkillCount() const
{
    unsigned char count = 1;
    for (unsigned char slot = 1; slot < PAGE_SLOTS; ++slot)
        if (m_nLevel >= GetSelectSkillNeedLevel(slot))
            ++count;
    return count;
}

uint16_t CPlayer::GetSelectSkillNeedLevel(unsigned char slot)
{
    static const uint16_t levels[PAGE_SLOTS] = { 0, 10, 25, 40 };
    return slot < PAGE_SLOTS ? levels[slot] : 0xffff;
}

// The caller's array must hold one entry per usable slot, at most PAGE_SLOTS. The page is cleared
// first, so any slot not filled below ends up empty. The page stores pointers to the skills in
// m_vecSkills, not copies.
void CPlayer::SelectSkill(unsigned char page, const unsigned char* indexes)
{
    if (page >= SKILL_PAGES || indexes == nullptr)
        return;
    CSkill** slots = m_pSkillPages[page];
    std::fill(slots, slots + PAGE_SLOTS, nullptr);
    unsigned char usable = GetMaxSelectSkillCount();
    for (unsigned char i = 0; i < usable; ++i) {
        // An index past the skill list leaves the slot empty, which lets a caller have gaps on a
        // page.
        if (indexes[i] >= m_vecSkills.size())
            continue;
        CSkill* skill = m_vecSkills[indexes[i]];
        if (m_nLevel >= skill->GetLevelRequirement())
            slots[i] = skill;
    }
    Trigger(PLAYER_EVENT_SKILL_PAGES, this);
}

// Compares pointers, so only a skill object from m_vecSkills is found and not a clone made for
// battle.
bool CPlayer::IsUsingSkill(CSkill* skill, unsigned char page) const
{
    if (page >= SKILL_PAGES || skill == nullptr)
        return false;
    const CSkill* const* slots = m_pSkillPages[page];
    return std::find(slots, slots + PAGE_SLOTS, skill) != slots + PAGE_SLOTS;
}

CPropEquipment* CPlayer::GetEquipmentByPropID(const SPropID& id) const
{
    return AsEquipment(GetPropByPropID(id));
}

CPropEquipment* CPlayer::GetBagEquipment(uint16_t position)
{
    return AsEquipment(m_Inventories[PLAYER_INVENTORY_EQUIPMENT].GetProp(position));
}
