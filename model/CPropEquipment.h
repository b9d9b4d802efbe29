#pragma once
// One piece of equipment: the levels and rolled values its operations change, and
// what it adds to the character wearing it.
#include "model/CProp.h"

#include <cstdint>

class CPropTemplateEquipment;

class CPropEquipment : public CProp
{
public:
    static constexpr int HOLE_COUNT = 5;
    static constexpr int ADD_ATTR_COUNT = 4;
    static constexpr uint16_t WEARER_PLAYER = 65535;

    // Every field 0, worn by nobody; the special flag from the template.
    CPropEquipment(CPropTemplate* t, unsigned int count);

    // 60 bytes in all, with the template id and stack count.
    void Pack(CBufFile& out) const override;
    bool UnPack(IBufReader& in) override;

    CPropTemplateEquipment* GetEquipTemplate() const;

    unsigned char GetStrengthenLevel() const { return m_nStrengthenLevel; }
    unsigned char GetAppendLevel() const { return m_nAppendLevel; }
    unsigned char GetArtifactLV1() const { return m_nArtifactLV1; }
    unsigned char GetArtifactLV2() const { return m_nArtifactLV2; }
    unsigned char GetArtifactExp1() const { return m_nArtifactExp1; }
    unsigned char GetArtifactExp2() const { return m_nArtifactExp2; }
    bool IsEquipped() const { return m_bEquipped; }
    unsigned short GetEquipPetIndex() const { return m_nWearer; }
    unsigned short GetGemID(int hole) const;
    bool IsHoleOpen(int hole) const;

    unsigned char GetWork() const;
    unsigned char GetMainAttrType() const;
    unsigned char GetAppendAttrType() const;
    unsigned char GetSuperAttrType() const;
    // Kept per item, as its record carries it: one template's items may differ,
    // and what PutOn added must be what TakeOff takes away.
    bool IsSpecial() const { return m_bSpecial != 0; }
    void SetSpecial(bool special) { m_bSpecial = special ? 1 : 0; }
    // Rolled plus fostered value of attribute i (0 to 3).
    int GetAddAttr(int i) const;

    void OnEquipped(unsigned short wearer);
    // The wearer keeps its value.
    void OnUnEquipped() { m_bEquipped = false; }

    // The template's main value, scaled by the strengthen factor of the current
    // level in single precision and truncated.
    unsigned int GetMainAttr() const;
    unsigned int GetAppendAttr() const;
    // Always 0: the super attribute type never changes a character.
    unsigned int GetSuperAttrValue() const { return 0; }
    // 255 and 0 for a hole without a gem (or a gem id naming no gem).
    unsigned char GetGemAttrType(int hole) const;
    unsigned int GetGemAttrValue(int hole) const;

    // A hole is open exactly when it gets a gem.
    void SetGemID(const unsigned short ids[HOLE_COUNT]);
    // Activates artifact level 1, or level 2 for a special item.
    void SetArtifactLV(bool special);
    // The creation roll: added values and the first holes opened.
    void SetRolled(const int32_t added[ADD_ATTR_COUNT], unsigned char openHoles);

    // The artifact line the item screens show, in hundredths of the applied amounts.
    unsigned short GetSuperAttrByTypeSpecial(unsigned short type, bool special) const;
    unsigned int GetSuperAttrValueByTypeSpecial(unsigned short type, bool special) const;

private:
    bool m_bEquipped = false;
    uint16_t m_nWearer = WEARER_PLAYER;
    uint8_t m_nStrengthenLevel = 0;
    uint8_t m_nAppendLevel = 0;
    int32_t m_nRolledAttr[ADD_ATTR_COUNT] = {};
    int32_t m_nFosterAttr[ADD_ATTR_COUNT] = {};
    uint8_t m_nHoleState[HOLE_COUNT] = {}; // 1 open
    uint16_t m_nGemID[HOLE_COUNT] = {};
    uint8_t m_nArtifactLV1 = 0;
    uint8_t m_nArtifactLV2 = 0;
    uint8_t m_nArtifactExp1 = 0;
    uint8_t m_nArtifactExp2 = 0;
    uint8_t m_bSpecial = 0; // the byte as the record holds it
};
