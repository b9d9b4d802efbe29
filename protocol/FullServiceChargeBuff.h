#pragma once

// The server-wide top-up bonus held by the player: a store price factor and five byte
// multipliers. Every factor is 1 when no bonus is active, also before the first
// SetBuffRatio, because they scale prices and rewards.
struct FullServiceChargeBuff
{
    // Resets every factor to 1, then type 2 sets the price factor to ratio and types 3 to
    // 7 set the experience, money, decomposition, achievement or arena reward factor to
    // ratio as an unsigned integer, low 8 bits. Any other type leaves all at 1.
    void SetBuffRatio(float ratio, unsigned char type);

    float m_fStoreRatio = 1.0f;
    unsigned char m_nExpRatio = 1;
    unsigned char m_nMoneyRatio = 1;
    unsigned char m_nDecomposeRatio = 1;
    unsigned char m_nAchievementRatio = 1;
    unsigned char m_nPvPRatio = 1;
};
