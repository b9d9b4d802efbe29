#pragma once
// A pet kind: its pictures and the profession data its fighter grows from.
#include "model/CPropTemplate.h"

class CPropTemplatePet : public CPropTemplate
{
public:
    // Columns 0 id, 1 name, 2 icon, 3 description, 4 quality, 5 head icon,
    // 6 portrait, 7 profession id.
    void ReadRow(const CTabFile& tab, unsigned int row);

    // A new CPropPet.
    CProp* CreateProp() override;

    const std::string& GetHeadName() const { return m_strHead; }
    const std::string& GetPortraitName() const { return m_strPortrait; }
    unsigned short GetWorkID() const { return m_nWorkID; }

private:
    std::string m_strHead;
    std::string m_strPortrait;
    uint16_t m_nWorkID = 0;
};
