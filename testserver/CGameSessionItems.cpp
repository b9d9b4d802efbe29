// The session's artifact kit and its answers to the item operations: artifact devours
// and fuses and attribute re-rolls. An answer carries the request's own fields and is
// applied to the server's copy of the character through the model's own handler before
// it is sent, so both sides keep the same state; a request that would change nothing
// is refused.
#include "testserver/CGameSession.h"

#include "CommonFile/CBufFile.h"
#include "data/CDictionary.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/CPropTemplateEquipment.h"
#include "model/CPropTemplateGiftBox.h"
#include "model/EPlayerInventory.h"
#include "model/EPropType.h"
#include "handlers/CPlayerMessageHandlers.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/ForgeMessages.h"
#include "protocol/GenericMessages.h"
#include "protocol/ItemMessages.h"

#include <algorithm>
#include <string>

namespace {

// The artifact kit: a purple level-10 weapon with one artifact level (it re-rolls,
// takes a fuse and devours), two plain artifact pieces to devour and a special one to
// fuse, and the money for all of it.
struct SKitPiece
{
    unsigned short Level;
    unsigned char Quality;
    bool Special;
};
constexpr SKitPiece ARTIFACT_KIT[] = { { 10, 3, false }, { 1, 1, false }, { 1, 1, false }, { 1, 2, true } };
constexpr int KIT_MONEY = 100000;
constexpr unsigned short NO_MATERIAL = 0xFFFF;

std::string Record(const CProp& item)
{
    CBufFile out;
    item.Pack(out);
    return Bytes(out);
}

std::string AddedValues(const CPropEquipment& item)
{
    std::string values;
    for (int i = 0; i < CPropEquipment::ADD_ATTR_COUNT; ++i)
        values += (i ? " " : "") + std::to_string(item.GetAddAttr(i));
    return values;
}

std::string ArtifactLevels(const CPropEquipment& item)
{
    return "first level " + std::to_string(item.GetArtifactLV1()) + " experience "
        + std::to_string(item.GetArtifactExp1()) + ", second level " + std::to_string(item.GetArtifactLV2())
        + " experience " + std::to_string(item.GetArtifactExp2());
}

CPropEquipment* BagPiece(CPlayer& player, unsigned short position)
{
    return dynamic_cast<CPropEquipment*>(player.GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetProp(position));
}

} // namespace

void CGameSession::GiveArtifactKit()
{
    CPlayer& player = *m_pAccount->Player;
    const auto work = static_cast<unsigned char>(player.GetWorkID());
    for (const SKitPiece& piece : ARTIFACT_KIT) {
        CPropTemplateEquipment* t = CPropTemplateEquipment::GetTemplateByCondition(
            piece.Level, piece.Quality, PROP_TYPE_WEAPON, work);
        if (!t) {
            m_pServer->Say("no artifact weapon of level " + std::to_string(piece.Level) + " for profession "
                + std::to_string(work));
            continue;
        }
        CReference<CProp> item(t->CreateProp());
        auto* artifact = static_cast<CPropEquipment*>(item.GetPtr());
        artifact->SetSpecial(piece.Special);
        artifact->SetArtifactLV(piece.Special);
        const bool placed = player.PickUpProp(item, false);
        DropModelLines();
        if (!placed) {
            m_pServer->Say("no room for the artifact kit's " + t->GetPropName());
            continue;
        }
        SendItem(Record(*item));
        m_pServer->Say("artifact kit: " + t->GetPropName() + " (" + ArtifactLevels(*artifact)
            + "; added values " + AddedValues(*artifact) + ") into bag slot "
            + std::to_string(item->GetPosIndex()));
    }
    auto money = Zeroed<CS2C_ModifyMoney>();
    money.m_nDelta = KIT_MONEY;
    player.OnPackage(&money);
    DropModelLines();
    SendRecord(money);
    m_pServer->Say(
        "artifact kit: " + std::to_string(KIT_MONEY) + " money, now " + std::to_string(player.GetMoney()));
}

void CGameSession::Refuse(unsigned short requestType)
{
    auto refusal = Zeroed<CS2C_ResponseMsg>();
    refusal.m_nRequestType = requestType;
    if (const SDictionaryItem* text = CDictionary::Inst().GetItemByKey("Requset_failure"))
        refusal.m_nTextID = static_cast<unsigned short>(text->ID);
    SendRecord(refusal);
    m_pServer->Say("request " + std::to_string(requestType) + " refused: it would change nothing");
}

// The item operations, checked and applied to the character by the player model as
// the game server does, and answered with the request's own fields when they change
// something; otherwise refused.
void CGameSession::Answer(const CC2S_ArtifactDevour& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    CReference<CPropEquipment> target(EquipmentAt(request.m_PropID, "artifact devour"));
    int count = 0;
    for (unsigned short position : request.m_nPos) {
        if (position == NO_MATERIAL)
            continue;
        // The handler would skip a position without a piece: not what the client chose.
        if (!BagPiece(player, position)) {
            Refuse(CC2S_ArtifactDevour::GetTypeID());
            return;
        }
        ++count;
    }
    if (!target) {
        Refuse(CC2S_ArtifactDevour::GetTypeID());
        return;
    }
    const uint32_t money = player.GetMoney();
    const std::string before = Record(*target);
    const std::string levels = ArtifactLevels(*target);
    auto answer = Zeroed<CS2C_ArtifactDevour>();
    answer.m_PropID = request.m_PropID;
    std::copy(std::begin(request.m_nPos), std::end(request.m_nPos), answer.m_nPos);
    player.OnPackage(&answer);
    DropModelLines();
    if (Record(*target) == before && player.GetMoney() == money) {
        Refuse(CC2S_ArtifactDevour::GetTypeID());
        return;
    }
    SendRecord(answer);
    m_pServer->Say("devoured " + std::to_string(count) + " pieces into " + target->GetPropName() + ": "
        + levels + " -> " + ArtifactLevels(*target) + "; money " + std::to_string(money) + " -> "
        + std::to_string(player.GetMoney()));
}

void CGameSession::Answer(const CC2S_ArtifactFuse& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    CReference<CPropEquipment> target(EquipmentAt(request.m_PropID, "artifact fuse"));
    CReference<CPropEquipment> material(BagPiece(player, request.m_nPos));
    // The model fuses whatever lies there; the game server only what the panel offers.
    if (!target || !material || material == target || material->IsSpecial() == target->IsSpecial()
        || (material->GetArtifactLV1() == 0 && material->GetArtifactLV2() == 0)
        || material->GetType() != target->GetType()) {
        Refuse(CC2S_ArtifactFuse::GetTypeID());
        return;
    }
    const uint32_t money = player.GetMoney();
    auto answer = Zeroed<CS2C_ArtifactFuse>();
    answer.m_PropID = request.m_PropID;
    answer.m_nPos = request.m_nPos;
    player.OnPackage(&answer);
    DropModelLines();
    if (player.GetMoney() == money) {
        Refuse(CC2S_ArtifactFuse::GetTypeID());
        return;
    }
    SendRecord(answer);
    m_pServer->Say("fused " + material->GetPropName() + " into " + target->GetPropName() + ": "
        + ArtifactLevels(*target) + "; money " + std::to_string(money) + " -> "
        + std::to_string(player.GetMoney()));
}

void CGameSession::Answer(const CC2S_AttributeChange& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    CReference<CPropEquipment> item(EquipmentAt(request.m_PropID, "attribute re-roll"));
    // Only the two ways to pay re-roll anything; another would re-roll for nothing.
    if (!item || (request.m_nPayType != 1 && request.m_nPayType != 2)) {
        Refuse(CC2S_AttributeChange::GetTypeID());
        return;
    }
    const uint32_t money = player.GetMoney();
    const uint32_t diamonds = player.GetDiamond();
    const std::string values = AddedValues(*item);
    auto answer = Zeroed<CS2C_AttributeChange>();
    answer.m_PropID = request.m_PropID;
    std::copy(std::begin(request.m_nLock), std::end(request.m_nLock), answer.m_nLock);
    answer.m_nPayType = static_cast<int>(request.m_nPayType);
    AsTheClientDraws([&] { player.OnPackage(&answer); });
    DropModelLines();
    if (player.GetMoney() == money && player.GetDiamond() == diamonds) {
        Refuse(CC2S_AttributeChange::GetTypeID());
        return;
    }
    SendRecord(answer);
    m_pServer->Say("re-rolled " + item->GetPropName()
        + (request.m_nPayType == 1 ? " for money" : " for diamonds") + ": added values " + values + " -> "
        + AddedValues(*item));
}

bool CGameSession::HasBagRoom(const char* what)
{
    // The goods bag grows as needed; the equipment bag has its size.
    const CInventory* bag = m_pAccount->Player->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    if (bag->GetUseSize() < bag->GetSize())
        return true;
    m_pServer->Say(std::string(what) + " refused: the equipment bag is full");
    return false;
}

// A gift box opened and artifact fragments composed, each from a fresh seed.
void CGameSession::Answer(const CC2S_OpenGiftBox& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    const unsigned short position = request.m_nPos;
    CProp* box = player.GetInventory(PLAYER_INVENTORY_GOODS)->GetProp(position);
    if (!box || !dynamic_cast<CPropTemplateGiftBox*>(box->GetTemplate()) || !HasBagRoom("gift box")) {
        Refuse(CC2S_OpenGiftBox::GetTypeID());
        return;
    }
    const std::string name = box->GetPropName();
    auto answer = Zeroed<CS2C_OpenGiftBox>();
    answer.m_nSeed = m_pServer->NextSeed();
    answer.m_nPos = position;
    // Our copy opens the box with the client's handler, from the same seed.
    const unsigned short goods = player.GetInventory(PLAYER_INVENTORY_GOODS)->GetUseSize();
    const unsigned short pieces = player.GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetUseSize();
    const std::string shown = SendAndApply(answer);
    m_pServer->Say("opened " + name + ", seed " + std::to_string(answer.m_nSeed) + ": goods slots "
        + std::to_string(goods) + " -> " + std::to_string(player.GetInventory(PLAYER_INVENTORY_GOODS)->GetUseSize())
        + ", equipment slots " + std::to_string(pieces) + " -> "
        + std::to_string(player.GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetUseSize()) + "; " + shown);
}

void CGameSession::Answer(const CC2S_ComposeArtifact& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    const unsigned short position = request.m_nPos;
    CProp* fragments = player.GetInventory(PLAYER_INVENTORY_GOODS)->GetProp(position);
    // Only the artifact fragments compose, ten at a time.
    if (!fragments || fragments->GetID() != CProp::ARTIFACT_FRAGMENT_ID
        || fragments->GetStackCount() < CProp::ARTIFACT_FRAGMENTS || !HasBagRoom("artifact compose")) {
        Refuse(CC2S_ComposeArtifact::GetTypeID());
        return;
    }
    const unsigned short pieces = player.GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetUseSize();
    auto answer = Zeroed<CS2C_ComposeArtifact>();
    answer.m_nPos = position;
    answer.m_nSeed = m_pServer->NextSeed();
    const std::string shown = SendAndApply(answer);
    m_pServer->Say("composed an artifact from " + std::to_string(CProp::ARTIFACT_FRAGMENTS)
        + " fragments: equipment slots " + std::to_string(pieces) + " -> "
        + std::to_string(player.GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetUseSize()) + "; " + shown);
}
