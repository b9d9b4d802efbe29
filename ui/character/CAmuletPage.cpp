/*
 * Fills a popup with one amulet level's row from CFormula and the main player's combat power. A
 * view button's click enters through ShowAmuletPage, which turns the sender's tag into a level and
 * hands it to SHowShuxing to write the labels. Combat power takes its own path: OnSetVisible
 * starts and stops the watch on attribute changes, whose trigger runs RefreshZhanli, so it is
 * followed only while the popup is shown.
 */
#include "ui/character/CAmuletPage.h"

#include "uikit/BindWidget.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "data/CFormula.h"
#include "data/SAmulet.h"
#include "engine/CLogger.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/EPlayerEvent.h"

namespace {

const char* const LAYOUT = "hushenfuduihuan/hufucakan.csb";
const char* const CONTENT = "Image_7:Image_4";

// The view buttons' tags in the card layouts, two per level (level 10 has one).
struct STagLevel
{
    int Tag;
    uint16_t Level;
};
const STagLevel TAG_LEVELS[] = { { 260, 1 }, { 265, 1 }, { 258, 2 }, { 261, 2 }, { 256, 3 }, { 259, 3 },
    { 254, 4 }, { 257, 4 }, { 252, 5 }, { 255, 5 }, { 250, 6 }, { 253, 6 }, { 248, 7 }, { 251, 7 }, { 246, 8 },
    { 249, 8 }, { 247, 9 }, { 262, 9 }, { 263, 10 } };

} // namespace

CAmuletPage::CAmuletPage(ILoadContext* ctx, CSceneNode* parent)
    : m_trgZhanli(this, &CAmuletPage::RefreshZhanli)
    , m_Watch({ { PLAYER_EVENT_ATTRS, &m_trgZhanli } })
{
    CreateFromRes(ctx, LAYOUT, parent, false);
    if (CWidget* root = GetNode())
        root->SetVisible(false);
}

void CAmuletPage::OnCreated()
{
    CWidget* content = FindChild<CWidget>(GetNode(), CONTENT);
    BindButton(content, "Button_2", [this](CWidget* sender) { OnCancel(sender); });
    m_pZhanli = FindChild<CTextLabel>(content, "Text_7");
    // The cloak's strengthen button and mark of the shared layout.
    for (const char* path : { "Button_2_0", "Image_1_0" })
        SetShown(content, path, false);
}

void CAmuletPage::OnSetVisible(bool visible)
{
    if (!visible) {
        m_Watch.Stop();
        return;
    }
    m_Watch.Follow();
    // The watch was stopped while the popup was hidden, so the label may be out of date and is
    // written once here without waiting for an attribute change.
    RefreshZhanli();
}

void CAmuletPage::RefreshZhanli()
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        SetLabelNumber(m_pZhanli, player->GetZhanli());
}

void CAmuletPage::OnCancel(CWidget*)
{
    PlayClickSound();
    SetVisible(false);
}

uint16_t CAmuletPage::LevelOfTag(int tag)
{
    // Tags follow no order by level, so entries are compared one by one: 262 gives 9, 263 gives
    // 10, and a tag not in the table, such as 100, falls through to 0.
    for (const STagLevel& entry : TAG_LEVELS)
        if (entry.Tag == tag)
            return entry.Level;
    return 0;
}

void CAmuletPage::ShowAmuletPage(CWidget* sender)
{
    PlayClickSound();
    SetVisible(true);
    // A null sender or a tag of no level gives 0; the popup still opens then, with the texts it
    // last had.
    const uint16_t level = sender ? LevelOfTag(sender->GetTag()) : 0;
    if (level != 0)
        SHowShuxing(level);
}

void CAmuletPage::SHowShuxing(uint16_t level)
{
    CWidget* content = FindChild<CWidget>(GetNode(), CONTENT);
    const SAmulet* row = CFormula::Inst().GetAmuletData(level);
    if (!content)
        return;
    if (!row)
        CLogger::Inst().Print("amulet view: no row for level %u", static_cast<unsigned>(level));
    // A missing row shows empty texts and zeros rather than the last level's values.
    const SAmulet none;
    if (!row)
        row = &none;
    SetLabelText(content, "Text_1", row->Name);
    SetLabelText(content, "Text_2", row->Desc);
    // These four labels show the same number, the row's primary bonus.
    for (const char* path : { "Text_3", "Text_4", "Text_5", "Text_6" })
        SetLabelNumber(FindChild<CTextLabel>(content, path), row->PrimaryBonus);
    SetLabelText(content, "Text_8", row->EffectText);
    SetLabelNumber(FindChild<CTextLabel>(content, "Text_8_1"), row->AccuracyBonus);
    for (const char* path : { "Text_8_0_1", "Text_9_1" })
        SetShown(content, path, false);
}
