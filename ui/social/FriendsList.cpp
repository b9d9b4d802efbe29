/*
 * Adds removal and search to the shared relation list. Rows and selection stay in the base class,
 * whose BuildList runs first on creation; the handlers here only open the two dialogs, if these
 * exist.
 */
#include "ui/social/FriendsList.h"

#include "uikit/BindWidget.h"
#include "ui/social/DeletePanel.h"
#include "ui/social/QueryPanel.h"

FriendsList::FriendsList(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void FriendsList::OnCreated()
{
    BuildList("Image_1:Image_10:catu:heidi:Image_15:ScrollView_2");
    CWidget* root = GetNode();
    BindButton(
        root, "Image_1:Image_10:Button_2", [this](CWidget* sender) { OnHide(sender); }, EClickSound::Play);
    BindButton(
        root, "Image_1:Image_10:catu:Button_1", [this](CWidget* sender) { OnDelete(sender); }, EClickSound::Play);
    BindButton(
        root, "Image_1:Image_10:catu:Button_1_0", [this](CWidget* sender) { OnQuery(sender); }, EClickSound::Play);
}

void FriendsList::OnDelete(CWidget*)
{
    // TakeTarget has already told the player when it returns 0, so no second notice is needed
    // here.
    if (const uint32_t target = TakeTarget())
        if (DeletePanel* panel = DeletePanel::Inst())
            panel->Show(target, CSocial::FRIENDS);
}

void FriendsList::OnQuery(CWidget*)
{
    if (QueryPanel* panel = QueryPanel::Inst())
        panel->SetVisible(true);
}
