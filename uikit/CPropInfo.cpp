/*
 * Shows one item through an icon and a rich-text description, and writes the markup for that
 * description. ShowProp stores the item and calls Refresh, which hands it to the icon and picks
 * the equipment writer, the common writer or no text. The equipment writers build their text in a
 * local CInfoFormatter: each piece parses a dictionary template and then feeds in its values, so
 * the order of the calls is the order of the text. The result goes to the caller's stream in one
 * step at the end.
 */
#include "uikit/CPropInfo.h"

#include "uikit/CPropIcon.h"
#include "uikit/CRichTextFormatter.h"
#include "uikit/FormatEquipmentDescAttr.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "data/CInfoFormatter.h"
#include "data/SWorkData.h"
#include "model/CProp.h"
#include "model/CPropEquipment.h"
#include "model/CPropTemplateGem.h"
#include "model/EPropType.h"

#include <sstream>
#include <string>

namespace {

// The description templates, looked up once and kept for the process. A missing key
// gives an empty template, which the formatter skips: its values then go into what
// is left of the template before it.
struct SDescTemplates
{
    SDescTemplates()
    {
        const CDictionary& dict = CDictionary::Inst();
        Head = dict.GetValueByKey("equipment_desc_head");
        Work = dict.GetValueByKey("equipment_desc_work");
        AllProfession = dict.GetValueByKey("all_profession");
        Score = dict.GetValueByKey("equipment_desc_score");
        Strengthen = dict.GetValueByKey("equipment_desc_strengthen");
        Attr1 = dict.GetValueByKey("equipment_desc_attr_1");
        Attr2 = dict.GetValueByKey("equipment_desc_attr_2");
        Attr3 = dict.GetValueByKey("equipment_desc_attr_3");
        Append = dict.GetValueByKey("equipment_desc_append");
        Super = dict.GetValueByKey("equipment_desc_super");
        SpecialSuper = dict.GetValueByKey("equipment_desc_special_super");
        Gem = dict.GetValueByKey("equipment_desc_gem");
        Properties = dict.GetValueByKey("equipment_desc_properties");
    }

    std::string Head, Work, AllProfession, Score, Strengthen, Attr1, Attr2, Attr3, Append, Super,
        SpecialSuper, Gem, Properties;
};

// Built on the first call, so the dictionary has to be filled before the first equipment
// description is written. The texts are copies: later changes to the dictionary do not reach them.
const SDescTemplates& Templates()
{
    static const SDescTemplates s_Templates;
    return s_Templates;
}

// The profession's name ("" for one without rule data), or "all professions" in the
// head's next place.
void WriteHead(CInfoFormatter& f, CPropEquipment* equipment)
{
    const SDescTemplates& t = Templates();
    // Both descriptions begin here, and this is the one template parsed with true; every later
    // piece passes false.
    f.Parse(t.Head.c_str(), true);
    f << equipment->GetLevel() << equipment->GetPropNameWithQualityColor();
    if (const unsigned char work = equipment->GetWork()) {
        const SWorkData* data = CFormula::Inst().GetWorkDataByID(work);
        f.Parse(t.Work.c_str(), false);
        f << (data ? data->Texts[0] : std::string());
    } else {
        f << t.AllProfession;
    }
}

void WriteMainAttr(CInfoFormatter& f, CPropEquipment* equipment)
{
    f.Parse(Templates().Attr1.c_str(), false);
    FormatEquipmentDescAttr(f, equipment->GetMainAttrType(), equipment->GetMainAttr());
}

// Handles the two artifact levels, which are independent of each other: special selects the second
// level, its template and its attribute. Level 0 writes nothing.
void WriteArtifact(CInfoFormatter& f, CPropEquipment* equipment, bool special)
{
    const SDescTemplates& t = Templates();
    const unsigned char level = special ? equipment->GetArtifactLV2() : equipment->GetArtifactLV1();
    if (level == 0)
        return;
    f.Parse((special ? t.SpecialSuper : t.Super).c_str(), false);
    f << static_cast<unsigned short>(level);
    // Parsed after the level has been fed in, so that the attribute that follows goes into this
    // template.
    f.Parse(t.Attr3.c_str(), false);
    const unsigned short type = equipment->GetType();
    FormatEquipmentDescAttr(f, static_cast<uint8_t>(equipment->GetSuperAttrByTypeSpecial(type, special)),
        equipment->GetSuperAttrValueByTypeSpecial(type, special));
}

// Holes in order; a hole whose id names no gem is left out.
void WriteGems(CInfoFormatter& f, CPropEquipment* equipment)
{
    for (int hole = 0; hole < CPropEquipment::HOLE_COUNT; ++hole) {
        const unsigned short id = equipment->GetGemID(hole);
        if (id == 0)
            continue;
        // The cast also turns away an id that belongs to a template of another kind.
        const auto* gem = dynamic_cast<const CPropTemplateGem*>(CPropTemplate::GetTemplateByID(id));
        if (!gem)
            continue;
        f.Parse(Templates().Gem.c_str(), false);
        f << gem->GetGemNameWithColor();
        FormatEquipmentDescAttr(f, equipment->GetGemAttrType(hole), equipment->GetGemAttrValue(hole));
    }
}

} // namespace

void CPropInfo::ShowProp(CProp* prop)
{
    // Stored before Refresh, which reads the item from here; Refresh can then be called again
    // alone to redraw the same item.
    m_pProp = prop;
    Refresh();
}

void CPropInfo::Refresh()
{
    CProp* prop = m_pProp.GetPtr();
    // The icon and the description are each optional. A null item is passed on too, and clears the
    // icon.
    if (m_pIcon)
        m_pIcon->InitByProp(prop);
    if (!m_pDescription)
        return;
    if (!prop) {
        m_pDescription->SetString("");
        return;
    }
    std::ostringstream text;
    const unsigned int type = prop->GetType();
    // An item that calls itself equipment but is not a CPropEquipment falls through to the type
    // test. A type that matches neither branch leaves the stream empty, so the previous item's
    // description is still replaced.
    if (auto* equipment = prop->IsEquip() ? dynamic_cast<CPropEquipment*>(prop) : nullptr)
        FormatEquipmentDesc(equipment, text);
    else if (type < PROP_TYPE_WEAPON || type == PROP_TYPE_GIFT_BOX)
        FormatCommonPropDesc(prop, text);
    m_pDescription->SetString(text.str().c_str());
}

void CPropInfo::FormatCommonPropDesc(CProp* prop, std::ostream& out)
{
    out << "#[#cffffcc00" << prop->GetPropName() << "#] #r"
        << "#[#cffffffff" << prop->GetDesc() << "#] #r";
}

void CPropInfo::FormatEquipmentDesc(CPropEquipment* equipment, std::ostream& out)
{
    const SDescTemplates& t = Templates();
    CInfoFormatter f;
    WriteHead(f, equipment);
    f.Parse(t.Score.c_str(), false);
    f << equipment->CalcZhanli();
    // Optional pieces parse their template only once the level is known not to be 0, so an
    // unstrengthened piece gets no strengthening text at all.
    if (const unsigned char level = equipment->GetStrengthenLevel()) {
        f.Parse(t.Strengthen.c_str(), false);
        f << static_cast<unsigned short>(level);
    }
    WriteMainAttr(f, equipment);
    if (const unsigned char level = equipment->GetAppendLevel()) {
        f.Parse(t.Append.c_str(), false);
        f << static_cast<unsigned short>(level);
        f.Parse(t.Attr1.c_str(), false);
        FormatEquipmentDescAttr(f, equipment->GetAppendAttrType(), equipment->GetAppendAttr());
    }
    // The index is also the attribute type. Values of 0, 15 and 0 in the first three places give a
    // single entry, type 1 with 15.
    for (int i = 0; i < CPropEquipment::ADD_ATTR_COUNT; ++i) {
        const int value = equipment->GetAddAttr(i);
        if (value == 0)
            continue;
        f.Parse(t.Attr2.c_str(), false);
        FormatEquipmentDescAttr(f, static_cast<uint8_t>(i), static_cast<uint32_t>(value));
    }
    WriteArtifact(f, equipment, false);
    WriteArtifact(f, equipment, true);
    WriteGems(f, equipment);
    out << f.GetBuf();
}

// Shares the head, main attribute, first artifact level and gems with FormatEquipmentDesc, but
// leaves out the score, strengthening, appended and added attributes and the second artifact
// level.
void CPropInfo::FormatEquipmentTemplateDesc(CPropEquipment* equipment, std::ostream& out)
{
    CInfoFormatter f;
    WriteHead(f, equipment);
    WriteMainAttr(f, equipment);
    f.Parse(Templates().Properties.c_str(), false);
    f << "4";
    WriteArtifact(f, equipment, false);
    WriteGems(f, equipment);
    out << f.GetBuf();
}
