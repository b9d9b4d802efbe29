/*
 * Checks single items: the byte records they are read from and written to, the address that tells
 * where an item lies, and what a new item starts with. Records built by the helpers go through
 * CreatePropFromBuf, which reads the template id first and lets it decide how much follows; the
 * result code and the bytes left show where reading stopped. Pack turns the item back into bytes,
 * so a round trip can be compared exactly. A pet's record contains equipment records, so an error
 * in one slot affects the whole pet.
 */
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "battle/CSkill.h"
#include "model/CInventory.h"
#include "model/CPropEquipment.h"
#include "model/CPropPet.h"
#include "model/ItemFixture.h"
#include "support/PropRecordBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

const uint16_t NO_GEMS[5] = {};
const uint16_t TWO_GEMS[5] = { 20, 21, 0, 0, 0 };

std::string Pack(const CProp& prop)
{
    CBufFile out;
    prop.Pack(out);
    // The length is passed along because records contain zero bytes, at which a C string would
    // end.
    return std::string(out.GetBuffer(), out.GetBufLen());
}

// An exact-sized heap copy, so that a read past the end trips the sanitizer.
struct SExactBytes
{
    explicit SExactBytes(const std::string& s)
        : Data(new char[s.size() + 1])
        , Reader(Data.get(), static_cast<unsigned int>(s.size()))
    {
        std::memcpy(Data.get(), s.data(), s.size());
    }
    // Data has to stay declared before Reader: members are initialised in the order of their
    // declaration, and Reader takes its pointer from Data.
    std::unique_ptr<char[]> Data;
    CBufReader Reader;
};

// A record of pet 50 with the given bytes in slot 0 and the other nine slots empty.
std::string PetWith(const std::string& slot0)
{
    std::string slots[10];
    slots[0] = slot0;
    return PetRecord(50, slots);
}

class PropRecordTest : public CItemFixture
{
};

TEST_F(PropRecordTest, ReadBackWritesTheSameBytes)
{
    std::string slots[10];
    slots[0] = EquipmentRecord(30, 3, 1, TWO_GEMS);
    // Slots are numbered by type minus 4, so the necklace of type 7 belongs in slot 3.
    slots[3] = EquipmentRecord(40, 0, 0, NO_GEMS);
    const struct
    {
        const char* name;
        std::string bytes;
        // The expected size guards the helpers themselves. An empty slot is a 2-byte id of 0,
        // which a 60-byte piece replaces, so each piece adds 58: two of them make 67 + 116 = 183.
        size_t size;
    } cases[] = {
        { "material", CRecordBytes().Put<uint16_t>(1).Put<uint32_t>(77).Str(), 6 },
        { "equipment", EquipmentRecord(30, 3, 1, TWO_GEMS), 60 },
        { "equipment, odd special byte", EquipmentRecord(31, 0, 2, NO_GEMS), 60 },
        { "pet, no equipment", PetWith(""), 67 },
        { "pet, two pieces", PetRecord(50, slots), 67 + 2 * 58 },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.bytes.size(), c.size) << c.name;
        SExactBytes in(c.bytes);
        // Starts with a value other than the expected one, so the check fails if the reader does
        // not set it.
        EPropReadResult result = PROP_READ_NONE;
        CReference<CProp> prop(CProp::CreatePropFromBuf(in.Reader, &result));
        ASSERT_TRUE(prop) << c.name;
        EXPECT_EQ(result, PROP_READ_OK) << c.name;
        EXPECT_EQ(in.Reader.GetBytesLeft(), 0u) << c.name;
        // Comparing bytes also shows that the odd value 2 of the special byte is kept as read and
        // not turned into 0 or 1.
        EXPECT_EQ(Pack(*prop), c.bytes) << c.name;
    }
}

TEST_F(PropRecordTest, EveryCutShortRecordYieldsNothingAndStaysInItsBytes)
{
    const std::string records[] = {
        CRecordBytes().Put<uint16_t>(1).Put<uint32_t>(77).Str(),
        EquipmentRecord(30, 3, 1, TWO_GEMS),
        PetWith(EquipmentRecord(30, 0, 0, NO_GEMS)),
    };
    for (const std::string& full : records) {
        // Each shorter length is tried, from no bytes to one less than the full record; for the
        // 6-byte material these are 0 to 5.
        for (size_t len = 0; len < full.size(); ++len) {
            SExactBytes in(full.substr(0, len));
            EPropReadResult result = PROP_READ_OK;
            CProp* prop = CProp::CreatePropFromBuf(in.Reader, &result);
            EXPECT_EQ(prop, nullptr) << "length " << len << " of " << full.size();
            EXPECT_EQ(result, PROP_READ_TRUNCATED) << "length " << len << " of " << full.size();
            // The bytes used are the buffer length minus the bytes left, and must not exceed what
            // was supplied.
            EXPECT_LE(in.Reader.GetBufLen() - in.Reader.GetBytesLeft(), len);
        }
    }
}

TEST_F(PropRecordTest, TemplateIdDecidesHowFarTheReaderGoes)
{
    const struct
    {
        const char* name;
        std::string bytes;
        EPropReadResult result;
        // Reading stops right behind the 2-byte id when it names no item, and the 4 bytes that
        // follow stay unread. A lone byte is used up although it is too short for an id.
        unsigned int consumed;
    } cases[] = {
        { "one byte", std::string(1, '\x01'), PROP_READ_TRUNCATED, 1 },
        { "id 0 is no item, 2 bytes", CRecordBytes().Put<uint16_t>(0).Put<uint32_t>(5).Str(), PROP_READ_NONE,
            2 },
        { "unknown id stops behind it", CRecordBytes().Put<uint16_t>(999).Put<uint32_t>(5).Str(),
            PROP_READ_UNKNOWN_TEMPLATE, 2 },
        { "id in a gap", CRecordBytes().Put<uint16_t>(51).Put<uint32_t>(5).Str(), PROP_READ_UNKNOWN_TEMPLATE,
            2 },
        { "id past every template", CRecordBytes().Put<uint16_t>(65000).Put<uint32_t>(5).Str(),
            PROP_READ_UNKNOWN_TEMPLATE, 2 },
    };
    for (const auto& c : cases) {
        SExactBytes in(c.bytes);
        EPropReadResult result = PROP_READ_OK;
        EXPECT_EQ(CProp::CreatePropFromBuf(in.Reader, &result), nullptr) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(in.Reader.GetBufLen() - in.Reader.GetBytesLeft(), c.consumed) << c.name;
    }
}

TEST_F(PropRecordTest, ReadingOnAfterAnExhaustedBlockEnds)
{
    // A reader that goes on while records read OK or as empty ends at the block's
    // end: an exhausted reader reports a cut record, never another empty one.
    SExactBytes in(std::string(7, '\0'));
    int reads = 0;
    EPropReadResult result = PROP_READ_OK;
    while (result == PROP_READ_OK || result == PROP_READ_NONE) {
        CReference<CProp> prop(CProp::CreatePropFromBuf(in.Reader, &result));
        // The limit makes a reader that never reports the end fail the test instead of looping
        // forever.
        ASSERT_LT(++reads, 10);
    }
    EXPECT_EQ(result, PROP_READ_TRUNCATED);
    EXPECT_EQ(reads, 4); // three empty ids, then the lone byte
}

TEST_F(PropRecordTest, PetSlotsKeepOnlyEquipmentOfTheirOwnSlot)
{
    const struct
    {
        const char* name;
        std::string slot0;
        bool kept;
        // A known item that does not fit the slot is read to its end and dropped, so the pet still
        // loads. An unknown id gives no length to skip, so the slots after it cannot be located
        // and the whole record counts as cut short.
        EPropReadResult result;
    } cases[] = {
        { "weapon in the weapon slot", EquipmentRecord(30, 0, 0, NO_GEMS), true, PROP_READ_OK },
        { "necklace in the weapon slot is read past", EquipmentRecord(40, 0, 0, NO_GEMS), false,
            PROP_READ_OK },
        { "material in a slot is read past", CRecordBytes().Put<uint16_t>(2).Put<uint32_t>(3).Str(), false,
            PROP_READ_OK },
        { "unknown id in a slot stops", CRecordBytes().Put<uint16_t>(999).Str(), false, PROP_READ_TRUNCATED },
        { "a pet in a slot stops", PetWith(""), false, PROP_READ_TRUNCATED },
    };
    for (const auto& c : cases) {
        const std::string bytes = PetWith(c.slot0);
        SExactBytes in(bytes);
        EPropReadResult result = PROP_READ_NONE;
        CReference<CProp> prop(CProp::CreatePropFromBuf(in.Reader, &result));
        EXPECT_EQ(result, c.result) << c.name;
        // The checks below need a loaded pet, so the cases that stop early end here.
        if (c.result != PROP_READ_OK)
            continue;
        auto* pet = dynamic_cast<CPropPet*>(prop.GetPtr());
        ASSERT_NE(pet, nullptr) << c.name;
        EXPECT_EQ(static_cast<bool>(pet->GetAllEquipments()[0]), c.kept) << c.name;
        // Still in step: the aura ids after the slots read as written.
        EXPECT_EQ(pet->GetAuraID(0), 601) << c.name;
        EXPECT_EQ(pet->GetAuraID(3), 604) << c.name;
        EXPECT_EQ(pet->GetStar(), 3) << c.name;
        // A negative value has to survive the reading, so this field is signed.
        EXPECT_EQ(pet->GetFosterAttr(1), -2) << c.name;
    }
}

TEST_F(PropRecordTest, PetEquipmentIsWornByThePet)
{
    const std::string bytes = PetWith(EquipmentRecord(30, 0, 0, NO_GEMS));
    SExactBytes in(bytes);
    // The result argument may be left out.
    CReference<CProp> prop(CProp::CreatePropFromBuf(in.Reader));
    auto* pet = dynamic_cast<CPropPet*>(prop.GetPtr());
    ASSERT_NE(pet, nullptr);
    CPropEquipment* weapon = pet->GetAllEquipments()[0];
    ASSERT_NE(weapon, nullptr);
    EXPECT_TRUE(weapon->IsEquipped());
    EXPECT_EQ(weapon->GetEquipPetIndex(), 65535); // the pet lies in no inventory yet
    SPropID id = weapon->GetPropID();
    // Place 1 marks a worn item, and Container is then the equipment slot instead of an inventory
    // id.
    EXPECT_EQ(id.Place, 1);
    EXPECT_EQ(id.Container, 0);
}

TEST_F(PropRecordTest, AddressFollowsWhereTheItemIs)
{
    CReference<CProp> stone(CPropTemplate::GetTemplateByID(1)->CreateProp());
    CReference<CProp> blade(CPropTemplate::GetTemplateByID(30)->CreateProp());
    auto* equip = static_cast<CPropEquipment*>(blade.GetPtr());
    CInventory bag;
    bag.SetID(2);
    bag.Extend(5);
    // Adding no item is refused with NO_SLOT and must leave the bag usable for the next call.
    ASSERT_EQ(bag.AddProp(nullptr, true), CInventory::NO_SLOT);
    bag.AddProp(stone, static_cast<unsigned short>(3));

    const struct
    {
        const char* name;
        // The addresses are taken while the table is built, before the blade is put on below, so
        // the first row describes it lying nowhere.
        SPropID id;
        uint8_t place, container;
        uint16_t position;
        bool valid;
    } cases[] = {
        { "in no inventory", blade->GetPropID(), 0, 255, 65535, false },
        { "in bag 2 at 3", stone->GetPropID(), 0, 2, 3, true },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.id.Place, c.place) << c.name;
        EXPECT_EQ(c.id.Container, c.container) << c.name;
        EXPECT_EQ(c.id.Position, c.position) << c.name;
        EXPECT_EQ(c.id.Pad0 | c.id.Pad1, 0) << c.name;
    }
    EXPECT_FALSE(blade->IsValid());
    EXPECT_TRUE(stone->IsValid());

    // Wearing alone makes the address valid, although the blade lies in no inventory and its
    // position stays 65535.
    equip->OnEquipped(CPropEquipment::WEARER_PLAYER);
    SPropID worn = blade->GetPropID();
    EXPECT_EQ(worn.Place, 1);
    EXPECT_EQ(worn.Container, 0); // weapon: type 4 - 4
    EXPECT_EQ(worn.Position, 65535);
    EXPECT_TRUE(blade->IsValid());
    equip->OnUnEquipped();
    EXPECT_EQ(equip->GetEquipPetIndex(), 65535); // the wearer stays
    EXPECT_FALSE(blade->IsValid());
}

TEST_F(PropRecordTest, NewPetDrawsItsFourSkills)
{
    SRand::Inst()->m_State = 0;
    CReference<CProp> prop(CPropTemplate::GetTemplateByID(50)->CreateProp());
    auto* pet = static_cast<CPropPet*>(prop.GetPtr());
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(0, 4));
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(pet->GetSkill(i), nullptr) << i;
        EXPECT_NE(pet->GetSkill(i)->GetTemplate(), nullptr) << i;
        // The pet knows four skills from the start, but none of them is selected yet.
        EXPECT_EQ(pet->GetSelectedSkill(i), nullptr) << i;
    }
    EXPECT_EQ(pet->GetStar(), 0);
}

TEST_F(PropRecordTest, KindDecidesThePlayerInventoryAndPrice)
{
    CReference<CProp> stone(new CProp(CPropTemplate::GetTemplateByID(1), 4));
    CReference<CProp> blade(CPropTemplate::GetTemplateByID(30)->CreateProp());
    CReference<CProp> fox(CPropTemplate::GetTemplateByID(50)->CreateProp());
    EXPECT_EQ(stone->GetPlayerInventoryID(), 0);
    EXPECT_EQ(blade->GetPlayerInventoryID(), 1);
    EXPECT_EQ(fox->GetPlayerInventoryID(), 2);
    // The price is that of the whole stack: 4 stones at 10 each.
    EXPECT_EQ(stone->GetPrice(), 40u);
    EXPECT_NE(dynamic_cast<CPropPet*>(fox.GetPtr()), nullptr);
}

} // namespace
