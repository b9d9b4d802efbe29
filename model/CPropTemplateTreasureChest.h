#pragma once
// A treasure chest: picking it up opens it when the player has its keys.
#include "model/CPropTemplateDropGroup.h"

class CPropTemplateTreasureChest : public CPropTemplateDropGroup
{
public:
    // A "treasurechest" element: id, needkey, name, icon, desc, quality and the
    // group's entries.
    void ReadXml(const TiXmlElement* e);

    unsigned short GetNeedKeyID() const { return m_nNeedKeyID; }
    // The battle statistics count chests of qualities 2 to 4 as kinds 0 to 2;
    // -1 for any other quality, which has no counter.
    int GetStatKind() const;

    // Opens the picked-up chests when the player has a key for each.
    void OnPickUp(CPlayer* player, CProp* prop) override;

private:
    uint16_t m_nNeedKeyID = 0;
};
