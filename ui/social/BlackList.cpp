/*
 * Connects the shared relation list to the blacklist layout and its delete and close buttons.
 */
#include "ui/social/BlackList.h"

#include "uikit/BindWidget.h"
#include "ui/social/DeletePanel.h"

BlackList::BlackList(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void BlackList::OnCreated()
{
    BuildList("Image_1:Image_16:Image_11:Image_2:Image_1:ScrollView_1");
    CWidget* root = GetNode();
    BindButton(
        root, "Image_1:Image_16:Image_11:Button_2", [this](CWidget* sender) { OnDelete(sender); }, EClickSound::Play);
    BindButton(
        root, "Image_1:Image_16:Button_3", [this](CWidget* sender) { OnHide(sender); }, EClickSound::Play);
}

void BlackList::OnDelete(CWidget*)
{
    // A target of 0 means there is nobody to remove, so the dialog stays closed. The dialog also
    // receives the relation kind, as the id alone does not name the list.
    if (const uint32_t target = TakeTarget())
        if (DeletePanel* panel = DeletePanel::Inst())
            panel->Show(target, CSocial::BLACKLIST);
}
