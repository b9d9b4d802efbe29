#pragma once
// The welfare and activity side of the loopback server: the activities it runs, the
// extended part of a character's login block (the reward and activity parts), and the
// answers to the character's welfare, limited-sale and ranking requests. The server
// decides: a request is checked against the rule tables and the server's own copy of
// the character (its records, counters and bought goods), whatever it claims (a price,
// a threshold), and what it grants is applied to that copy with the model's own rules.
// Lock held in every call.
#include <cstdint>
#include <string>
#include <vector>

class CBufFile;
class CPlayer;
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
    // A new character's empty records, its open-server day 1 today.
    static void InitCharacter(CPlayer& player, uint64_t now);

    // The extended part after the fixed sections: the first-time flags, no arena or arena
    // shop, the store, then the recharged amount, the welfare records, no mail, and the
    // activities with the goods the character bought.
    static void WriteExtData(CBufFile& out, CPlayer& player);

    // Each answer as the bytes to send; line says what was done, for the transcript.
    // collectedToday: the request's kind was collected on the server's day, which a
    // server of short days ends long before the calendar's.
    static std::string ReceiveWelfare(
        CPlayer& player, const CC2S_ReceiveWelfare& request, bool collectedToday, std::string& line);
    static std::string RefreshLimitSale(CPlayer& player, std::string& line);
    static std::string BuyLimitSale(CPlayer& player, const CC2S_BuyLimitSale& request, std::string& line);
    static std::string RechargeRanking(const std::vector<const CPlayer*>& players, std::string& line);
};
