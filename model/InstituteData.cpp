/*
 * Reads and writes the research record; both directions must keep the same field order.
 */
#include "model/InstituteData.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/IBufReader.h"

InstituteData::InstituteData(IBufReader& reader)
{
    // Returning early leaves the members at their defaults, with research id 0.
    if (reader.Read<uint8_t>() == 0)
        return;
    reader.Read(m_nResearchID);
    reader.Read(m_nEquipTemplateID);
    reader.Read(m_strGems);
    reader.Read(m_nEndTime);
    reader.Read(m_nValue1);
    reader.Read(m_nValue2);
    reader.Read(m_nState);
    reader.Read(m_nValue3);
}

void InstituteData::Clear()
{
    *this = InstituteData();
}

void InstituteData::ToBuf(CBufFile& out) const
{
    // The id alone decides: with id 0 the other fields are not written, whatever they hold.
    if (m_nResearchID == 0)
    {
        out.Write<uint8_t>(0);
        return;
    }
    out.Write<uint8_t>(1);
    out.Write(m_nResearchID);
    out.Write(m_nEquipTemplateID);
    out.Write(m_strGems);
    out.Write(m_nEndTime);
    out.Write(m_nValue1);
    out.Write(m_nValue2);
    out.Write(m_nState);
    out.Write(m_nValue3);
}
