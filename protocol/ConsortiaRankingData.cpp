/*
 * Fills one guild row field by field; the order of the reads is the wire order.
 */
#include "protocol/ConsortiaRankingData.h"

ConsortiaRankingData::ConsortiaRankingData(IBufReader& reader)
{
    reader.Read(m_nConsortiaID);
    reader.Read(m_strName);
    reader.Read(m_nValue1);
    reader.Read(m_nValue2);
    reader.Read(m_strText);
    reader.Read(m_nLevel);
    reader.Read(m_nPopulation);
    reader.Read(m_nMinFightingForce);
}
