// The item tables and the gift box, drop group and treasure chest files are outside data:
// the first byte chooses one, the rest stands in for it, alone: the other files are left
// out unopened, as absent files would leave them, so an input loads and checks only what
// it holds (loading the game's whole item set for every input left it a few dozen inputs
// a second, and opening the 18 absent files took a third of its time). Loading must
// neither crash nor read out of bounds; every template is found under its own id, and
// every group drops without harm, with and without a bonus, whatever its references
// name. The registry is emptied after each input.
#include "CommonFile/SRand.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "engine/CLogger.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/InputLog.h"
#include "fuzz/ScratchFile.h"
#include "model/CProp.h"
#include "model/CPropTemplate.h"
#include "model/CPropTemplateDropGroup.h"
#include "model/CPropTemplateGiftBox.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

const char* const FILES[] = { "config/items/material.txt", "config/items/pseudoitems.txt",
    "config/items/petadvancebook.txt", "config/items/petaura.txt", "config/items/gems.txt",
    "config/items/pet.txt", "config/items/weapon.txt", "config/items/subweapon.txt", "config/items/head.txt",
    "config/items/necklace.txt", "config/items/body.txt", "config/items/leg.txt", "config/items/belt.txt",
    "config/items/ring.txt", "config/items/hand.txt", "config/items/foot.txt", "config/items/giftbox.xml",
    "config/items/dropgroup.xml", "config/items/treasurechest.xml" };
constexpr size_t FILE_COUNT = sizeof(FILES) / sizeof(FILES[0]);

void DropTwice(const SDropGroup& group, std::vector<CReference<CProp>>& items)
{
    group.Drop(items, static_cast<const SDropPlayer*>(nullptr), 0);
    group.Drop(items, static_cast<const SDropPlayer*>(nullptr), SDropGroup::FULL_CHANCE);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    if (size == 0)
        return 0;
    static const bool s_Loaded = [] {
        ScratchDir(true);
        CLogger::Inst().SetEcho(false);
        CDictionary::Inst().Init();
        CFormula::Inst().Init();
        return true;
    }();
    (void)s_Loaded;
    const char* file = FILES[data[0] % FILE_COUNT];
    WriteScratchFile(file, data + 1, size - 1, true);
    CPropTemplate::InitTemplates([file](const std::string& path) { return path == file; });

    SRand::Inst()->m_State = static_cast<uint32_t>(size);
    {
        const std::vector<unsigned short> ids = CPropTemplate::GetTemplateIDs();
        if (!ids.empty())
            FuzzAccepted();
        std::vector<CReference<CProp>> items;
        for (unsigned short id : ids) {
            CPropTemplate* t = CPropTemplate::GetTemplateByID(id);
            FuzzCheck(t != nullptr, "a loaded template is not found under its id");
            FuzzCheck(t->GetID() == id, "a template is found under another id");
            volatile size_t name = t->GetPropNameWithQualityColor().size();
            (void)name;
            if (auto* group = dynamic_cast<CPropTemplateDropGroup*>(t))
                DropTwice(group->GetDropGroup(), items);
            else if (auto* box = dynamic_cast<CPropTemplateGiftBox*>(t))
                DropTwice(box->GetDropGroup(), items);
        }
        for (const CReference<CProp>& item : items)
            FuzzCheck(item && item->GetTemplate() != nullptr, "a drop made an item without a template");
    }
    // Items never outlive their templates.
    CPropTemplate::ReleaseTemplates();
    return 0;
}
