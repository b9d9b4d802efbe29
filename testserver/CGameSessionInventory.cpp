// The session's answers to the inventory and the gem panels: batch sales, bag
// extensions, composes, gem inlays and removals and socket openings. Each is decided on
// this server's copy of the character with the model's own rule, and answered only when
// the rule let it happen; the client applies the same rule to the answer.
#include "testserver/CGameSession.h"

#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/CPropTemplate.h"
#include "model/CSeededDraws.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/ForgeMessages.h"
#include "protocol/ItemMessages.h"
#include "testserver/ServerMessage.h"

#include <cstdint>
#include <string>
#include <vector>

// Turns each bag, compose and gem request into a call on the account's player, then reports the
// outcome to the client as records and to the server log. A request that arrives before an account
// and its player exist is dropped silently. The gem and socket handlers first find their piece
// here by id; an id that matches nothing, or a prop that is not equipment, gives null, is logged,
// and ends the request. The handlers call DropModelLines straight after the model has run, before
// any refusal can return. Where the model call's result is not used, the handlers that can refuse
// compare the piece before and after.
CPropEquipment* CGameSession::EquipmentAt(const SPropID& id, const char* request)
{
    auto* piece = dynamic_cast<CPropEquipment*>(m_pAccount->Player->GetPropByPropID(id));
    if (!piece)
        m_pServer->Say(std::string(request) + " of no equipment refused");
    return piece;
}

// The inventory's and the gem panels' requests, each applied with the model's rule
// and answered as the game server answers it; a refused one is not answered.
void CGameSession::Answer(const CC2S_BatchSellProp& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    const unsigned char quality = request.m_nQuality;
    // The slots must be noted before the sale, since afterwards the bag no longer shows which ones
    // held a piece of this quality. Each noted slot then gets its own removal record.
    std::vector<uint16_t> sold;
    CInventory* bag = player.GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    for (uint16_t slot = 0; slot < bag->GetSize(); ++slot) {
        CProp* item = bag->GetProp(slot);
        if (item && item->GetQuality() == quality)
            sold.push_back(slot);
    }
    // Each piece pays its template's price times its stack count, which the equipment
    // tables set at nothing.
    const uint32_t before = player.GetMoney();
    player.BatchSellProp(quality);
    DropModelLines();
    for (uint16_t slot : sold) {
        auto removal = Zeroed<CS2C_RemoveProp>();
        removal.m_nInventory = PLAYER_INVENTORY_EQUIPMENT;
        removal.m_nPos = slot;
        SendRecord(removal);
    }
    auto money = Zeroed<CS2C_ModifyMoney>();
    // The gain is the balance after the sale less the balance before: 500 rising to 620 sends 120.
    // A sale that leaves the balance unchanged sends no money record.
    money.m_nDelta = static_cast<int>(player.GetMoney() - before);
    if (money.m_nDelta != 0)
        SendRecord(money);
    // This closes the sale after the removals and the money, and goes out even when no slot
    // matched.
    SendRecord(Zeroed<CS2C_AnswerBatchSellProp>());
    m_pServer->Say("batch sale of quality " + std::to_string(quality) + ": " + std::to_string(sold.size())
        + " pieces for " + std::to_string(money.m_nDelta) + " money");
}

void CGameSession::Answer(const CC2S_ExtendEquipmentInventory&)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    const bool extended = player.ExtendEquipmentInventory();
    DropModelLines();
    if (!extended) {
        m_pServer->Say("extension of the equipment bag refused");
        return;
    }
    SendRecord(Zeroed<CS2C_ExtendEquipmentInventory>());
    m_pServer->Say("equipment bag extended to "
        + std::to_string(player.GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetSize()) + " slots");
}

// Composes on the server's copy from a fresh seed and sends that seed with the template and count
// as requested, so the client can repeat the same draws. A refused compose still uses up a seed.
void CGameSession::Answer(const CC2S_Compose& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    const uint32_t seed = m_pServer->NextSeed();
    // Declared outside the block because the seeded draws end with it, while the number made is
    // needed afterwards. Zero means refused.
    unsigned short made = 0;
    {
        CSeededDraws seeded(seed);
        made = CProp::Compose(m_pAccount->Player.get(), request.m_nTemplateID, request.m_nCount);
    }
    DropModelLines();
    const std::string what = "compose of " + std::to_string(request.m_nTemplateID);
    // The panels that compose wait for the result code, refused or not.
    if (made == 0) {
        SendForgeResult(RESULT_FAILED);
        m_pServer->Say(what + " refused");
        return;
    }
    auto answer = Zeroed<CS2C_Compose>();
    answer.m_nTemplateID = request.m_nTemplateID;
    answer.m_nCount = request.m_nCount;
    answer.m_nSeed = seed;
    SendRecord(answer);
    SendForgeResult(RESULT_DONE);
    m_pServer->Say(what + ": " + std::to_string(made) + " made");
}

void CGameSession::Answer(const CC2S_SelectGem& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPropEquipment* piece = EquipmentAt(request.m_PropID, "inlay");
    if (!piece)
        return;
    CPlayer& player = *m_pAccount->Player;
    const unsigned int before = player.GetZhanli();
    // Taken before the inlay, because afterwards a gem that was already there looks the same as
    // one just set. If the socket holds gem 40 and gem 40 is asked for, this is false and the
    // request is refused; a different gem in the socket does not make it false.
    const bool free = request.m_nHole < CPropEquipment::HOLE_COUNT
        && piece->GetGemID(request.m_nHole) != request.m_nGemID;
    piece->InlayGem(&player, request.m_nGemID, request.m_nHole);
    DropModelLines();
    // The test of free comes first so that a socket number out of range never reaches GetGemID.
    if (!free || piece->GetGemID(request.m_nHole) != request.m_nGemID) {
        m_pServer->Say("inlay of gem " + std::to_string(request.m_nGemID) + " refused");
        return;
    }
    auto answer = Zeroed<CS2C_SelectGem>();
    answer.m_PropID = request.m_PropID;
    answer.m_nGemID = request.m_nGemID;
    answer.m_nHole = request.m_nHole;
    SendRecord(answer);
    m_pServer->Say("inlaid " + CPropTemplate::GetTemplateByID(request.m_nGemID)->GetPropName()
        + " into socket " + std::to_string(request.m_nHole) + " of " + piece->GetPropName()
        + ": combat power " + std::to_string(before) + " -> " + std::to_string(player.GetZhanli()));
}

// Works on the whole piece, as no socket is passed to the model. No result is checked, so the
// answer goes out whenever the piece was found.
void CGameSession::Answer(const CC2S_TakeOffGem& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPropEquipment* piece = EquipmentAt(request.m_PropID, "gem removal");
    if (!piece)
        return;
    piece->TakeOffGem(m_pAccount->Player.get());
    DropModelLines();
    auto answer = Zeroed<CS2C_TakeOffGem>();
    answer.m_PropID = request.m_PropID;
    SendRecord(answer);
    m_pServer->Say("gems taken off " + piece->GetPropName());
}

void CGameSession::Answer(const CC2S_OpenHole& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPropEquipment* piece = EquipmentAt(request.m_PropID, "socket opening");
    if (!piece)
        return;
    // Noted before the call so that a socket already open counts as refused rather than as newly
    // opened. The range test also keeps a bad socket number from IsHoleOpen, here and in the check
    // after the call.
    const bool closed = request.m_nHole < CPropEquipment::HOLE_COUNT && !piece->IsHoleOpen(request.m_nHole);
    piece->OpenHole(m_pAccount->Player.get(), request.m_nHole);
    DropModelLines();
    if (!closed || !piece->IsHoleOpen(request.m_nHole)) {
        m_pServer->Say("opening socket " + std::to_string(request.m_nHole) + " refused");
        return;
    }
    auto answer = Zeroed<CS2C_OpenHole>();
    answer.m_PropID = request.m_PropID;
    answer.m_nHole = request.m_nHole;
    SendRecord(answer);
    m_pServer->Say("socket " + std::to_string(request.m_nHole) + " of " + piece->GetPropName() + " opened");
}
