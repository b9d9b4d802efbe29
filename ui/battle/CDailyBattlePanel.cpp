/*
 * Connects the three dungeon entries of one layout to the requests that start them. OnCreated
 * finds each kind's button and count label, stores the labels by kind and builds the purchase
 * dialog under the same root. Showing the panel rewrites the counts from the main player; a start
 * button runs its handler, which goes through Start to send the kind and close the panel.
 */
#include "ui/battle/CDailyBattlePanel.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "protocol/ArenaMessages.h"
#include "ui/battle/CDailyBattleBuyPanel.h"

#include <memory>
#include <string>

namespace {

const char* const LAYOUT = "richangfuben/richangfuben.csb";
const char* const FRAME = "Image_1_0:Image_15";

// A label by name among node's own children, without reporting a miss: the caller
// looks elsewhere next.
CTextLabel* OwnLabel(const CSceneNode* node, const char* name)
{
    // The first child of that name settles the search: if it is not a text label the cast gives
    // null and later children are not tried.
    if (node)
        for (CSceneNode* child : node->GetChildren())
            if (child->GetName() == name)
                return dynamic_cast<CTextLabel*>(child);
    return nullptr;
}

} // namespace

CDailyBattlePanel::CDailyBattlePanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CDailyBattlePanel::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    CWidget* frame = FindChild<CWidget>(root, FRAME);
    BindButton(
        frame, "Button_7", [this](CWidget* w) { OnHide(w); }, EClickSound::Play);
    BindButton(
        frame, "ditu:Button_14", [this](CWidget* w) { OnBuyCount(w); }, EClickSound::Play);

    using Handler = void (CDailyBattlePanel::*)(CWidget*);
    struct SDungeon
    {
        const char* Image;
        const char* Button;
        const char* Label;
        Handler Start;
    };
    // A row's index is its dungeon kind, so the rows must keep the order of KIND_MATERIAL,
    // KIND_MONEY and KIND_EXP. Swapping two would show one kind's count on another's picture,
    // since m_pCounts is filled by the same index.
    const SDungeon dungeons[KINDS] = {
        { "Image_20", "Button_11", "Text_1_0_1_0", &CDailyBattlePanel::StartMaterial },
        { "Image_21", "Button_12", "Text_1_0_1", &CDailyBattlePanel::StartMoney },
        { "Image_22", "Button_13", "Text_1_0", &CDailyBattlePanel::StartExp },
    };
    CWidget* map = FindChild<CWidget>(frame, "ditu:Image_13_0");
    for (int kind = 0; kind < KINDS; ++kind) {
        const SDungeon& d = dungeons[kind];
        CWidget* image = FindChild<CWidget>(map, d.Image);
        // Copied out of the table because the click callback runs after this local array is gone.
        const Handler start = d.Start;
        CWidget* button = BindButton(
            image, d.Button, [this, start](CWidget* w) { (this->*start)(w); }, EClickSound::Play);
        // The count label sits on the button or, failing that, on its image.
        m_pCounts[kind] = OwnLabel(button, d.Label);
        if (!m_pCounts[kind])
            m_pCounts[kind] = FindChild<CTextLabel>(image, d.Label);
    }
    // Ours until a root holds it, so it is freed when its layout does not load.
    auto buy = std::make_unique<CDailyBattleBuyPanel>(m_pLoadContext, root);
    m_pBuyPanel = buy->GetNode() ? buy.release() : nullptr;
}

void CDailyBattlePanel::OnSetVisible(bool visible)
{
    if (!visible)
        return;
    for (unsigned char kind = 0; kind < KINDS; ++kind)
        RefreshChallengeCount(kind);
}

// A kind of 3 or more gets no label from GetCountLabel's range check and is ignored. With 2
// attempts left of 3 allowed the label reads 2/3.
void CDailyBattlePanel::RefreshChallengeCount(unsigned char kind)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CTextLabel* label = GetCountLabel(kind);
    if (!player || !label)
        return;
    label->SetString(std::to_string(player->GetCurDailyBattleCount(kind)) + "/"
        + std::to_string(player->GetMaxDailyBattleCount(kind)));
}

void CDailyBattlePanel::Start(unsigned char kind)
{
    if (CPlayer* player = CPlayer::GetMainPlayer()) {
        CC2S_StartDailyBattle request;
        request.m_nKind = kind;
        player->Send(request);
    }
    // Closes whether or not a request went out.
    SetVisible(false);
}

void CDailyBattlePanel::StartMaterial(CWidget*)
{
    Start(KIND_MATERIAL);
}

void CDailyBattlePanel::StartMoney(CWidget*)
{
    Start(KIND_MONEY);
}

void CDailyBattlePanel::StartExp(CWidget*)
{
    Start(KIND_EXP);
}

void CDailyBattlePanel::OnBuyCount(CWidget*)
{
    if (m_pBuyPanel)
        m_pBuyPanel->SetVisible(true);
}

void CDailyBattlePanel::OnHide(CWidget*)
{
    SetVisible(false);
}
