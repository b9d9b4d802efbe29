#pragma once
// The item screens on the screen fixture: the main player is a hero of profession 2 at
// level 20 with 100000 money, and the dictionary holds the texts the item screens show
// (as the shipped sample words them). Every test of the group adds the same texts, in
// the same order: the description writers keep their templates for the process, and
// the attribute and type names are found by consecutive ids.
#include "CommonFile/CReference.h"
#include "uikit/CRichTextFormatter.h"
#include "uikit/FindChild.h"
#include "data/CDictionary.h"
#include "engine/CRichText.h"
#include "model/CInventory.h"
#include "model/CPropEquipment.h"
#include "model/CPropPet.h"
#include "model/CPropTemplate.h"
#include "support/PropRecordBytes.h"
#include "support/RecordBytes.h"
#include "support/ScreenFixture.h"
#include "ui/character/CEquipmentChangePanel.h"
#include "ui/character/CEquipmentInfoItem.h"
#include "ui/character/CEquipmentInfoPanel.h"

#include <string>
#include <vector>

class ItemScreenTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        AddTexts({
            { "Requset_failure", "The request failed." },
            { "general_info_lack_coin", "Not enough money." },
            { "general_info_lack_dimond", "Not enough diamonds." },
            { "general_info_lack", "You do not have enough of this item." },
            { "level_not_enough", "Your level is too low for this." },
            { "Success_zhuangbei", "Equipped." },
            { "This_is_not_Artifact", "This is not an artifact." },
            { "Artifact_is_max_level", "This artifact is at its highest level." },
            { "AttributeChangeLevel", "Only equipment above level 9 can have its attributes changed." },
            { "Only_purple_quality_or", "Only purple or orange equipment can have its attributes changed." },
            { "Artifact_has_been_double_attribute", "This artifact already has both of its attributes." },
            { "The_package_is_full", "The equipment bag is full." },
            { "ArtifactLV1_is_max", "The artifact's first level is at its highest." },
            { "ArtifactLV2_is_max", "The artifact's second level is at its highest." },
            { "update_equip_reforg_5", "The artifacts are fused." },
            { "All_Profession", "Every profession" },
            { "Only_yuxuezhanshi", "Mages only" },
            { "Only_jiazhajianji", "Priests only" },
            { "Only_youlinlieshou", "Warlocks only" },
            { "Only_meihuoyaoji", "Warriors only" },
            { "Only_muguangshengnv", "Rangers only" },
            { "Only_hanshuangnvwu", "Assassins only" },
            { "prop_quality_color_0", "#cFFFFFFFF" },
            { "prop_quality_color_1", "#cFF3CD23C" },
            { "prop_quality_color_2", "#cFF3C8CFF" },
            { "prop_quality_color_3", "#cFFB43CFF" },
            { "prop_quality_color_4", "#cFFFF8C1E" },
            { "prop_quality_color_5", "#cFFFF3C3C" },
            { "prop_gem_color_0", "#cFFFF5050" },
            { "prop_gem_color_1", "#cFF5080FF" },
            { "prop_gem_color_2", "#cFF50D050" },
            { "prop_gem_color_3", "#cFFFFD040" },
            { "prop_gem_color_35", "#cFFE0E0E0" },
            { "attr_str", "Strength " },
            { "attr_1", "Agility " },
            { "attr_2", "Intellect " },
            { "attr_3", "Stamina " },
            { "attr_4", "HP " },
            { "attr_5", "MP " },
            { "attr_6", "Min attack " },
            { "attr_7", "Max attack " },
            { "attr_8", "Defence " },
            { "attr_9", "Magic defence " },
            { "attr_10", "Critical " },
            { "attr_11", "Accuracy " },
            { "attr_12", "Dodge " },
            { "attr_13", "Critical resistance " },
            { "attr_14", "HP regeneration " },
            { "attr_15", "MP regeneration " },
            { "attr_16", "Critical damage " },
            { "attr_17", "Block " },
            { "attr_18", "Counterattack " },
            { "attr_19", "Double cast " },
            { "attr_20", "Critical damage reduction " },
            { "attr_21", "Life leech " },
            { "attr_22", "Reflection " },
            { "attr_23", "Penetration " },
            { "attr_24", "Magic penetration " },
            { "attr_25", "Gold found " },
            { "attr_26", "Items found " },
            { "attr_27", "Experience gained " },
            { "attr_28", "Debuff resistance " },
            { "attr_29", "HP regeneration rate " },
            { "attr_30", "MP regeneration rate " },
            { "attr_atk", "Attack " },
            { "attr_all_base", "All primary attributes " },
            { "prop_type_weapon", "Weapon" },
            { "prop_type_subweapon", "Off-hand" },
            { "prop_type_head", "Head" },
            { "prop_type_necklace", "Necklace" },
            { "prop_type_body", "Body" },
            { "prop_type_leg", "Legs" },
            { "prop_type_belt", "Belt" },
            { "prop_type_ring", "Ring" },
            { "prop_type_hand", "Hands" },
            { "prop_type_foot", "Feet" },
            { "equipment_desc_head", "#[#cffffcc00Level %d#] %s#r%s" },
            { "equipment_desc_work", "#[#cffb4b4b4For %s only#]#r" },
            { "all_profession", "#[#cffb4b4b4For every profession#]#r" },
            { "equipment_desc_score", "#[#cffffcc00Combat power %d#]#r" },
            { "equipment_desc_strengthen", "#[#cff3cd23cStrengthened +%d#]#r" },
            { "equipment_desc_attr_1", "#[#cffffffff%s%s#]#r" },
            { "equipment_desc_append", "#[#cff3c8cffAppended +%d#]#r" },
            { "equipment_desc_attr_2", "#[#cff3cd23c%s%s#]#r" },
            { "equipment_desc_super", "#[#cffff8c1eArtifact level %d#]#r" },
            { "equipment_desc_special_super", "#[#cffff3c3cSpecial artifact level %d#]#r" },
            { "equipment_desc_attr_3", "#[#cffff8c1e%s%s#]#r" },
            { "equipment_desc_gem", "%s: %s%s#r" },
            { "equipment_desc_properties", "#[#cffb4b4b4Up to %s added attributes#]#r" },
        });
    }

    PlayerBlock StartingPlayer() const override { return PlayerBlock().Work(2).Level(20).Money(100000); }

    // A piece with nothing done to it but its artifact levels.
    static SPiece Piece(uint16_t id, uint8_t lv1 = 0, uint8_t lv2 = 0)
    {
        SPiece p;
        p.ID = id;
        p.LV1 = lv1;
        p.LV2 = lv2;
        return p;
    }

    // A piece put into the main player's equipment bag, its lines taken; the bag holds it.
    static CPropEquipment* GiveEquipment(const SPiece& record)
    {
        CReference<CPropEquipment> item = ReadPiece(record);
        EXPECT_TRUE(item && Player()->PickUpProp(item, false));
        TakeNotices();
        return item.GetPtr();
    }

    // A fox in the pet bag; the bag holds it.
    static CPropPet* GivePet()
    {
        CReference<CProp> fox(CPropTemplate::GetTemplateByID(401)->CreateProp());
        EXPECT_TRUE(Player()->PickUpProp(fox, false));
        TakeNotices();
        return static_cast<CPropPet*>(fox.GetPtr());
    }

    // count of the goods item, stacked into the goods bag; the bag's item.
    static CProp* GiveGoods(unsigned short id, unsigned int count)
    {
        CReference<CProp> item(CPropTemplate::GetTemplateByID(id)->CreateProp());
        item->SetStackCount(count);
        Player()->PickUpProp(item, false);
        TakeNotices();
        CInventory* goods = Player()->GetInventory(PLAYER_INVENTORY_GOODS);
        for (unsigned short i = 0; i < goods->GetSize(); ++i)
            if (CProp* held = goods->GetProp(i); held && held->GetID() == id)
                return held;
        return nullptr;
    }

    // The notice line of a key.
    static std::string Text(const char* key)
    {
        return std::string(CDictionary::Inst().GetValueByKey(key)) + "\n";
    }

    // What a rich text shows: its texts, a line break as '\n'.
    static std::string Shown(const CRichTextFormatter* formatter)
    {
        std::string text;
        const CRichText* rich = formatter ? formatter->GetRichText() : nullptr;
        for (size_t i = 0; rich && i < rich->GetElementCount(); ++i)
            text += rich->GetElement(i)->GetKind() == ERichElementKind::LineBreak
                ? std::string("\n")
                : rich->GetElement(i)->GetText();
        return text;
    }
};

// The equipment picker on the scene, over whatever the fixture builds before it.
class PickerTest : public ItemScreenTest
{
protected:
    void SetUp() override
    {
        ItemScreenTest::SetUp();
        BuildBelowPicker();
        m_pPicker = new CEquipmentChangePanel(nullptr, m_Scene.Get());
    }

    // The screens the picker is drawn over.
    virtual void BuildBelowPicker() { }

    // A widget of a candidate row, by its path in the row.
    CWidget* RowWidget(size_t row, const char* path) const
    {
        return FindChild<CWidget>(m_pPicker->GetRows().at(row)->GetNode(), path);
    }

    // The items of the visible rows, in list order.
    std::vector<CProp*> Listed() const
    {
        std::vector<CProp*> items;
        for (CEquipmentInfoItem* row : m_pPicker->GetRows())
            if (row->GetNode()->IsVisible())
                items.push_back(row->GetProp());
        return items;
    }

    CEquipmentChangePanel* m_pPicker = nullptr;
};

// An operation panel of the detail panel, built as the main screen builds them: the
// detail panel, then the panel, then the picker over both.
template <class T> class OperationPanelTest : public PickerTest
{
protected:
    void BuildBelowPicker() override
    {
        m_pDetail = new CEquipmentInfoPanel(nullptr, m_Scene.Get());
        m_pPanel = new T(nullptr, m_Scene.Get());
    }

    bool Shows() const { return m_pPanel->GetNode()->IsVisible(); }
    std::string Label(const std::string& path) const { return LabelText(m_pPanel, path.c_str()); }
    bool ClickPanel(const std::string& path) { return Click(m_pPanel, path.c_str()); }
    // Opens the detail panel for the piece and presses its operation button of that tag.
    bool OpenFromDetail(CPropEquipment* piece, int operation)
    {
        m_pDetail->ShowPropEquipment(piece, CEquipmentInfoPanel::OWNER_PLAYER);
        auto* button = dynamic_cast<CWidget*>(
            Find(m_pDetail, "Image_1:Image_36:Image_31:heidi:Image_37")->GetChildByTag(operation));
        return Click(button);
    }

    CEquipmentInfoPanel* m_pDetail = nullptr;
    T* m_pPanel = nullptr;
};
