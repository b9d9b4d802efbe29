/*
 * Collects the players who wrote to the main player or in the world channel and lays them out as
 * tappable rows on two tabs. The Add methods only store senders; rows appear or change when
 * RefreshPerson or RefreshWorld runs, and both pass their lists to Fill. Fill drops entries it
 * cannot draw, reuses the rows it has and makes new ones when they run out. The two check boxes
 * act as one switch, kept that way by ShowTab.
 */
#include "ui/battle/InformationBox.h"

#include "uikit/BindWidget.h"
#include "uikit/CFxManager.h"
#include "uikit/CUIFrame.h"
#include "uikit/FindChild.h"
#include "uikit/GridPlacer.h"
#include "uikit/SetShown.h"
#include "data/CFormula.h"
#include "data/SWorkData.h"
#include "engine/CLogger.h"
#include "engine/CScrollView.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"
#include "model/CPlayer.h"
#include "protocol/SocialMessages.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/ChatObject.h"

namespace {

const char* const LAYOUT = "liaotianxitong/xinximohe.csb";
const char* const FX_NEW_MESSAGE = "liaotianxitong/Fx/xin.csb";
// Text 9 of the profession table: the head layout of chat rows.
constexpr int HEAD_LAYOUT_TEXT = 8;
constexpr unsigned char RELATION_FRIENDS = 1;
constexpr unsigned int REQUESTER_CHOOSER = 2;

} // namespace

InformationBox::InformationBox(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void InformationBox::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    CWidget* frame = FindChild<CWidget>(root, "Image_1:Image_16");
    BindButton(
        frame, "Button_7", [this](CWidget* w) { OnHide(w); }, EClickSound::Play);
    CWidget* tabs = FindChild<CWidget>(frame, "Image_4:Image_2");
    m_pPersonView = FindChild<CScrollView>(tabs, "ScrollView_1");
    m_pWorldView = FindChild<CScrollView>(tabs, "ScrollView_2");
    m_pPersonTab = BindCheckBox(
        tabs, "CheckBox_1", [this](CCheckBox* box, ECheckBoxEvent e) { OnPersonShow(box, e); },
        EClickSound::Play);
    m_pWorldTab = BindCheckBox(
        tabs, "CheckBox_2", [this](CCheckBox* box, ECheckBoxEvent e) { OnWorldShow(box, e); },
        EClickSound::Play);
    // The chosen tab takes no touches, so tapping it again cannot unselect it and leave both tabs
    // off. ShowTab keeps the same rule after each switch.
    if (m_pPersonTab) {
        m_pPersonTab->SetSelected(true);
        m_pPersonTab->SetTouchEnabled(false);
    }
    if (m_pWorldTab) {
        m_pWorldTab->SetSelected(false);
        m_pWorldTab->SetTouchEnabled(true);
    }
}

void InformationBox::Show()
{
    // The friends are asked for on each showing, but the dialog opens at once with the rows it
    // already has. Without a main player it still opens, and no request is sent.
    CC2S_GetRelationPlayers request;
    request.m_nRelation = RELATION_FRIENDS;
    request.m_nRequester = REQUESTER_CHOOSER;
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->Send(request);
    SetVisible(true);
}

void InformationBox::Add(std::vector<SPlayerInfoData>& list, const SPlayerInfoData& player)
{
    // A sender already held keeps the old place, name and level. This test comes before the
    // trimming below, so a repeated message pushes nobody out.
    for (const SPlayerInfoData& held : list)
        if (held.m_nPlayerID == player.m_nPlayerID)
            return;
    // The player's own messages must not offer the player as a chat partner.
    const CPlayer* main = CPlayer::GetMainPlayer();
    if (main && main->GetPlayerID() == player.m_nPlayerID)
        return;
    // The test is made before adding, so a list of 30 still grows to 31. From then on each new
    // sender removes the one at the front, and the size stays at 31.
    if (list.size() > MAX_SENDERS)
        list.erase(list.begin());
    // Only the fields used by the rows are copied: the id and name for the chat target, the level
    // for its label and the profession for the head.
    SPlayerInfoData entry;
    entry.m_nPlayerID = player.m_nPlayerID;
    entry.m_nWorkID = player.m_nWorkID;
    entry.m_strName = player.m_strName;
    entry.m_nLevel = player.m_nLevel;
    list.push_back(entry);
}

void InformationBox::AddPrivateObject(const SPlayerInfoData& player)
{
    Add(m_vecPrivate, player);
}

void InformationBox::AddWorldItem(const SPlayerInfoData& player)
{
    Add(m_vecWorld, player);
}

void InformationBox::RefreshPerson(const std::vector<SPlayerInfoData>& friends, unsigned int markID)
{
    // The pointers refer to entries of the held list and of the caller's friends, so they are used
    // only within this call. Private partners are put in first and so take the first cells.
    std::vector<const SPlayerInfoData*> entries;
    for (const SPlayerInfoData& entry : m_vecPrivate)
        entries.push_back(&entry);
    for (const SPlayerInfoData& entry : friends)
        entries.push_back(&entry);
    Fill(m_vecPersonRows, m_pPersonView, entries, markID, true);
}

void InformationBox::RefreshWorld()
{
    std::vector<const SPlayerInfoData*> entries;
    for (const SPlayerInfoData& entry : m_vecWorld)
        entries.push_back(&entry);
    // With marking off, the id 0 passed here is not compared with any player.
    Fill(m_vecWorldRows, m_pWorldView, entries, 0, false);
}

void InformationBox::Fill(std::vector<ChatObject*>& rows, CScrollView* view,
    const std::vector<const SPlayerInfoData*>& all, unsigned int markID, bool mark)
{
    if (!view)
        return;
    // A profession without a table row has no head to show: such a sender (the
    // profession comes from another client) is left out rather than shown blank.
    std::vector<const SPlayerInfoData*> entries;
    // Filtering comes before the layout, so the grid is sized for the entries kept and the
    // profession lookup further down is sure to find its row.
    for (const SPlayerInfoData* entry : all) {
        if (CFormula::Inst().GetWorkDataByID(entry->m_nWorkID))
            entries.push_back(entry);
        else
            CLogger::Inst().Print("chat target %u left out: unknown profession %u", entry->m_nPlayerID,
                static_cast<unsigned>(entry->m_nWorkID));
    }

    const GridPlacer placer(*view, { CELL_WIDTH, CELL_HEIGHT, ROW_X, ROW_Y }, entries.size());

    // Counts the rows filled so far and is also the index of the next row and of its grid cell.
    size_t shown = 0;
    for (const SPlayerInfoData* entry : entries) {
        // Every existing row is in use, so another is made from the head layout of this player's
        // profession.
        if (shown == rows.size()) {
            const SWorkData* work = CFormula::Inst().GetWorkDataByID(entry->m_nWorkID);
            // Held until the view takes it, so a failed row is freed here.
            TRetained<CWidget> copy(CUIFrame::GetRes(work->Texts[HEAD_LAYOUT_TEXT].c_str(), nullptr));
            if (!copy) {
                CLogger::Inst().Print("chat target row not made: %s", work->Texts[HEAD_LAYOUT_TEXT].c_str());
                // The count is not raised here, so the next entry takes this cell and no gap is
                // left in the grid.
                continue;
            }
            if (mark && entry->m_nPlayerID == markID && !copy->GetChildByTag(ChatObject::FX_TAG)) {
                if (CSceneNode* fx = CFxManager::Inst()->PlayFx(FX_NEW_MESSAGE, copy.Get(), -1, nullptr)) {
                    fx->SetPosition(75.0f, 25.0f);
                    // ChatObject::OnSelect finds the effect by this tag when it removes it.
                    fx->SetTag(ChatObject::FX_TAG);
                }
            }
            // The view takes the widget before the local holder lets go of it, so the row outlives
            // this block.
            view->AddChild(copy.Get());
            rows.push_back(new ChatObject(nullptr, copy.Get()));
        }
        ChatObject* row = rows[shown];
        row->Refresh(*entry);
        row->SetVisible(true);
        row->GetNode()->SetPosition(placer.At(shown));
        ++shown;
    }
    // Rows left from a longer list are hidden but kept. If 8 rows exist and 5 entries are shown,
    // rows 5 to 7 are hidden.
    for (size_t i = shown; i < rows.size(); ++i)
        rows[i]->SetVisible(false);
}

void InformationBox::ShowTab(bool persons)
{
    SetShown(m_pPersonView, persons);
    SetShown(m_pWorldView, !persons);
    CCheckBox* chosen = persons ? m_pPersonTab : m_pWorldTab;
    CCheckBox* other = persons ? m_pWorldTab : m_pPersonTab;
    // The other box has to be cleared by hand, because the check boxes do not know of each other.
    // The chosen one was selected by the tap itself and only stops taking touches.
    if (other) {
        other->SetSelected(false);
        other->SetTouchEnabled(true);
    }
    if (chosen)
        chosen->SetTouchEnabled(false);
}

void InformationBox::OnPersonShow(CCheckBox*, ECheckBoxEvent event)
{
    // Only the Selected event switches tabs; any other event from the box is ignored.
    if (event == ECheckBoxEvent::Selected)
        ShowTab(true);
}

void InformationBox::OnWorldShow(CCheckBox*, ECheckBoxEvent event)
{
    if (event == ECheckBoxEvent::Selected)
        ShowTab(false);
}

void InformationBox::OnHide(CWidget*)
{
    SetVisible(false);
    // Closing without a pick tells the battle page to reset its chat channel; a pick in ChatObject
    // hides the box directly and skips this.
    if (CBattlePage* page = CBattlePage::Inst())
        page->ResetChatChannel();
}
