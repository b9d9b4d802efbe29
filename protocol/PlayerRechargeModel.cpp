/*
 * Serialises the recharge payload into a buffer; the order of the writes is the wire order, so
 * reordering them changes the format.
 */
#include "protocol/PlayerRechargeModel.h"

#include "CommonFile/CBufFile.h"

void PlayerRechargeModel::ToBuf(CBufFile& out) const
{
    out.Write(m_strTag);
    out.Write(m_nTierID);
    out.Write(m_nPrice);
    out.Write(m_nDiamonds);
    out.Write(m_nBonusStep);
    out.Write(m_nFlag);
    out.Write(m_strTime);
}
