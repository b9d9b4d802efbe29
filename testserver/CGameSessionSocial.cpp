// The session's answers to the relation screens: the three relation lists, adding and
// removing a player, and another player's details. The lists live in the server's copy
// of the character, in the model's own relation lists.
#include "testserver/CGameSession.h"

#include "CommonFile/CBufFile.h"
#include "model/CPlayer.h"
#include "model/CSocial.h"
#include "model/SPlayerPackData.h"
#include "protocol/FixedText.h"
#include "protocol/GenericMessages.h"
#include "protocol/SocialMessages.h"

#include <string>

namespace {

SPlayerInfoData Summary(CPlayer& player)
{
    SPlayerInfoData entry;
    entry.m_nPlayerID = player.GetPlayerID();
    entry.m_nWorkID = player.GetWorkID();
    entry.m_strName = player.GetPlayerName();
    entry.m_nLevel = player.GetLevel();
    entry.m_nZhanli = player.GetZhanli();
    entry.m_nVIPLevel = player.GetVIPLevel();
    return entry;
}

void WriteList(CBufFile& out, const std::vector<SPlayerInfoData>& list)
{
    out.Write(static_cast<uint16_t>(list.size()));
    for (const SPlayerInfoData& entry : list)
        entry.Write(out);
}

std::string Names(const std::vector<SPlayerInfoData>& list)
{
    std::string names;
    for (const SPlayerInfoData& entry : list)
        names += (names.empty() ? "" : ", ") + entry.m_strName;
    return names.empty() ? "nobody" : names;
}

} // namespace

// The relation screens' requests: the three lists, adding and removing a player,
// and another player's details by id or by name, kept on this server's copy of
// the character.
void CGameSession::Answer(const CC2S_GetRelationPlayers& request)
{
    auto answer = Zeroed<CS2C_GetRelationPlayers>();
    answer.m_nRelation = request.m_nRelation;
    answer.m_nRequester = request.m_nRequester;
    const std::vector<SPlayerInfoData>* list
        = m_pAccount && m_pAccount->Player ? m_pAccount->Player->UseSocial().GetList(request.m_nRelation) : nullptr;
    if (!list) {
        SendRecord(answer);
        return;
    }
    answer.m_nOk = 1;
    CBufFile tail;
    WriteList(tail, *list);
    m_pServer->Say("relation list " + std::to_string(request.m_nRelation) + ": " + Names(*list));
    SendRecord(answer, Bytes(tail));
}

void CGameSession::Answer(const CC2S_AddRelationPlayer& request)
{
    auto answer = Zeroed<CS2C_AddRelationPlayer>();
    answer.m_nRelation = request.m_nRelation;
    CLoopbackGameServer::SAccount* target = m_pServer->AccountByPlayerID(request.m_nPlayerID);
    const bool ok = m_pAccount && m_pAccount->Player && target && target != m_pAccount
        && (request.m_nRelation == CSocial::FRIENDS || request.m_nRelation == CSocial::BLACKLIST);
    if (!ok) {
        m_pServer->Say("relation add refused");
        SendRecord(answer);
        return;
    }
    CSocial& social = m_pAccount->Player->UseSocial();
    const uint8_t other = request.m_nRelation == CSocial::FRIENDS ? CSocial::BLACKLIST : CSocial::FRIENDS;
    // On one list at most once, and never on both.
    CSocial::RemoveAll(*social.GetList(request.m_nRelation), request.m_nPlayerID);
    CSocial::RemoveAll(*social.GetList(other), request.m_nPlayerID);
    social.GetList(request.m_nRelation)->push_back(Summary(*target->Player));
    answer.m_nOk = 1;
    m_pServer->Say("relation " + std::to_string(request.m_nRelation) + " added " + target->Character.Name + " for "
        + m_pAccount->Character.Name);
    SendRecord(answer);
}

void CGameSession::Answer(const CC2S_DeleteRelationPlayer& request)
{
    auto answer = Zeroed<CS2C_DeleteRelationPlayer>();
    answer.m_nPlayerID = request.m_nPlayerID;
    answer.m_nRelation = request.m_nRelation;
    std::vector<SPlayerInfoData>* list
        = m_pAccount && m_pAccount->Player ? m_pAccount->Player->UseSocial().GetList(request.m_nRelation) : nullptr;
    if (list) {
        const size_t before = list->size();
        CSocial::RemoveAll(*list, request.m_nPlayerID);
        answer.m_nOk = list->size() != before ? 1 : 0;
    }
    m_pServer->Say("relation " + std::to_string(request.m_nRelation) + " removal of "
        + std::to_string(request.m_nPlayerID) + (answer.m_nOk ? "" : " refused"));
    SendRecord(answer);
}

void CGameSession::Answer(const CC2S_GetPlayerInfoByID& request)
{
    SendPlayerInfo(CC2S_GetPlayerInfoByID::GetTypeID(), m_pServer->AccountByPlayerID(request.m_nPlayerID));
}

void CGameSession::Answer(const CC2S_GetPlayerInfoByName& request)
{
    // The name is a key to look up, nothing more.
    const std::string name = GetFixedText(request.m_szName);
    m_pServer->Say("player search: " + name);
    SendPlayerInfo(CC2S_GetPlayerInfoByName::GetTypeID(), m_pServer->AccountByCharacterName(name));
}

void CGameSession::SendPlayerInfo(unsigned short request, CLoopbackGameServer::SAccount* target)
{
    auto answer = Zeroed<CS2C_ResponseMsg>();
    answer.m_nRequestType = request;
    if (!m_pAccount || !target || !target->Player) {
        m_pServer->Say("player details: no such player");
        SendRecord(answer);
        return;
    }
    // Another player's details are the base record of the login block and its
    // equipment count, which is 0 here: the details show no equipment.
    CBufFile block;
    target->Player->PackData(block, false);
    DropModelLines();
    const std::string bytes = Bytes(block).substr(0, sizeof(SPlayerPackData) + sizeof(uint16_t));
    answer.m_nOk = 1;
    m_pServer->Say("player details: " + target->Character.Name);
    SendRecord(answer, bytes);
}
