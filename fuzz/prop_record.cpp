// Reads arbitrary bytes as a block of prop records, as the player data and the item
// messages carry them. Every read must stay inside the bytes, end on a bad record
// instead of looping, and every item read must write a record that reads back to
// the same bytes.
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "CommonFile/CReference.h"
#include "CommonFile/SRand.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/InputLog.h"
#include "model/CProp.h"
#include "model/CPropTemplate.h"
#include "model/CPropTemplateEquipment.h"
#include "model/CPropTemplatePet.h"
#include "model/EPropType.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Ids 1 (a stack), 2 to 11 (one equipment per slot), 12 (a pet).
void RegisterTemplates()
{
    static bool s_Done = false;
    if (s_Done)
        return;
    s_Done = true;
    auto* stone = new CPropTemplate();
    stone->SetBase(1, PROP_TYPE_MATERIAL, "Stone", "", "", 1, 99, 1);
    CPropTemplate::AddTemplate(stone);
    for (unsigned short i = 0; i < EQUIP_SLOT_COUNT; ++i) {
        auto* equip = new CPropTemplateEquipment();
        equip->SetBase(static_cast<unsigned short>(2 + i), static_cast<unsigned short>(PROP_TYPE_WEAPON + i),
            "Piece", "", "", 5, 0, 0);
        CPropTemplate::AddTemplate(equip);
    }
    auto* pet = new CPropTemplatePet();
    pet->SetBase(12, PROP_TYPE_PET, "Pet", "", "", 2, 0, 0);
    CPropTemplate::AddTemplate(pet);
}

std::string Pack(const CProp& prop)
{
    CBufFile out;
    prop.Pack(out);
    return out.GetBufLen() ? std::string(out.GetBuffer(), out.GetBufLen()) : std::string();
}

void CheckReadsBack(const std::string& packed)
{
    std::unique_ptr<char[]> copy(new char[packed.size()]);
    std::memcpy(copy.get(), packed.data(), packed.size());
    CBufReader again(copy.get(), static_cast<unsigned int>(packed.size()));
    EPropReadResult result = PROP_READ_NONE;
    CReference<CProp> prop(CProp::CreatePropFromBuf(again, &result));
    FuzzCheck(result == PROP_READ_OK && prop, "a written record does not read back");
    FuzzCheck(again.GetBytesLeft() == 0, "a written record reads back to another length");
    FuzzCheck(Pack(*prop) == packed, "a written record reads back to other bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    if (size > (1u << 16))
        return 0;
    RegisterTemplates();
    SRand::Inst()->m_State = 0;
    // An exact-sized copy, so a read past the end hits the sanitizer's redzone.
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
    if (size > 0)
        std::memcpy(bytes.get(), data, size);
    CBufReader reader(bytes.get(), static_cast<unsigned int>(size));

    size_t records = 0;
    EPropReadResult result = PROP_READ_OK;
    while (result == PROP_READ_OK || result == PROP_READ_NONE) {
        const unsigned int before = reader.GetBytesLeft();
        const char* start = reader.GetCurBuffer();
        CReference<CProp> prop(CProp::CreatePropFromBuf(reader, &result));
        const unsigned int used = before - reader.GetBytesLeft();
        FuzzCheck(reader.GetBytesLeft() <= before, "the reader moved back");
        FuzzCheck(result == PROP_READ_TRUNCATED || used >= 2, "a record read without its id");
        FuzzCheck(++records <= size / 2 + 1, "more records than the bytes can hold");
        if (result != PROP_READ_OK)
            continue;
        FuzzCheck(static_cast<bool>(prop), "a record read whole gave no item");
        FuzzAccepted();
        const std::string packed = Pack(*prop);
        // A pet slot whose record is dropped writes shorter; otherwise the bytes
        // are the ones read.
        if (packed.size() == used)
            FuzzCheck(
                std::memcmp(packed.data(), start, used) == 0, "a record writes other bytes than it read");
        CheckReadsBack(packed);
    }
    return 0;
}
