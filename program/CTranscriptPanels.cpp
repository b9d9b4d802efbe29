// The transcript's lines for what fills or opens inside a screen: the guild lists, the
// pet at the character's side, the result codes of the forge's requests and the panels
// of the shown screens.
#include "program/CTranscript.h"

#include "program/CScreenNames.h"
#include "program/CShownText.h"
#include "program/CWidgetPath.h"
#include "program/RowNames.h"
#include "data/CDictionary.h"
#include "engine/CButton.h"
#include "engine/CCheckBox.h"
#include "engine/CSceneNode.h"
#include "engine/CScrollView.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CPropPet.h"
#include "model/EPlayerEvent.h"
#include "ui/social/CConsortiaList.h"
#include "ui/social/CConsortiaManage.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// A panel or dialog of a screen: a container of widgets, not a control and not another
// screen of the set (those print their own "screen:" lines).
bool IsPanel(const CSceneNode* node)
{
    const auto* widget = dynamic_cast<const CWidget*>(node);
    if (!widget || widget->GetChildren().empty() || dynamic_cast<const CButton*>(node)
        || dynamic_cast<const CCheckBox*>(node) || dynamic_cast<const CTextField*>(node)
        || dynamic_cast<const CTextLabel*>(node) || dynamic_cast<const CScrollView*>(node))
        return false;
    CSceneNode* root = nullptr;
    CScreenNames::Holder(node, root);
    return root != node;
}

// A new-player guide a screen holds: a clone of the guide's layout, whose root is named
// so, put into the screen it guides.
bool IsGuide(const CSceneNode* node)
{
    return node->GetName() == "prompt" && dynamic_cast<const CWidget*>(node);
}

} // namespace

void CTranscript::ReportGuildLists()
{
    // The rows set the names they keep and their labels together.
    const SWidgetChanges look = WidgetChanges();
    if (look == m_GuildListsLook)
        return;
    m_GuildListsLook = look;
    const CConsortiaList* list = CConsortiaList::Inst();
    const bool listShown = list && list->IsVisible();
    PrintShown(listShown, "guilds: ",
        listShown ? RowNames(list->GetRows(), [](const CConsortiaPanelItem* row) { return row->GetConsortiaName(); })
                  : std::string(),
        m_strGuilds, "none");

    const CConsortiaManage* manage = CConsortiaManage::Inst();
    const bool manageShown = manage && CScreenNames::IsShown(manage->GetNode());
    PrintShown(manageShown, "guild members: ",
        manageShown ? RowNames(manage->GetRows(), [](const CMemberItem* row) { return row->GetMemberName(); })
                    : std::string(),
        m_strMembers);
    // Each member's position as its row shows it: an appointment, a dismissal and the
    // chairmanship handed over each change it.
    PrintShown(manageShown, "guild ranks: ",
        manageShown ? RowNames(manage->GetRows(),
                          [](const CMemberItem* row) {
                              const char* key = CMemberItem::PositionKey(row->GetMenberPos());
                              return row->GetMemberName() + " "
                                  + (key ? CDictionary::Inst().GetValueByKey(key) : std::string("-"));
                          })
                    : std::string(),
        m_strRanks);
}

void CTranscript::ReportPet()
{
    const CPlayer* player = CPlayer::GetMainPlayer();
    CPropPet* pet = player ? player->GetCurPet() : nullptr;
    if (player == m_pPetOwner && pet == m_pPet.GetPtr())
        return;
    // Another player's pet is no recall: a new login shows its pet, if any, as summoned.
    if (player == m_pPetOwner && !pet)
        Print("pet recalled: " + m_pPet->GetPropName());
    else if (pet)
        Print("pet summoned: " + pet->GetPropName());
    m_pPetOwner = player;
    m_pPet = pet;
}

void CTranscript::WatchPlayer()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    // A player destroyed lets the triggers go; a new one may take the old one's address.
    if (player == m_pResultOwner && (!player || m_trgResult.IsRegistered()))
        return;
    m_pResultOwner = player;
    m_bForgeResult = false;
    if (player) {
        player->Register(PLAYER_EVENT_RESULT, &m_trgResult);
        player->Register(PLAYER_EVENT_SKILL_PAGES, &m_trgSkillPages);
        player->Register(PLAYER_EVENT_PET_SKILLS, &m_trgPetSkills);
    } else {
        m_trgResult.Unregister();
        m_trgSkillPages.Unregister();
        m_trgPetSkills.Unregister();
    }
}

void CTranscript::OnResult(unsigned int code)
{
    // Only a code while a forge page waited answers it; ReportForge prints it.
    if (m_nForgeAwaiting == 0)
        return;
    m_nForgeResult = code;
    m_bForgeResult = true;
}

void CTranscript::ReportPanels()
{
    // The main screen's children are its pages, which the tab and page lines show; the
    // dialogs print their texts whole.
    static const std::vector<char> unwatched = [] {
        std::vector<char> places(static_cast<size_t>(CScreenNames::Count()), false);
        for (const char* name : { "splash", "loading", "main", "reconnect", "prompt", "buy", "away" })
            places[static_cast<size_t>(CScreenNames::IndexOf(name))] = true;
        return places;
    }();
    // What this look reads changes only with the tree's count: else it finds the same.
    const unsigned long long changes = CSceneNode::GetTreeChanges();
    if (changes == m_nPanelsLookedAt)
        return;
    m_nPanelsLookedAt = changes;
    const size_t count = unwatched.size();
    m_Panels.resize(count);
    for (size_t i = 0; i < count; ++i) {
        auto& seen = m_Panels[i];
        CSceneNode* root = unwatched[i] ? nullptr : CScreenNames::RootAt(static_cast<int>(i));
        if (!CScreenNames::IsShown(root)) {
            seen.clear();
            continue;
        }
        const std::vector<CSceneNode*>& children = root->GetChildren();
        // Mostly the very children of the last look, shown as they were: then nothing
        // is looked into or kept anew.
        bool same = seen.size() == children.size();
        for (size_t k = 0; same && k < children.size(); ++k)
            same = seen[k].first == children[k] && seen[k].second == children[k]->IsVisible();
        if (same)
            continue;
        // What a screen holds when it shows is part of its look, not a panel opening;
        // a guide is new to the player whenever it shows. Only a child shown now and not
        // at the last look can be either.
        for (size_t k = 0; k < children.size(); ++k) {
            const CSceneNode* child = children[k];
            if (!child->IsVisible())
                continue;
            // Children mostly keep their places; one that moved is looked for.
            const auto before = k < seen.size() && seen[k].first == child
                ? seen.begin() + static_cast<std::ptrdiff_t>(k)
                : std::find_if(seen.begin(), seen.end(),
                    [child](const std::pair<const CSceneNode*, bool>& old) { return old.first == child; });
            if (before != seen.end() && before->second)
                continue;
            const bool guide = IsGuide(child);
            // A panel added since is new to the player as well.
            if (!guide && (seen.empty() || !IsPanel(child)))
                continue;
            const std::string where = std::string(CScreenNames::NameAt(static_cast<int>(i))) + " "
                + CWidgetPath::From(root, child);
            Print(guide ? "dialog " + where + ": " + CShownText::Below(child) : "page: " + where);
        }
        seen.clear();
        for (const CSceneNode* child : children)
            seen.emplace_back(child, child->IsVisible());
    }
}
