/*
 * Reads and writes the player summary with the same field sequence, so the constructor can read
 * back what Write produced. The ranking entries run this constructor first and then read their own
 * values.
 */
#include "protocol/SPlayerInfoData.h"

#include "CommonFile/CBufFile.h"

SPlayerInfoData::SPlayerInfoData(IBufReader& reader)
{
    reader.Read(m_nPlayerID);
    reader.Read(m_nWorkID);
    reader.Read(m_strName);
    reader.Read(m_nLevel);
    reader.Read(m_nZhanli);
    reader.Read(m_nVIPLevel);
}

// A field added here must be added at the same place in the constructor, or the values behind it
// shift.
void SPlayerInfoData::Write(CBufFile& out) const
{
    out.Write(m_nPlayerID);
    out.Write(m_nWorkID);
    out.Write(m_strName);
    out.Write(m_nLevel);
    out.Write(m_nZhanli);
    out.Write(m_nVIPLevel);
}
