#pragma once
// One piece of equipment: the levels and rolled values its operations change, and
// what it adds to the character wearing it.
#include "CommonFile/CReference.h"
#include "model/CProp.h"

#include <cstdint>
#include <vector>

class CCharacter;
class CPlayer;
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

    // What the item adds to its wearer: main, append, gems up to the first empty
    // hole, added values, and for quality 5 the artifact amounts. TakeOff takes
    // away exactly what PutOn adds.
    void PutOn(CCharacter* wearer);
    void TakeOff(CCharacter* wearer);
    // The artifact amounts alone, added (sign 1) or taken away (sign -1).
    void ModifyArtifactAttr(CCharacter* wearer, int sign);
    // The combat power of what the item adds, computed on a fresh character.
    unsigned int CalcZhanli();

    // The artifact line the item screens show, in hundredths of the applied amounts.
    unsigned short GetSuperAttrByTypeSpecial(unsigned short type, bool special) const;
    unsigned int GetSuperAttrValueByTypeSpecial(unsigned short type, bool special) const;

    // The forge. A check step writes at most one refusal line to the notice
    // channel and changes nothing (a missing rule row refuses without a line);
    // an apply step carries out what the server decided, drawing exactly what the
    // server drew. Materials come from the goods bag.
    static constexpr int ADVANCE_ITEMS = 4;
    static constexpr int DEVOUR_ITEMS = 4;
    static constexpr unsigned int NO_ADVANCE = 0xffffffffu;
    static constexpr unsigned int FUSE_MONEY = 50000;
    // Flags of Inherit.
    static constexpr unsigned char INHERIT_STRENGTHEN = 1;
    static constexpr unsigned char INHERIT_APPEND = 2;
    static constexpr unsigned char INHERIT_FOSTER = 4;
    static constexpr unsigned char INHERIT_QUALITY = 8;

    bool CheckStrengthen(CPlayer* player, bool protect) const;
    // The server's half: checks, rolls and applies.
    bool Strengthen(CPlayer* player, bool protect);
    void Strengthen(CPlayer* player, bool protect, bool success);
    bool CheckAppend(CPlayer* player, bool protect) const;
    bool Append(CPlayer* player, bool protect);
    void Append(CPlayer* player, bool protect, bool success);
    bool CheckFoster(CPlayer* player) const;
    bool Foster(CPlayer* player);
    // NO_ADVANCE when the items or the rule row do not fit.
    static unsigned int GetAdvanceMoney(CPropEquipment* const items[ADVANCE_ITEMS]);
    static bool CheckAdvance(CPlayer* player, CPropEquipment* const items[ADVANCE_ITEMS]);
    // The new item, null when refused.
    static CReference<CPropEquipment> Advance(CPlayer* player, CPropEquipment* const items[ADVANCE_ITEMS]);
    // The inherit flags this item offers as source or as target.
    unsigned char GetInheritType(bool asSource) const;
    // The cost, or -1.
    long long CheckInherit(CPlayer* player, CPropEquipment* source, unsigned char flags) const;
    bool Inherit(CPlayer* player, CPropEquipment* source, unsigned char flags);
    bool CanDecompose() const;
    bool Decompose(CPlayer* player);
    void InlayGem(CPlayer* player, unsigned short gemID, unsigned char hole);
    void TakeOffGem(CPlayer* player);
    void OpenHole(CPlayer* player, unsigned char hole);
    unsigned int GetArtifactDevourMoney(CPropEquipment* const items[DEVOUR_ITEMS]) const;
    void ArtifactDevour(CPlayer* player, CPropEquipment* const items[DEVOUR_ITEMS]);
    void ArtifactFuse(CPlayer* player, unsigned short slot);
    // Re-rolls the unlocked rolled values, keeping their sum. It draws from the
    // shared generator as it stands, which the server's answer does not set, so
    // the values shown are provisional until the item arrives again.
    void AttributeChange(CPlayer* player, const bool locked[ADD_ATTR_COUNT], int payType);
    // The list split anew into as many parts with the same total.
    static std::vector<int64_t> NumChange(const std::vector<int64_t>& list, int payType);

    // The player's cloak.
    static bool CheckStrengthenCloak(CPlayer* player);
    static void StrengthenCloak(CPlayer* player);
    static void CloakPutOn(CPlayer* player);
    static void CloakTakeOff(CPlayer* player);

private:
    void Apply(CCharacter* wearer, int sign);

    uint32_t m_nZhanli = 0; // the value CalcZhanli gave last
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
