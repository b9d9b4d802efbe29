/*
 * Fills a guide dialog for a given kind and, when it closes, starts the step that follows. The
 * welcome text comes from a file, the other kinds from dictionary keys. Refresh stores the kind
 * and OnHide reads it, so the dialog must be refreshed before it is shown or closing leads to the
 * wrong step.
 */
#include "ui/battle/NewPlayerPrompt.h"

#include "uikit/SetLabelText.h"
#include "CommonFile/FileContent.h"
#include "uikit/BindWidget.h"
#include "uikit/CRichTextFormatter.h"
#include "uikit/FindChild.h"
#include "uikit/IMainScreen.h"
#include "data/CDictionary.h"
#include "engine/CTextLabel.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/CSceneChange.h"

#include <vector>

namespace {

// Kinds 1 to 10: the dictionary keys of the body and the caption.
const char* const BODY_KEYS[] = { "first_battle", "first_skill", "first_backpack", "first_equipment",
    "first_melting", "first_pet", "first_institute", "first_consortia", "first_arena", "first_map" };
// Entries pair up with the body keys by index, so both tables need the same order and length.
const char* const CAPTION_KEYS[] = { "battle_prompt", "skill_prompt", "backpack_prompt", "equipment_prompt",
    "melting_prompt", "pet_prompt", "institute_prompt", "consortia_prompt", "arena_prompt", "map_prompt" };

constexpr float PANEL_WIDTH = 500.0f;
constexpr float PANEL_HEIGHT = 280.0f;

} // namespace

NewPlayerPrompt::NewPlayerPrompt(ILoadContext* ctx, CWidget* widget)
{
    CreateFromExistWidget(ctx, widget);
}

void NewPlayerPrompt::OnCreated()
{
    CWidget* root = GetNode();
    m_pTitle = FindChild<CTextLabel>(root, "Text_1");
    m_pCaption = FindChild<CTextLabel>(root, "Text_1_0");
    m_pBodyLabel = FindChild<CTextLabel>(root, "Text_1_0_0");
    // The rich-text area takes the label's place; the widget tree owns it.
    if (m_pBodyLabel)
        m_pBody = new CRichTextFormatter(m_pBodyLabel);
    m_pPanel = FindChild<CWidget>(root, "Panel_2");
    BindButton(
        root, "Button_1", [this](CWidget* sender) { OnHide(sender); }, EClickSound::Play);
}

void NewPlayerPrompt::Refresh(uint8_t kind)
{
    // OnHide uses this to choose the next step.
    m_nKind = kind;
    CDictionary& dictionary = CDictionary::Inst();
    // The welcome prompt leaves the panel's size, the title and the caption as they are.
    if (kind != 0) {
        if (m_pPanel)
            m_pPanel->SetContentSize({ PANEL_WIDTH, PANEL_HEIGHT });
        SetLabelText(m_pTitle, dictionary.GetValueByKey("new_player_prompt"));
    }
    if (kind == 0) {
        std::vector<char> text;
        GetFileContent(text, "config/newplayer_Prompt.txt", true);
        // An empty vector may have no buffer to point to, so an empty or unread file gives an
        // empty body.
        if (m_pBody)
            m_pBody->SetString(text.empty() ? "" : text.data());
    } else if (kind <= KIND_MAP) {
        // Kinds count from 1 and the tables from 0: kind 1 reads entry 0 and kind 10 the last,
        // entry 9. The bound above keeps the index inside both tables; a larger kind changes
        // neither body nor caption.
        if (m_pBody)
            m_pBody->SetString(dictionary.GetValueByKey(BODY_KEYS[kind - 1]));
        SetLabelText(m_pCaption, dictionary.GetValueByKey(CAPTION_KEYS[kind - 1]));
    }
}

void NewPlayerPrompt::OnHide(CWidget*)
{
    // The guide runs from the welcome to the battle prompt, then to the map prompt and on to the
    // boss pointer. The remaining kinds stand alone and simply close.
    if (m_nKind == KIND_WELCOME) {
        if (IMainScreen* main = IMainScreen::Get())
            main->ShowBattlePrompt();
    } else if (m_nKind == KIND_BATTLE) {
        // If the screen for the next step does not exist, the step is skipped and the dialog still
        // closes.
        if (CBattlePage::Inst())
            CBattlePage::Inst()->ShowMapPrompt();
    } else if (m_nKind == KIND_MAP) {
        if (CSceneChange::Inst())
            CSceneChange::Inst()->ShowBossChallengePrompt();
    }
    GetNode()->SetVisible(false);
}
