#pragma once
// The payload that follows a recharge request, written field by field without
// alignment; texts carry their terminating NUL.
#include <cstdint>
#include <string>

class CBufFile;

struct PlayerRechargeModel
{
    // The head text is a public client tag of six characters, never a key: the server
    // authenticates the session, not this text.
    static constexpr const char* CLIENT_TAG = "qv0001";

    std::string m_strTag;
    uint16_t m_nTierID = 0;
    int32_t m_nPrice = 0;
    int32_t m_nDiamonds = 0;
    uint8_t m_nBonusStep = 0; // the bonus multiplier minus 1
    uint8_t m_nFlag = 0;
    std::string m_strTime; // the client's clock in decimal milliseconds

    void ToBuf(CBufFile& out) const;
};
