#pragma once
// The idle-play settings kept by the player.
struct PlayerSetting
{
    unsigned char m_Unused = 0;
    // Sell equipment of quality white, green, blue, purple, orange when it drops.
    bool m_bAutoSell[5] = {};
    float m_fGameVersion = 0.f;
};
