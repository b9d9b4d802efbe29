#include "protocol/SPlayerInfoData.h"

SPlayerInfoData::SPlayerInfoData(IBufReader& reader)
{
    reader.Read(m_nPlayerID);
    reader.Read(m_nWorkID);
    reader.Read(m_strName);
    reader.Read(m_nLevel);
    reader.Read(m_nZhanli);
    reader.Read(m_nVIPLevel);
}
