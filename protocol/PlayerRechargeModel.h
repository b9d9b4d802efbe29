#pragma once
// The payload that follows a recharge request, written field by field without
// alignment; texts carry their terminating NUL.
#include <cstdint>
#include <string>

class CBufFile;

struct PlayerRechargeModel
{
    std::string m_strTag; // the client tag (RechargeTag.h)
    uint16_t m_nTierID = 0;
    int32_t m_nPrice = 0;
    int32_t m_nDiamonds = 0;
    uint8_t m_nBonusStep = 0; // the bonus multiplier minus 1
    uint8_t m_nFlag = 0;
    std::string m_strTime; // the client's clock in decimal milliseconds

    void ToBuf(CBufFile& out) const;
};
