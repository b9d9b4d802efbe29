/*
 * Shows the main player's worn equipment and puts a red dot on slots for which the equipment bag
 * holds a stronger piece the player can wear. The player is bound late: ReInit drops it, and the
 * next OnSetVisible(true) binds it again and places the title. Each show with a player checks all
 * slots; after that m_Watch passes item changes to OnPropEventCheckNew, which rechecks just the
 * slot concerned. Slot presses lead to the detail panel or the picker, and the cloak button to a
 * popup that in turn leads to the strengthen page.
 */
#include "ui/character/CEquipmentPage.h"

#include "uikit/BindWidget.h"
#include "uikit/CFxManager.h"
#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "uikit/PlaceClone.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "data/CFormula.h"
#include "data/SCloakStrengthenData.h"
#include "engine/CLogger.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/EPlayerEvent.h"
#include "model/EPropType.h"
#include "model/SPropChangeEvent.h"
#include "ui/character/CAmulet.h"
#include "ui/character/CEquipmentChangePanel.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/character/CRonglianPanel.h"
#include "ui/character/CStrengthenPage.h"

#include <vector>

namespace {

const char* const LAYOUT = "zhujuezhuangbei/zhujuexinxiban.csb";
const char* const CLOAK_POPUP = "hushenfuduihuan/hufucakan.csb";
const char* const DOT_FX = "liaotianxitong/Fx/xin.csb";
const char* const TITLE_FOLDER = "VIPchengjiujunxian/chengjiuchenghao/chenghaowenjian/";
// Indexed by achievement level, lowest first, so the order of the files decides which title a
// player gets.
const char* const TITLE_FILES[CEquipmentPage::TITLES] = { "shouweizhe1.csb", "shouhuizhe2.csb", "baofazhe3.csb",
    "fennuzhe4.csb", "zhufengzhe5.csb", "tianxingzhe6.csb", "shikongzhe7.csb", "yuexingzhe8.csb", "liechaozhe9.csb",
    "potianzhe10.csb", "biangezhe11.csb", "fengbaozhe12.csb", "huimiezhe13.csb", "mieshizhe14.csb",
    "taiyangwang15.csb" };
constexpr float DOT_DX = 30.0f;
constexpr float DOT_DY = 30.0f;
constexpr int DOT_ONCE = 0;
constexpr int DOT_FOREVER = -1;

// A red dot on host, moved off its centre as the effect manager placed it.
CSceneNode* PlayDot(CSceneNode* host, int lifetime)
{
    CSceneNode* dot = host ? CFxManager::Inst()->PlayFx(DOT_FX, host, lifetime, nullptr) : nullptr;
    if (dot) {
        const SPoint& at = dot->GetPosition();
        dot->SetPosition(at.x + DOT_DX, at.y + DOT_DY);
    }
    return dot;
}

} // namespace

CEquipmentPage::CEquipmentPage(ILoadContext* ctx, CSceneNode* parent)
    : m_trgProp(this, &CEquipmentPage::OnPropEventCheckNew)
    , m_Watch({ { PLAYER_EVENT_PROP_CHANGED, &m_trgProp } })
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CEquipmentPage::OnCreated()
{
    CPlayerInfo::OnCreated();
    CWidget* root = GetNode();
    // Kept because XinHufu plays its dot on this button.
    m_pAmuletButton = BindButton(
        root, "heidi:Button_8_0_2_5_0", [this](CWidget* sender) { OnShowAmulet(sender); }, EClickSound::Play);
    BindButton(
        root, "heidi:Button_8", [this](CWidget* sender) { OnShowCloak(sender); }, EClickSound::Play);
    m_pTitleHolder = FindChild<CWidget>(root, "heidi:Image_1:Panel_1");
    MyAchievement();
    ReInit();
}

void CEquipmentPage::MyAchievement()
{
    for (int i = 0; i < TITLES; ++i)
        m_strTitlePaths[i] = std::string(TITLE_FOLDER) + TITLE_FILES[i];
}

void CEquipmentPage::ReInit()
{
    // Makes the next OnSetVisible(true) bind the player and place the title anew.
    m_bBound = false;
    // The player bound so far goes at a re-login: nothing may redraw from it meanwhile.
    SetPlayer(nullptr);
}

void CEquipmentPage::OnSetVisible(bool visible)
{
    if (!visible) {
        // Item changes go unseen while the page is hidden; the check of all slots at the next show
        // makes up for them.
        m_Watch.Stop();
        return;
    }
    CPlayer* player = m_Watch.Follow();
    if (!player)
        return;
    if (!m_bBound) {
        SetPlayer(player);
        const uint8_t achievement = player->GetAchievementLevel();
        // With 15 titles, level 3 takes index 3, and levels of 15 and above stay on index 14,
        // inside the array.
        const int index = achievement < TITLES ? achievement : TITLES - 1;
        PlaceClone(m_pTitleHolder, m_strTitlePaths[index].c_str(), nullptr);
        m_bBound = true;
    }
    CheckNew(ALL_SLOTS);
}

void CEquipmentPage::SetMarker(uint8_t slot, bool shown)
{
    CPropIcon* icon = GetPropIcon(slot);
    CWidget* host = icon ? icon->GetNode() : nullptr;
    if (!host)
        return;
    // Looked for among the children: an icon without a marker is no layout's miss.
    CSceneNode* marker = nullptr;
    for (CSceneNode* child : host->GetChildren())
        if (child->GetTag() == MARKER_TAG)
            marker = child;
    if (!shown) {
        if (marker)
            marker->RemoveFromParent(true);
        return;
    }
    // Repeated checks must not stack dots on one icon.
    if (marker)
        return;
    if (CSceneNode* dot = PlayDot(host, DOT_FOREVER)) {
        // The tag is how the next call finds the dot; without it the dot could be neither
        // recognised nor removed.
        dot->SetTag(MARKER_TAG);
        dot->SetLocalZOrder(1);
    }
}

void CEquipmentPage::CheckNew(uint8_t slot)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CInventory* bag = player ? player->GetInventory(PLAYER_INVENTORY_EQUIPMENT) : nullptr;
    if (!bag)
        return;
    const bool all = slot == ALL_SLOTS;
    // ALL_SLOTS is let through; another value is used as an index into the arrays below and must
    // be under SLOTS.
    if (!all && slot >= SLOTS)
        return;
    // A copy: the checks below must not see the bag change under them.
    const std::vector<CReference<CProp>> items = bag->GetAllProps();
    unsigned int worn[SLOTS] = {};
    bool better[SLOTS] = {};
    if (all) {
        // An empty slot stays at 0, so a wearable piece worth more than 0 counts as better there.
        for (uint8_t i = 0; i < SLOTS; ++i)
            if (CPropEquipment* item = player->GetEquipment(i))
                worn[i] = item->CalcZhanli();
    } else {
        CPropEquipment* item = player->GetEquipment(slot);
        if (!GetPropIcon(slot) || !item)
            return;
        worn[slot] = item->CalcZhanli();
    }
    for (const CReference<CProp>& entry : items) {
        auto* piece = dynamic_cast<CPropEquipment*>(entry.GetPtr());
        if (!piece)
            continue;
        const unsigned type = piece->GetType();
        // Checked before the subtraction, which could otherwise wrap or give an index past the
        // arrays.
        if (type < PROP_TYPE_WEAPON || type >= PROP_TYPE_WEAPON + SLOTS)
            continue;
        const uint8_t t = static_cast<uint8_t>(type - PROP_TYPE_WEAPON);
        const bool candidate = all ? GetPropIcon(t) != nullptr : t == slot;
        // CanEquip must return 0 for a piece to count. The comparison is strict: against a worn
        // 500, a piece of 500 marks nothing and one of 501 does.
        if (candidate && player->CanEquip(piece, false) == 0 && worn[t] < piece->CalcZhanli())
            better[t] = true;
    }
    // Clears as well as sets: a slot with no better piece loses its old dot. A single-slot check
    // leaves the other slots alone.
    for (uint8_t i = 0; i < SLOTS; ++i)
        if ((all || i == slot) && GetPropIcon(i))
            SetMarker(i, better[i]);
}

void CEquipmentPage::OnPropEventCheckNew(SPropChangeEvent* event)
{
    CProp* item = event ? event->m_pProp : nullptr;
    if (!item || !item->IsEquip())
        return;
    // Equipment types outside the page's slots are dropped here, since they have no slot to
    // recheck.
    const unsigned type = item->GetType();
    if (type >= PROP_TYPE_WEAPON && type < PROP_TYPE_WEAPON + SLOTS)
        CheckNew(static_cast<uint8_t>(type - PROP_TYPE_WEAPON));
}

void CEquipmentPage::XinHufu()
{
    // This dot gets no marker tag, so SetMarker does not manage it.
    PlayDot(m_pAmuletButton, DOT_ONCE);
}

void CEquipmentPage::OnSelectEquipIndex(uint8_t slot)
{
    // A worn piece opens its details; an empty slot goes on to the picker.
    if (CPropEquipment* item = GetEquipment(slot)) {
        if (CEquipmentInfoPanel* details = CEquipmentInfoPanel::Inst())
            details->ShowPropEquipment(item, CEquipmentInfoPanel::OWNER_PLAYER);
        return;
    }
    if (slot >= SLOTS)
        return;
    if (CEquipmentChangePanel* picker = CEquipmentChangePanel::Inst())
        picker->ShowEquipIndex(slot, CEquipmentChangePanel::OWNER_PLAYER);
}

void CEquipmentPage::OnShowAmulet(CWidget*)
{
    if (CAmulet* amulet = CAmulet::Inst())
        amulet->ShowFullScreen();
}

void CEquipmentPage::OnShowCloak(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    // A missing player reads as level 0, so the code past the next test can use player without
    // asking again.
    const uint8_t level = player ? player->GetCloakLevel() : 0;
    if (level == 0)
        return;
    const SCloakStrengthenData* row = CFormula::Inst().GetCloakStrengthenData(level);
    if (!row) {
        CLogger::Inst().Print("equipment page: no cloak row for level %u", static_cast<unsigned>(level));
        return;
    }
    // Built at the first use and then kept, with its buttons bound once. If loading fails nothing
    // is stored, so the next press tries again.
    if (!m_pCloakPopup) {
        CWidget* popup = CUIFrame::GetRes(CLOAK_POPUP, nullptr);
        if (!popup) {
            CLogger::Inst().Print("equipment page: %s not loaded", CLOAK_POPUP);
            return;
        }
        m_pCloakPopup = popup;
        GetNode()->AddChild(popup);
        BindButton(
            popup, "Image_4:Button_2", [this](CWidget* sender) { OnCloakNodeClose(sender); },
            EClickSound::Play);
        BindButton(
            popup, "Image_4:Button_2_0", [this](CWidget* sender) { OnCloakQianghua(sender); },
            EClickSound::Play);
    }
    CWidget* popup = m_pCloakPopup.Get();
    // The labels are written at each opening, since the cloak level and the player's figures may
    // have changed since the last one.
    SetLabelText(popup, "Image_4:Text_1", row->Name);
    SetLabelText(popup, "Image_4:Text_2", row->Desc);
    for (const char* path : { "Image_4:Text_3", "Image_4:Text_4", "Image_4:Text_5", "Image_4:Text_6" })
        SetLabelNumber(popup, path, row->PrimaryValue);
    SetLabelNumber(popup, "Image_4:Text_7", player->GetZhanli());
    SetLabelText(popup, "Image_4:Text_8", row->Unused4);
    SetLabelNumber(popup, "Image_4:Text_8_1", row->MaterialCount);
    for (const char* path : { "Image_4:Text_8_0", "Image_4:Text_9" })
        SetShown(popup, path, false);
    popup->SetVisible(true);
}

void CEquipmentPage::OnCloakNodeClose(CWidget*)
{
    if (m_pCloakPopup)
        m_pCloakPopup->SetVisible(false);
}

void CEquipmentPage::OnCloakQianghua(CWidget*)
{
    // Closed first, so the popup goes away even when there is no forge panel to open.
    if (m_pCloakPopup)
        m_pCloakPopup->SetVisible(false);
    CRonglianPanel* forge = CRonglianPanel::Inst();
    if (!forge)
        return;
    forge->Show();
    forge->ShowPage(CRonglianPanel::PAGE_STRENGTHEN);
    // A page that is missing or of another type fails the cast; the forge then stays open without
    // a cloak selected from here.
    if (auto* strengthen = dynamic_cast<CStrengthenPage*>(forge->GetPage(CRonglianPanel::PAGE_STRENGTHEN)))
        strengthen->SelectCloak();
}
