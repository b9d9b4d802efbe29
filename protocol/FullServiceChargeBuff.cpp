#include "protocol/FullServiceChargeBuff.h"

namespace {

// A float outside the range of unsigned int has no defined conversion; such a ratio
// counts as 0 instead of whatever the hardware makes of it.
unsigned char LowByteOf(float ratio)
{
    if (!(ratio >= 0.0f) || ratio >= 4294967296.0f)
        return 0;
    return static_cast<unsigned char>(static_cast<unsigned int>(ratio));
}

} // namespace

void FullServiceChargeBuff::SetBuffRatio(float ratio, unsigned char type)
{
    m_fStoreRatio = 1.0f;
    m_nExpRatio = 1;
    m_nMoneyRatio = 1;
    m_nDecomposeRatio = 1;
    m_nAchievementRatio = 1;
    m_nPvPRatio = 1;
    switch (type) {
    case 2:
        m_fStoreRatio = ratio;
        break;
    case 3:
        m_nExpRatio = LowByteOf(ratio);
        break;
    case 4:
        m_nMoneyRatio = LowByteOf(ratio);
        break;
    case 5:
        m_nDecomposeRatio = LowByteOf(ratio);
        break;
    case 6:
        m_nAchievementRatio = LowByteOf(ratio);
        break;
    case 7:
        m_nPvPRatio = LowByteOf(ratio);
        break;
    default:
        break;
    }
}
