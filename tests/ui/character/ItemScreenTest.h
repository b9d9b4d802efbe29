#pragma once
// The item screens on the screen fixture: the main player is a hero of profession 2 at
// level 20 with 100000 money, and the dictionary holds the texts the item screens show
// (ItemTexts.h).
#include "CommonFile/CReference.h"
#include "uikit/CPropIcon.h"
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
#include "ui/character/ItemTexts.h"

#include <string>
#include <vector>

// Where the item screens draw their icons and texts.
inline const char* const DETAIL_ICON = "Image_1:Image_36:Image_31:heidi:Image_37:Image_38:di";
inline const char* const DETAIL_TEXT = "Image_1:Image_36:Image_31:heidi:Image_37:Image_8:ScrollView_1";
inline const char* const DIALOG_ICON = "Image_1:Image_17:Image_4:wenzidi:Image_1:Button_4:Panel_1";
inline const char* const DIALOG_TEXT = "Image_1:Image_17:Image_4:wenzidi";
// In a picker row.
inline const char* const ROW_ICON = "Image_6:Button_3:Button_3_0";
inline const char* const ROW_TEXT = "ScrollView_2";
inline const char* const CONTRAST_LEFT_ICON = "Image_1:Image_17:Image_4:Image_3:mofazhen:Image_18:Image_38_3:Button_2";
inline const char* const CONTRAST_RIGHT_ICON = "Image_1:Image_17:Image_4:Image_3:mofazhen:Image_18_0:Image_2:Button_3";
inline const char* const CONTRAST_LEFT_TEXT = "Image_1:Image_17:Image_4:Image_3:mofazhen:Image_18:ScrollView_2";
inline const char* const CONTRAST_RIGHT_TEXT = "Image_1:Image_17:Image_4:Image_3:mofazhen:Image_18_0:ScrollView_1";
inline const char* const DEVOUR_CIRCLE = "Image_1:Image_17:beijingceng:heidi:mofazhen";
inline const char* const DEVOUR_TARGET = "Image_1:Image_17:beijingceng:heidi:mofazhen:Image_38_3:di";
inline const char* const FUSE_TARGET = "Image_1:Image_24:Image_19:Image_11:Image_10:Image_2:Button_1";
inline const char* const FUSE_MATERIAL = "Image_1:Image_24:Image_19:Image_11:Image_10:Image_2_0:Button_16";
inline const char* const REROLL_ICON = "Image_1:Image_34:Image_29:Image_26:mofazhen:touming:Image_19:fashi";
inline const char* const FUSE_RESULT = "Image_1:Image_24:Image_19:Image_11:Image_10:Image_2_0_0:Button_17";
// The picker's candidate list and the box of the worn piece above it.
inline const char* const PICKER_LIST = "Image_1:Image_16:Image_11:Image_10:Image_9:ScrollView_1";
inline const char* const PICKER_BOX = "Image_1:Image_16:Image_11:Image_10:Image_9:ScrollView_1_0";

class ItemScreenTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        AddTexts(ITEM_TEXTS);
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

    // The picker's candidate rows made so far, in list order, shown or not (each a clone
    // the list holds as a child).
    static std::vector<CEquipmentInfoItem*> PickerRows(CEquipmentChangePanel* picker)
    {
        return FramesIn<CEquipmentInfoItem>(picker, PICKER_LIST);
    }
    // The picker's display row of the worn piece, in the box above the list.
    static CEquipmentInfoItem* PickerCurrentRow(CEquipmentChangePanel* picker)
    {
        const CSceneNode* box = Find(picker, PICKER_BOX);
        return FrameOf<CEquipmentInfoItem>(box ? box->GetFirstChild() : nullptr);
    }

    // The notice line of a key.
    static std::string Text(const char* key)
    {
        return std::string(CDictionary::Inst().GetValueByKey(key)) + "\n";
    }

    // The devour panel's material slot k: the first child of the circle's holder tagged k.
    static CPropIcon* DevourMaterial(CUIFrame* panel, int k)
    {
        const CSceneNode* holder = Tagged(Find(panel, DEVOUR_CIRCLE), { k });
        return FrameOf<CPropIcon>(holder ? holder->GetFirstChild() : nullptr);
    }
    // The item icon drawn on the host at path, or null.
    static CPropIcon* IconAt(CUIFrame* frame, const char* path) { return FrameOf<CPropIcon>(Find(frame, path)); }
    // The rich text that stands in the view at path for its text label, or null.
    static CRichTextFormatter* RichTextIn(CUIFrame* frame, const char* path)
    {
        return FrameIn<CRichTextFormatter>(frame, path);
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

    std::vector<CEquipmentInfoItem*> Rows() const { return PickerRows(m_pPicker); }
    CEquipmentInfoItem* CurrentRow() const { return PickerCurrentRow(m_pPicker); }

    // A widget of a candidate row, by its path in the row.
    CWidget* RowWidget(size_t row, const char* path) const
    {
        return FindChild<CWidget>(Rows().at(row)->GetNode(), path);
    }

    // The items of the visible rows, in list order.
    std::vector<CProp*> Listed() const
    {
        std::vector<CProp*> items;
        for (CEquipmentInfoItem* row : Rows())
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
