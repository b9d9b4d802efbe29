#pragma once
// The guild boss battle as the last sync left it. One instance for the process: it
// outlives a re-login.
#include <cstdint>
#include <vector>

class CBufFile;
class CPlayer;
class IBufReader;

class CConsortialBattle
{
public:
    struct SJoinedPlayerInfo
    {
        uint32_t m_nPlayerID = 0;
        uint32_t m_nValue = 0;
    };

    static CConsortialBattle& GetBattle() { return s_battle; }

    // An empty block closes the battle and empties the joined list; the other values
    // stay. Otherwise the fields, then pairs until the block ends.
    void Unpack(IBufReader& in);
    void Pack(CBufFile& out, bool withPlayers) const;

    bool IsOpen() const { return m_nBattleID != 0; }
    bool IsJoined(const CPlayer* player) const;
    bool IsJoined(unsigned int playerID) const;
    // From the guild boss row of the battle's level; 0 without one.
    unsigned int GetBossMaxHp() const;

    unsigned char GetLevel() const { return m_nLevel; }
    unsigned char GetBuffCount() const { return m_nBuffCount; }
    int GetBossHp() const { return m_nBossHp; }
    unsigned long long GetEndTime() const { return m_nEndTime; }

private:
    static CConsortialBattle s_battle;

    uint32_t m_nBattleID = 0;
    uint8_t m_nLevel = 0;
    uint8_t m_nBuffCount = 0;
    int32_t m_nBossHp = 0;
    uint32_t m_nUnused = 0;
    uint64_t m_nEndTime = 0;
    std::vector<SJoinedPlayerInfo> m_vecJoined;
};
