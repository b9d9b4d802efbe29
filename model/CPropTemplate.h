#pragma once
// The static data of one item id, and the registry of every template by id and by
// tag. Templates are loaded once at start (InitTemplates) and only read afterwards;
// the registry owns them until the process ends.
#include "CommonFile/CReference.h"
#include "CommonFile/FileFilter.h"
#include "model/SPropComposeData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CProp;
class CTabFile;

class CPropTemplate
{
public:
    CPropTemplate() = default;
    virtual ~CPropTemplate();
    CPropTemplate(const CPropTemplate&) = delete;
    CPropTemplate& operator=(const CPropTemplate&) = delete;

    // A new item of this template with stack count 1 (reference count 0).
    virtual CProp* CreateProp();
    // Below a maximum stack of 2, count separate items; otherwise count more units
    // on the first item of this id already in the list, or one new stack.
    virtual void CreateProps(unsigned short count, std::vector<CReference<CProp>>& out);
    virtual unsigned short GetLevel() const { return 0; }

    unsigned short GetID() const { return m_nID; }
    unsigned short GetType() const { return m_nType; }
    const std::string& GetPropName() const { return m_strName; }
    const std::string& GetIconName() const { return m_strIcon; }
    const std::string& GetDesc() const { return m_strDesc; }
    unsigned char GetQuality() const { return m_nQuality; }
    unsigned int GetMaxStackCount() const { return m_nMaxStack; }
    unsigned int GetPrice() const { return m_nPrice; }
    bool IsEquip() const;
    // The name in the colour of its quality, as rich-text markup.
    std::string GetPropNameWithQualityColor() const;

    // Reads every item table and XML file under "config/items/" into the registry,
    // which is emptied first; with a filter, only the files it takes
    // (CommonFile/FileFilter.h).
    static void InitTemplates(const FileFilter& reads = nullptr);
    // Drops every template; items must not outlive this.
    static void ReleaseTemplates();

    // Takes ownership. Stored at id - 1, replacing an earlier one of the same id
    // (equipment also joins its level-and-quality list); an id of 0 is kept but
    // never found.
    static void AddTemplate(CPropTemplate* t);
    static void AddTemplateByTag(CPropTemplate* t, const char* tag);
    static void AddComposeData(const SPropComposeData& recipe);
    static CPropTemplate* GetTemplateByID(unsigned short id);
    // The ids of the templates loaded, each once, in ascending order (0 left out).
    static std::vector<unsigned short> GetTemplateIDs();
    static CPropTemplate* GetTemplateByTag(const char* tag);
    static const SPropComposeData* GetComposeData(unsigned short productID);

    // Plain fields as the loaders set them.
    void SetBase(unsigned short id, unsigned short type, const std::string& name, const std::string& icon,
        const std::string& desc, unsigned char quality, unsigned int maxStack, unsigned int price);
    // Columns 0 to 6 shared by materials, books, auras and gems: id, name, icon
    // under iconFolder, description, maximum stack, price, quality.
    void ReadItemRow(const CTabFile& tab, unsigned int row, unsigned short type, const char* iconFolder);

protected:
    uint16_t m_nID = 0;
    uint16_t m_nType = 0;
    std::string m_strName;
    std::string m_strIcon;
    std::string m_strDesc;
    uint8_t m_nQuality = 0;
    uint32_t m_nMaxStack = 0;
    uint32_t m_nPrice = 0;

private:
    // The base registry only; ReleaseTemplates also empties the class lists.
    static void ReleaseRegistry();

    static std::vector<std::unique_ptr<CPropTemplate>> s_Owned;
    static std::vector<CPropTemplate*> m_pTemplates; // by id - 1, gaps are null
    static std::map<std::string, CPropTemplate*, std::less<>> m_mapTemplatesByTag;
    static std::map<uint16_t, SPropComposeData> m_mapComposeData;
};

// An icon cell as the screens load it: folder + cell + ".csb".
std::string PropIconPath(const char* folder, const char* cell);
// The text of a dictionary key with one number in it ("prop_quality_color_%d").
std::string PropColorText(const char* keyFormat, int n);
