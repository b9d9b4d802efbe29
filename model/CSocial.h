#pragma once
// The player's relation lists. Only what the player reads so far: the lists'
// readers and answers come with their own model.
#include "CommonFile/ReferenceObject.h"
#include "protocol/SPlayerInfoData.h"

#include <vector>

class CSocial : public CReferenceObject
{
public:
    const std::vector<SPlayerInfoData>& GetVengeanceList() const { return m_vecVengeance; }

private:
    std::vector<SPlayerInfoData> m_vecVengeance;
};
