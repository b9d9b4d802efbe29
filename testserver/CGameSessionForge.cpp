// The session's answers to the forge: strengthen, append, foster, advance, inherit,
// decompose and the cloak. Each request is checked with the player model's own rule on
// this server's copy of the character; a strengthening's and an appending's outcome is
// drawn here and carried by the answer, the other draws are made from a fresh seed on
// both sides.
#include "testserver/CGameSession.h"

#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/ForgeMessages.h"

#include <string>

namespace {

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

template <class TRequest, class TAnswer>
void CGameSession::RaiseLevel(const TRequest& request, const char* what, const SLevelRule& rule)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    CReference<CPropEquipment> item(EquipmentAt(request.m_PropID, what));
    const bool protect = request.m_nProtect != 0;
    if (!item || !((*item).*rule.Check)(&player, protect)) {
        Refuse(TRequest::GetTypeID());
        return;
    }
    const unsigned int before = ((*item).*rule.Level)();
    // Our copy draws and pays; the client applies the outcome the answer names.
    ((*item).*rule.Raise)(&player, protect);
    DropModelLines();
    const unsigned int after = ((*item).*rule.Level)();
    const bool success = after > before;
    auto answer = Zeroed<TAnswer>();
    answer.m_PropID = request.m_PropID;
    answer.m_nProtect = protect ? 1 : 0;
    answer.m_nSuccess = success ? 1 : 0;
    SendRecord(answer);
    SendForgeResult(success ? RESULT_DONE : RESULT_FAILED);
    m_pServer->Say(std::string(rule.Done) + (item->IsEquipped() ? "worn " : "") + item->GetPropName()
        + (success ? " to level " : ", failed: level ") + std::to_string(after) + ", money now "
        + std::to_string(player.GetMoney()));
}

// The forge's requests: a strengthening decided on this server's copy of the
// character, whose outcome the answer carries; a decompose and a foster answered
// with fresh seeds, each applied to our copy by the client's own handler. Each ends
// with the result code the waiting page reads: 0 done, 1 a strengthening that
// failed; a refused request is not carried out.
void CGameSession::Answer(const CC2S_Strengthen& request)
{
    RaiseLevel<CC2S_Strengthen, CS2C_Strengthen>(request, "strengthen",
        { &CPropEquipment::CheckStrengthen, &CPropEquipment::Strengthen, &CPropEquipment::GetStrengthenLevel,
            "strengthened " });
}

void CGameSession::Answer(const CC2S_Append& request)
{
    RaiseLevel<CC2S_Append, CS2C_Append>(request, "append",
        { &CPropEquipment::CheckAppend, &CPropEquipment::Append, &CPropEquipment::GetAppendLevel, "appended " });
}

void CGameSession::Answer(const CC2S_Decompose& request)
{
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

void CGameSession::Answer(const CC2S_Foster& request)
{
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

// An advance from a fresh seed, an inheritance and the cloak's next strengthening,
// each checked with the model's rule first.
void CGameSession::Answer(const CC2S_Advance& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    CInventory* bag = player.GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    CPropEquipment* items[CPropEquipment::ADVANCE_ITEMS] = {};
    std::string names;
    for (int i = 0; i < CPropEquipment::ADVANCE_ITEMS; ++i) {
        items[i] = dynamic_cast<CPropEquipment*>(bag->GetProp(request.m_nPos[i]));
        if (items[i])
            names += (names.empty() ? "" : ", ") + items[i]->GetPropName();
    }
    if (!CPropEquipment::CheckAdvance(&player, items)) {
        Refuse(CC2S_Advance::GetTypeID());
        return;
    }
    auto answer = Zeroed<CS2C_Advance>();
    for (int i = 0; i < CPropEquipment::ADVANCE_ITEMS; ++i)
        answer.m_nPos[i] = request.m_nPos[i];
    answer.m_nSeed = m_pServer->NextSeed();
    // What the client's notices show of it: the piece it made.
    const std::string shown = SendAndApply(answer);
    SendForgeResult(RESULT_DONE);
    m_pServer->Say("advanced " + names + ", seed " + std::to_string(answer.m_nSeed) + ": money now "
        + std::to_string(player.GetMoney()) + "; " + shown);
}

void CGameSession::Answer(const CC2S_Inherit& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    CReference<CPropEquipment> target(EquipmentAt(request.m_TargetID, "inherit"));
    CReference<CPropEquipment> source(EquipmentAt(request.m_SourceID, "inherit"));
    if (!target || !source || target == source || target->CheckInherit(&player, source, request.m_nFlags) < 0) {
        Refuse(CC2S_Inherit::GetTypeID());
        return;
    }
    const std::string from = source->GetPropName();
    auto answer = Zeroed<CS2C_Inherit>();
    answer.m_TargetID = request.m_TargetID;
    answer.m_SourceID = request.m_SourceID;
    answer.m_nFlags = request.m_nFlags;
    SendAndApply(answer);
    SendForgeResult(RESULT_DONE);
    m_pServer->Say("inherited from " + from + " into " + target->GetPropName() + ": strengthen level "
        + std::to_string(target->GetStrengthenLevel()) + ", append level " + std::to_string(target->GetAppendLevel())
        + ", money now " + std::to_string(player.GetMoney()));
}

void CGameSession::Answer(const CC2S_StrengthenCloak&)
{
    CPlayer* player = Character();
    if (!player)
        return;
    if (!CPropEquipment::CheckStrengthenCloak(player)) {
        Refuse(CC2S_StrengthenCloak::GetTypeID());
        return;
    }
    SendAndApply(Zeroed<CS2C_StrengthenCloak>());
    SendForgeResult(RESULT_DONE);
    m_pServer->Say("cloak strengthened: level " + std::to_string(player->GetCloakLevel()) + ", experience "
        + std::to_string(player->GetCloakExp()));
}
