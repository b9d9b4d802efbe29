#pragma once
// The welfare and activity side of the loopback server: the activities it runs, the
// reward and activity parts of a character's login block, and the answers to the
// character's welfare, limited-sale and ranking requests. The server decides: a
// request is checked against the rule tables and the character's own records and
// counters, whatever it claims (a price, a threshold). Lock held in every call.
#include "testserver/CLoopbackGameServer.h"

#include <cstdint>
#include <string>
#include <vector>

class CBufFile;
struct CC2S_BuyLimitSale;
struct CC2S_ReceiveWelfare;

class CWelfareDesk
{
public:
    // How long the server's activities run from its start.
    static constexpr uint64_t ACTIVITY_MS = 2ull * 24 * 3600 * 1000;
    static constexpr uint16_t RANKING_LENGTH = 10;

    // A limited sale and a server-wide recharge activity, from now (wall clock, ms).
    static void OpenActivities(uint64_t now);
    // A new character's empty records; its open-server day 1 is today.
    static void InitCharacter(CLoopbackGameServer::SCharacter& character, uint64_t now);

    // The login block's reward part (the recharged amount, the welfare records, no
    // mail) and its activity part.
    static void WriteRewardSection(CBufFile& out, const CLoopbackGameServer::SCharacter& character);
    static void WriteActivitySection(CBufFile& out, const CLoopbackGameServer::SCharacter& character);

    // Each answer as the bytes to send; line says what was done, for the transcript.
    static std::string ReceiveWelfare(
        CLoopbackGameServer::SCharacter& character, const CC2S_ReceiveWelfare& request, std::string& line);
    static std::string RefreshLimitSale(CLoopbackGameServer::SCharacter& character, std::string& line);
    static std::string BuyLimitSale(
        CLoopbackGameServer::SCharacter& character, const CC2S_BuyLimitSale& request, std::string& line);
    static std::string RechargeRanking(
        const std::vector<const CLoopbackGameServer::SCharacter*>& characters, std::string& line);
};
