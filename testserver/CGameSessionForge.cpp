// The session's answers to the forge: strengthen, decompose and foster. Each request is
// checked with the player model's own rule on this server's copy of the character; the
// strengthening's outcome is drawn here and carried by the answer, the decompose's and
// the foster's draws are made from a fresh seed on both sides.
#include "testserver/CGameSession.h"

#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "protocol/CPackageCopy.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/ForgeMessages.h"

#include <string>
#include <vector>

namespace {

// The page reads a strengthening that did not succeed from this code.
constexpr unsigned int RESULT_DONE = 0;
constexpr unsigned int RESULT_FAILED = 1;

std::string AddedValues(const CPropEquipment& item)
{
    std::string values;
    for (int i = 0; i < CPropEquipment::ADD_ATTR_COUNT; ++i)
        values += (i ? " " : "") + std::to_string(item.GetAddAttr(i));
    return values;
}

} // namespace

void CGameSession::SendForgeResult(unsigned int code)
{
    auto result = Zeroed<CS2C_CommonResult>();
    result.m_nResult = code;
    SendRecord(result);
}

void CGameSession::OnStrengthen(const void* package)
{
    TPackageCopy<CC2S_Strengthen> copy(package);
    const CC2S_Strengthen& request = copy.Get();
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    CReference<CPropEquipment> item(EquipmentAt(request.m_PropID, "strengthen"));
    const bool protect = request.m_nProtect != 0;
    if (!item || !item->CheckStrengthen(&player, protect)) {
        Refuse(CC2S_Strengthen::GetTypeID());
        return;
    }
    const unsigned int before = item->GetStrengthenLevel();
    // Our copy draws and pays; the client applies the outcome the answer names.
    item->Strengthen(&player, protect);
    DropModelLines();
    const bool success = item->GetStrengthenLevel() > before;
    auto answer = Zeroed<CS2C_Strengthen>();
    answer.m_PropID = request.m_PropID;
    answer.m_nProtect = protect ? 1 : 0;
    answer.m_nSuccess = success ? 1 : 0;
    SendRecord(answer);
    SendForgeResult(success ? RESULT_DONE : RESULT_FAILED);
    m_pServer->Say(std::string("strengthened ") + (item->IsEquipped() ? "worn " : "") + item->GetPropName() + (success ? " to level " : ", failed: level ")
        + std::to_string(item->GetStrengthenLevel()) + ", money now " + std::to_string(player.GetMoney()));
}

void CGameSession::OnDecompose(const void* package)
{
    TPackageCopy<CC2S_Decompose> copy(package);
    const CC2S_Decompose& request = copy.Get();
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    // Every entry up to the first empty one must name a piece the rule lets go.
    std::vector<SPropID> pieces;
    std::vector<std::string> names;
    for (const SPropID& id : request.m_PropIDs) {
        if (id.Place == 0 && id.Container == 0 && id.Position == 0)
            break;
        CPropEquipment* item = EquipmentAt(id, "decompose");
        if (!item || item->IsEquipped() || !item->CanDecompose()) {
            Refuse(CC2S_Decompose::GetTypeID());
            return;
        }
        pieces.push_back(id);
        names.push_back(item->GetPropName());
    }
    if (pieces.empty()) {
        Refuse(CC2S_Decompose::GetTypeID());
        return;
    }
    const uint32_t smelting = player.GetRonglianzhi();
    for (const SPropID& id : pieces) {
        auto answer = Zeroed<CS2C_Decompose>();
        answer.m_PropID = id;
        answer.m_nSeed = m_pServer->NextSeed();
        SendAndApply(answer);
    }
    SendForgeResult(RESULT_DONE);
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    m_pServer->Say("decomposed " + list + ": smelting value " + std::to_string(smelting) + " -> "
        + std::to_string(player.GetRonglianzhi()));
}

void CGameSession::OnFoster(const void* package)
{
    TPackageCopy<CC2S_Foster> copy(package);
    const CC2S_Foster& request = copy.Get();
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    CReference<CPropEquipment> item(EquipmentAt(request.m_PropID, "foster"));
    if (!item || !item->CheckFoster(&player)) {
        Refuse(CC2S_Foster::GetTypeID());
        return;
    }
    auto answer = Zeroed<CS2C_Foster>();
    answer.m_PropID = request.m_PropID;
    answer.m_nSeed = m_pServer->NextSeed();
    SendAndApply(answer);
    SendForgeResult(RESULT_DONE);
    m_pServer->Say("fostered " + item->GetPropName() + ": added values " + AddedValues(*item));
}
