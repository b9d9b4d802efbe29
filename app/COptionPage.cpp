/*
 * Runs the settings page and the idle-play dialog it opens. The sound flag lives in this object
 * and is shared by address with the rest of the program, so it is published in OnBuilt and
 * withdrawn in the destructor. Its box changes the flag and the music at once, while the settings
 * store is written when the page closes. The idle-play choices travel from the store into the
 * dialog's boxes, and on closing back to the player, the store and the server.
 */
#include "app/COptionPage.h"

#include "app/AutoSellKeys.h"
#include "app/CGame.h"
#include "app/CMainPanel.h"
#include "uikit/BindWidget.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "engine/CCheckBox.h"
#include "engine/CLayoutLoader.h"
#include "engine/CSettingsStore.h"
#include "engine/CSoundPlayer.h"
#include "engine/TRetained.h"
#include "model/CPlayer.h"
#include "protocol/OptionMessages.h"

#include <string>

namespace {

const char* const MAIN_MUSIC = "music/main.mp3";
const char* const LOGIN_MUSIC = "music/denglu.mp3";
const char* const PAGE = "Panel_1_0:Image_23";

CCheckBox* VoiceBox(CSceneNode* root)
{
    return FindChild<CCheckBox>(root, "Panel_1_0:Image_23:Image_27:CheckBox_1");
}

// Qualities count from 0 and the layout's boxes from 1: quality 0 is CheckBox_1 and quality 4 is
// CheckBox_5.
CCheckBox* QualityBox(CSceneNode* dialog, int quality)
{
    const std::string path = "Image_32:CheckBox_" + std::to_string(quality + 1);
    return FindChild<CCheckBox>(dialog, path.c_str());
}

// Follows two levels of tags, a row and then a widget in it. A missing page, row or widget gives
// null.
CWidget* ByTags(CSceneNode* page, int group, int tag)
{
    CSceneNode* row = page ? page->GetChildByTag(group) : nullptr;
    return row ? dynamic_cast<CWidget*>(row->GetChildByTag(tag)) : nullptr;
}

} // namespace

COptionPage::COptionPage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, "shezhi/shezhizhuye.csb", parent, false);
    if (GetNode())
        GetNode()->SetVisible(false);
}

COptionPage::~COptionPage()
{
    // The shared pointer leads into this object and would dangle after it. The test keeps an
    // instance that was never published from withdrawing the flag of the one in use.
    if (Inst() == this)
        SetSoundOffFlag(nullptr);
}

void COptionPage::OnBuilt()
{
    TScreenFrame::OnBuilt();
    // The address is handed over, not the value, so a later change in VoiceSwitch needs no second
    // call.
    SetSoundOffFlag(&m_bVoiceOff);
}

void COptionPage::OnCreated()
{
    CSoundPlayer& sound = CSoundPlayer::Inst();
    sound.PreloadBackgroundMusic(MAIN_MUSIC);
    sound.PreloadBackgroundMusic(LOGIN_MUSIC);
    sound.PreloadEffect("music/AllButton.wav");

    CWidget* root = GetNode();
    CSceneNode* page = FindChild<CSceneNode>(root, PAGE);
    const struct
    {
        CWidget* button;
        void (COptionPage::*handler)(CWidget*);
        EClickSound sound;
    } buttons[] = {
        { FindChild<CWidget>(page, "Button_7"), &COptionPage::OnClose, EClickSound::Play },
        { ByTags(page, 485, 487), &COptionPage::SwitchAccount, EClickSound::Play },
        { ByTags(page, 485, 488), &COptionPage::GuajiOption, EClickSound::Play },
        { ByTags(page, 485, 484), &COptionPage::GMoption, EClickSound::None },
        { VoiceBox(root), &COptionPage::VoiceSwitch, EClickSound::Play },
    };
    // The handler is copied into the lambda, because the table is local and gone by the time a
    // button is clicked.
    for (const auto& b : buttons)
        BindButton(
            b.button, [this, handler = b.handler](CWidget* sender) { (this->*handler)(sender); }, b.sound);
    ReadVoiceSet();
    if (CCheckBox* box = VoiceBox(root))
        m_bVoiceOff = box->IsSelected();
}

void COptionPage::OnShowOptionPage()
{
    if (GetNode())
        GetNode()->SetVisible(true);
}

// A selected box means sound off. With nothing stored the default is false, so a first start has
// sound.
void COptionPage::ReadVoiceSet()
{
    m_bVoiceOff = CSettingsStore::Inst().GetBool("Voice", false);
    if (CCheckBox* box = VoiceBox(GetNode()))
        box->SetSelected(m_bVoiceOff);
}

void COptionPage::WriteVoiceSet()
{
    CSettingsStore::Inst().SetBool("Voice", m_bVoiceOff);
    CSettingsStore::Inst().Flush();
}

// Fills in the sell flags only; the other fields of m_setting stay as they were.
void COptionPage::ReadSetting()
{
    for (int i = 0; i < QUALITIES; ++i)
        m_setting.m_bAutoSell[i] = CSettingsStore::Inst().GetBool(AUTO_SELL_KEYS[i], false);
}

// The store is written even without a player, so the choice is still there the next time the
// dialog opens.
void COptionPage::WriteSetting(PlayerSetting& setting)
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->SetPlayerSetting(setting);
    for (int i = 0; i < QUALITIES; ++i)
        CSettingsStore::Inst().SetBool(AUTO_SELL_KEYS[i], setting.m_bAutoSell[i]);
    CSettingsStore::Inst().Flush();
}

void COptionPage::OnClose(CWidget*)
{
    GetNode()->SetVisible(false);
    WriteVoiceSet();
}

void COptionPage::VoiceSwitch(CWidget* sender)
{
    // The box flips itself after this handler: the new flag is the opposite of its state.
    auto* box = dynamic_cast<CCheckBox*>(sender);
    // An unselected box about to become selected gives true, which stops the music. If the sender
    // is not a check box, the flag is simply inverted.
    m_bVoiceOff = box ? !box->IsSelected() : !m_bVoiceOff;
    CMainPanel* main = CMainPanel::Inst();
    if (m_bVoiceOff) {
        CSoundPlayer::Inst().StopBackgroundMusic();
        if (main)
            main->m_bMainMusic = false;
    } else {
        // Sound comes back with the main track whichever page is open. The flags record that, so
        // the next click on the battle tab sees its track is not running and starts it.
        CSoundPlayer::Inst().PlayBackgroundMusic(MAIN_MUSIC, true);
        if (main) {
            main->m_bMainMusic = true;
            main->m_bBattleMusic = false;
        }
    }
}

void COptionPage::SwitchAccount(CWidget*)
{
    CGame::Inst()->Stop();
    GetNode()->SetVisible(false);
    CSoundPlayer::Inst().PlayBackgroundMusic(LOGIN_MUSIC, true);
}

void COptionPage::GuajiOption(CWidget*)
{
    // Closing only hides the dialog, so the pointer may still refer to the previous one here.
    if (m_pGuajiNode) {
        // One dialog at a time: a closed one is dropped before the next opens.
        m_pGuajiNode->RemoveFromParent();
        m_pGuajiNode = nullptr;
    }
    TRetained<CSceneNode> loaded(CLayoutLoader::Load("shezhi/guajishezhi.csb", nullptr));
    auto* dialog = loaded ? dynamic_cast<CWidget*>(loaded->GetFirstChild()) : nullptr;
    if (!dialog)
        return;
    // Removing the dialog from the loaded layout drops that parent's reference. This one keeps it
    // alive until AddChild gives it a new parent; afterwards the tree owns it and m_pGuajiNode
    // merely points to it.
    TRetained<CWidget> hold(dialog);
    loaded->RemoveChild(dialog, false);
    GetNode()->AddChild(dialog);
    m_pGuajiNode = dialog;
    BindButton(
        dialog, "Image_32:Button_21", [this](CWidget* sender) { OnGuajiNodeClose(sender); },
        EClickSound::Play);
    // Read again on each opening, so the boxes show what was last saved.
    ReadSetting();
    for (int i = 0; i < QUALITIES; ++i)
        if (CCheckBox* box = QualityBox(dialog, i))
            box->SetSelected(m_setting.m_bAutoSell[i]);
}

void COptionPage::GMoption(CWidget*) { }

void COptionPage::OnGuajiNodeClose(CWidget*)
{
    if (!m_pGuajiNode)
        return;
    // Hidden rather than removed, as the button whose click is being handled sits inside the
    // dialog.
    m_pGuajiNode->SetVisible(false);
    CPlayer* player = CPlayer::GetMainPlayer();
    // The whole record replaces the player's: keep its version, change only the flags.
    PlayerSetting setting = player ? player->GetPlayerSetting() : m_setting;
    CC2S_GuajiOption request;
    for (int i = 0; i < QUALITIES; ++i) {
        const CCheckBox* box = QualityBox(m_pGuajiNode, i);
        // A missing box counts as not selected. With only the first and third boxes ticked, the
        // request carries 1, 0, 1, 0, 0.
        setting.m_bAutoSell[i] = box && box->IsSelected();
        request.m_nQuality[i] = setting.m_bAutoSell[i] ? 1 : 0;
    }
    WriteSetting(setting);
    m_setting = setting;
    // Without a player the choice is kept locally and nothing is sent.
    if (player)
        player->Send(request);
}
