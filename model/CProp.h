#pragma once
// One item the player owns, wears or receives: an instance of a template with a
// stack count, placed in at most one inventory slot. Equipment and pets derive
// from it; all three write and read themselves as the prop record.
#include "CommonFile/CReferenceObject.h"
#include "model/EPropReadResult.h"
#include "protocol/SPropID.h"

#include <cstdint>
#include <string>

class CBufFile;
class CInventory;
class CPlayer;
class CPropTemplate;
class IBufReader;

class CProp : public CReferenceObject
{
public:
    static constexpr unsigned char NO_INVENTORY = 255;
    static constexpr unsigned short NO_POSITION = 65535; // also "worn by the player"

    // Not in any inventory; reference count 0 until a holder takes it.
    CProp(CPropTemplate* t, unsigned int count);
    ~CProp() override;
    CProp(const CProp&) = delete;
    CProp& operator=(const CProp&) = delete;

    virtual unsigned short GetLevel() const;
    // The record from the template id on.
    virtual void Pack(CBufFile& out) const;
    // The record after the template id; false when the bytes ended inside it.
    virtual bool UnPack(IBufReader& in);

    // Reads one record and builds the item of its template's class. Null for an id
    // of 0, an unknown id or a record cut short; result says which. The caller
    // owns the item (reference count 0).
    static CProp* CreatePropFromBuf(IBufReader& in, EPropReadResult* result = nullptr);

    // Makes as many of the product as the money and the goods bag's materials
    // allow, up to count, and gives them to the player; the number made.
    static unsigned short Compose(CPlayer* player, unsigned short productID, unsigned short count);
    // The fragments that compose into an artifact, and how many one compose takes.
    static constexpr unsigned short ARTIFACT_FRAGMENT_ID = 35;
    static constexpr unsigned int ARTIFACT_FRAGMENTS = 10;
    // Ten of these fragments become one artifact piece of about the player's
    // level. False when the stack is short (nothing happens) or no such piece
    // exists (the fragments are gone, as on the server).
    bool ComposeArtifact(CPlayer* player);
    // The attribute a gem template adds; 255 for an id that names no gem.
    static unsigned char GetGemAttrByID(unsigned short id);

    CPropTemplate* GetTemplate() const { return m_pTemplate; }
    unsigned short GetID() const;
    unsigned short GetType() const;
    const std::string& GetPropName() const;
    const std::string& GetDesc() const;
    unsigned char GetQuality() const;
    std::string GetPropNameWithQualityColor() const;
    unsigned int GetStackCount() const { return m_nStackCount; }
    void SetStackCount(unsigned int count) { m_nStackCount = count; }
    // Template price times the stack count (32-bit).
    unsigned int GetPrice() const;
    bool IsEquip() const;

    int GetPosIndex() const { return m_nPosition; }
    CInventory* GetInventory() const { return m_pInventory; }
    // NO_INVENTORY when the item lies in none.
    unsigned char GetInventoryID() const;
    // Where items of this kind belong: equipment 1, pets 2, everything else 0.
    unsigned char GetPlayerInventoryID() const;
    SPropID GetPropID() const;
    // False exactly when the item is neither worn nor in an inventory.
    bool IsValid() const;

protected:
    // An operation that moves an item a quality step up or down.
    void SetTemplate(CPropTemplate* t) { m_pTemplate = t; }

private:
    friend class CInventory; // the only writer of the back reference

    CPropTemplate* m_pTemplate; // shared, not owned
    uint32_t m_nStackCount;
    CInventory* m_pInventory = nullptr;
    int32_t m_nPosition = -1;
};
