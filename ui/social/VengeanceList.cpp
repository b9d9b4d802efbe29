/*
 * Places the relation list in its own layout, binds a button that challenges and one that hides,
 * and hands the target taken from the list to the arena challenge.
 */
#include "ui/social/VengeanceList.h"

#include "uikit/BindWidget.h"
#include "model/CPlayer.h"
#include "ui/social/ArenaChallenge.h"

VengeanceList::VengeanceList(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void VengeanceList::OnCreated()
{
    BuildList("Image_1:Image_15:Image_10:Image_2:Image_1:ScrollView_1");
    CWidget* root = GetNode();
    BindButton(
        root, "Image_1:Image_15:Image_10:Button_1", [this](CWidget* sender) { OnVengeance(sender); },
        EClickSound::Play);
    BindButton(
        root, "Image_1:Image_15:Button_2", [this](CWidget* sender) { OnHide(sender); }, EClickSound::Play);
}

void VengeanceList::OnVengeance(CWidget*)
{
    const uint32_t target = TakeTarget();
    CPlayer* main = CPlayer::GetMainPlayer();
    // A target of zero starts no challenge, and neither does a missing player.
    if (target && main)
        StartArenaChallenge(*main, target);
}
