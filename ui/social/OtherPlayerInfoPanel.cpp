/*
 * Displays a player received from the server and offers the actions on that player. Show takes
 * ownership, decides which earlier player may be freed, and calls Refresh, which fills the widgets
 * found in OnCreated and asks for the relation lists again. Those lists let AddRelation turn down
 * a player who is already on one. Item clicks hand a pointer into the shown player's equipment to
 * the separate detail panel, and for that reason a replaced player may have to outlive its own
 * display. The amulet and cloak pop-ups are built on demand from one common layout.
 */
#include "ui/social/OtherPlayerInfoPanel.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/PlaceClone.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "battle/CPlayerCharacter.h"
#include "data/CFormula.h"
#include "data/SAmulet.h"
#include "data/SCloakStrengthenData.h"
#include "data/SWorkData.h"
#include "engine/CLogger.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/CSocial.h"
#include "model/Notice.h"
#include "protocol/SPlayerInfoData.h"
#include "protocol/SocialMessages.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/character/CPlayerInfo.h"
#include "ui/social/ArenaChallenge.h"

#include <string>
#include <vector>

namespace {

// The paths in OnCreated start at this node, except for the close button, which lies outside it
// and is found from the root.
const char* const CONTENT = "Image_1_0:Image_34:Image_42";
const char* const TITLE_FOLDER = "VIPchengjiujunxian/chengjiuchenghao/chenghaowenjian/";
// Indexed by achievement level from 0, so the order is part of the meaning. An entry left out
// would still compile and leave a null pointer at the end.
const char* const TITLE_FILES[OtherPlayerInfoPanel::TITLES] = { "shouweizhe1.csb", "shouhuizhe2.csb", "baofazhe3.csb",
    "fennuzhe4.csb", "zhufengzhe5.csb", "tianxingzhe6.csb", "shikongzhe7.csb", "yuexingzhe8.csb", "liechaozhe9.csb",
    "potianzhe10.csb", "biangezhe11.csb", "fengbaozhe12.csb", "huimiezhe13.csb", "mieshizhe14.csb",
    "taiyangwang15.csb" };
// Texts 8 and 10 of the profession table: the details panel's two pictures.
constexpr int PICTURE_TEXT = 7;
constexpr int PICTURE_TEXT_2 = 9;
// The item icons show the strengthen level and one level label.
constexpr uint32_t ICON_OPTIONS = CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL2;

// Compares addresses, not item kinds: an equal item worn by someone else does not match. A null
// player or item gives false, so an empty slot is never taken for a match.
bool HoldsItemOf(const CPlayer* player, const CPropEquipment* item)
{
    if (!player || !item)
        return false;
    for (unsigned char slot = 0; slot < OtherPlayerInfoPanel::SLOTS; ++slot)
        if (player->GetEquipment(slot) == item)
            return true;
    return false;
}

} // namespace

OtherPlayerInfoPanel::OtherPlayerInfoPanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

// Defined here because destroying the unique_ptr members needs the complete CPlayer, which the
// header only declares.
OtherPlayerInfoPanel::~OtherPlayerInfoPanel() = default;

void OtherPlayerInfoPanel::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    CWidget* content = FindChild<CWidget>(root, CONTENT);
    m_pName = FindChild<CTextLabel>(content, "heidi:Image_1:Text_114");
    m_pLevel = FindChild<CTextLabel>(content, "heidi:Image_1:Text_113");
    m_pZhanli = FindChild<CTextLabel>(content, "Text_1_0");
    m_pPictureHolder2 = FindChild<CWidget>(content, "heidi:Panel_36");
    m_pPictureHolder = FindChild<CWidget>(content, "Panel_1");

    // The tag of each label is its attribute's number, so the tags in the layout must follow
    // ECharAttribute. A tag that is not found leaves null, which RefreshAttr passes over.
    CWidget* attrs = FindChild<CWidget>(content, "Image_3");
    // HP and MP stand on their bars instead.
    for (int i = 0; i < ATTRIBUTES; ++i)
        if (i != CHAR_ATTR_HP && i != CHAR_ATTR_MP)
            m_pAttrs[i] = attrs ? dynamic_cast<CTextLabel*>(attrs->GetChildByTag(i)) : nullptr;
    m_pSeparator = FindChild<CTextLabel>(content, "Image_3:Text_109");
    m_pAttrs[CHAR_ATTR_HP] = FindChild<CTextLabel>(content, "Image_8:Image_37:LoadingBar_6:Text_86");
    m_pAttrs[CHAR_ATTR_MP] = FindChild<CTextLabel>(content, "Image_8:Image_38:LoadingBar_7:Text_87");

    CWidget* slots = FindChild<CWidget>(content, "heidi");
    for (int j = 0; j < SLOTS; ++j) {
        // Slots carry the tags 0 to 9 and the icon sits in the slot's first child. A slot missing
        // from the layout gets no icon, and Refresh and OnClickProp both test for that.
        CSceneNode* slot = slots ? slots->GetChildByTag(j) : nullptr;
        CWidget* host = slot ? dynamic_cast<CWidget*>(slot->GetFirstChild()) : nullptr;
        m_pIcons[j] = host ? new CPropIcon(host, [this](CPropIcon* icon) { OnClickProp(icon); }, ICON_OPTIONS) : nullptr;
    }

    BindButton(
        root, "Image_1_0:Image_34:Button_53", [this](CWidget* sender) { OnHide(sender); }, EClickSound::Play);
    // This button and the next two are kept as members because Refresh hides them when the player
    // looks at their own details.
    m_pAddFriend = BindButton(
        content, "heidi:Button_55", [this](CWidget* sender) { AddFriendList(sender); }, EClickSound::Play);
    m_pChallenge = BindButton(
        content, "heidi:Button_56", [this](CWidget* sender) { Challenge(sender); }, EClickSound::Play);
    m_pAddBlack = BindButton(
        content, "heidi:Button_57", [this](CWidget* sender) { AddBlackList(sender); }, EClickSound::Play);

    m_pTitleHolder = FindChild<CWidget>(content, "heidi:Image_1:Panel_2");
    CWidget* amulet = BindButton(
        content, "heidi:Button_68", [this](CWidget* sender) { OnShowAmulet(sender); }, EClickSound::Play);
    CWidget* cloak = BindButton(
        content, "heidi:Button_54", [this](CWidget* sender) { OnShowCloak(sender); }, EClickSound::Play);
    // The pictures go into the first child of each button, so the button itself stays in place
    // when the art changes.
    m_pAmuletHolder = amulet ? dynamic_cast<CWidget*>(amulet->GetFirstChild()) : nullptr;
    m_pCloakHolder = cloak ? dynamic_cast<CWidget*>(cloak->GetFirstChild()) : nullptr;
}

void OtherPlayerInfoPanel::Show(CPlayer* player)
{
    if (!player)
        return;
    std::unique_ptr<CPlayer> shown(player);
    // Read before any player is moved or freed. Say A's sword is open in the detail panel when B
    // arrives: A is retired. If C then arrives with the sword still open, B is freed and A stays.
    // Had an item of B been open instead, B would be retired in A's place and A freed.
    const CEquipmentInfoPanel* details = CEquipmentInfoPanel::Inst();
    const CPropEquipment* inspected = details ? details->GetPropEquipment() : nullptr;
    // The player replaced stays while the detail panel shows one of its items;
    // the one retired earlier goes unless it is the one still looked at.
    if (HoldsItemOf(m_pPlayer.get(), inspected))
        m_pRetired = std::move(m_pPlayer);
    else if (!HoldsItemOf(m_pRetired.get(), inspected))
        m_pRetired.reset();
    // Frees the player shown until now, unless it was moved to m_pRetired above.
    m_pPlayer = std::move(shown);
    if (CWidget* root = GetNode())
        root->SetVisible(true);
    Refresh();
}

// False as well when no player is shown or there is no main player, so callers test for those
// themselves.
bool OtherPlayerInfoPanel::IsOwnDetails() const
{
    const CPlayer* main = CPlayer::GetMainPlayer();
    return m_pPlayer && main && m_pPlayer->GetPlayerID() == main->GetPlayerID();
}

void OtherPlayerInfoPanel::Refresh()
{
    if (!m_pPlayer)
        return;
    const bool own = IsOwnDetails();
    // Hiding is only the visible half of the rule: AddRelation and Challenge check again for the
    // player's own details.
    for (CWidget* button : { m_pAddFriend, m_pAddBlack, m_pChallenge })
        SetShown(button, !own);

    if (const CPlayerCharacter* character = m_pPlayer->GetCharacter()) {
        // The name is shown as the plain text it is, never as markup.
        SetLabelText(m_pName, character->GetName());
        SetLabelNumber(m_pLevel, character->GetLevel());
    }
    if (const SWorkData* work = m_pPlayer->GetWorkData()) {
        PlaceClone(m_pPictureHolder2, work->Texts[PICTURE_TEXT].c_str(), nullptr);
        PlaceClone(m_pPictureHolder, work->Texts[PICTURE_TEXT_2].c_str(), nullptr);
    }
    RefreshZhanli();
    for (int i = 0; i < ATTRIBUTES; ++i)
        RefreshAttr(i);
    for (unsigned char j = 0; j < SLOTS; ++j)
        if (m_pIcons[j])
            m_pIcons[j]->InitByProp(m_pPlayer->GetEquipment(j));
    MyAchievement();
    RefreshAmulet();
    RefreshCloak();
    InitSocialList();
}

void OtherPlayerInfoPanel::RefreshZhanli()
{
    if (m_pPlayer)
        SetLabelNumber(m_pZhanli, m_pPlayer->GetZhanli());
}

void OtherPlayerInfoPanel::RefreshAttr(int attribute)
{
    const CPlayerCharacter* character = m_pPlayer ? m_pPlayer->GetCharacter() : nullptr;
    if (character && attribute >= 0 && attribute < ATTRIBUTES && m_pAttrs[attribute])
        SetLabelNumber(m_pAttrs[attribute], character->GetAttr(static_cast<ECharAttribute>(attribute)));
    // Laid out again after each call, whichever attribute was given, because the two attack
    // numbers and the separator share one line. An index outside 0 to 15 changes no number but
    // still reaches this step.
    CPlayerInfo::LayOutAttackLine(m_pAttrs[CHAR_ATTR_ATTACK_MIN], m_pSeparator, m_pAttrs[CHAR_ATTR_ATTACK_MAX]);
}

void OtherPlayerInfoPanel::MyAchievement()
{
    if (!m_pPlayer)
        return;
    const unsigned level = m_pPlayer->GetAchievementLevel();
    // Levels 0 to 14 pick their file directly. Anything higher takes the last one: level 20 gives
    // index 14.
    const std::string path = std::string(TITLE_FOLDER) + TITLE_FILES[level < TITLES ? level : TITLES - 1];
    m_pTitle = PlaceClone(m_pTitleHolder, path.c_str(), nullptr);
}

void OtherPlayerInfoPanel::RefreshAmulet()
{
    if (m_pPlayer)
        CPlayerInfo::PlaceAmuletArt(m_pAmuletHolder, m_pPlayer->GetAmuletLevel());
}

void OtherPlayerInfoPanel::RefreshCloak()
{
    if (m_pPlayer)
        CPlayerInfo::PlaceCloakArt(m_pCloakHolder, m_pPlayer->GetCloakLevel());
}

// Runs on each Refresh so that AddRelation compares against recent lists. The friends request
// names requester 1, while the blacklist request leaves that field as constructed.
void OtherPlayerInfoPanel::InitSocialList()
{
    CPlayer* main = CPlayer::GetMainPlayer();
    if (!main)
        return;
    CC2S_GetRelationPlayers friends;
    friends.m_nRelation = CSocial::FRIENDS;
    friends.m_nRequester = 1;
    main->Send(friends);
    CC2S_GetRelationPlayers black;
    black.m_nRelation = CSocial::BLACKLIST;
    main->Send(black);
}

CWidget* OtherPlayerInfoPanel::OpenPopup(TRetained<CWidget>& popup, void (OtherPlayerInfoPanel::*close)(CWidget*))
{
    if (!popup) {
        CSceneNode* loaded = CUIFrame::GetRes(POPUP_LAYOUT, nullptr);
        // A loaded node that is not a widget cannot be used, so it is deleted here and null
        // returned. When nothing was loaded, the delete acts on null and does nothing.
        CWidget* made = loaded ? dynamic_cast<CWidget*>(loaded) : nullptr;
        if (!made) {
            delete loaded;
            CLogger::Inst().Print("player details: %s not loaded", POPUP_LAYOUT);
            return nullptr;
        }
        // Stored in the retaining member before it leaves its parent, so the panel's own hold
        // exists by the time the parent lets go.
        popup = made;
        made->RemoveFromParent(false);
        GetNode()->AddChild(made);
        // Bound only when the pop-up is built, so the handler of the first opening remains. That
        // works because each pop-up member is passed with one fixed handler.
        BindButton(made, "Image_4:Button_2", [this, close](CWidget* sender) { (this->*close)(sender); });
    }
    // The latest opened lies above all of the panel's content.
    CWidget* node = popup.Get();
    node->SetLocalZOrder(1);
    node->SetVisible(true);
    return node;
}

void OtherPlayerInfoPanel::ShowAmuletPage(int level)
{
    // The row and the player are checked before OpenPopup, so a level without a row neither builds
    // nor shows a pop-up.
    const SAmulet* row = CFormula::Inst().GetAmuletData(static_cast<uint16_t>(level));
    if (!row || !m_pPlayer)
        return;
    CWidget* popup = OpenPopup(m_pAmuletPopup, &OtherPlayerInfoPanel::OnHufuNodeClose);
    if (!popup)
        return;
    SetLabelText(popup, "Image_4:Text_1", row->Name);
    SetLabelText(popup, "Image_4:Text_2", row->Desc);
    for (const char* path : { "Image_4:Text_3", "Image_4:Text_4", "Image_4:Text_5", "Image_4:Text_6" })
        SetLabelNumber(popup, path, row->PrimaryBonus);
    // The combat power is that of the player shown, not a value of the amulet.
    SetLabelNumber(popup, "Image_4:Text_7", m_pPlayer->GetZhanli());
    SetLabelText(popup, "Image_4:Text_8", row->EffectText);
    SetLabelNumber(popup, "Image_4:Text_8_1", row->AccuracyBonus);
    // The layout serves the cloak page too. Each page hides the parts it does not use, and the two
    // sets differ.
    for (const char* path : { "Image_4:Button_2_0", "Image_4:Image_1_0", "Image_4:Text_8_0_1", "Image_4:Text_9_1" })
        SetShown(popup, path, false);
}

// Works like ShowAmuletPage on a second copy of the same layout, so filling one page leaves the
// texts of the other alone.
void OtherPlayerInfoPanel::ShowCloakPage(int level)
{
    const SCloakStrengthenData* row = CFormula::Inst().GetCloakStrengthenData(static_cast<uint8_t>(level));
    if (!row || !m_pPlayer)
        return;
    CWidget* popup = OpenPopup(m_pCloakPopup, &OtherPlayerInfoPanel::OnCloakNodeClose);
    if (!popup)
        return;
    SetLabelText(popup, "Image_4:Text_1", row->Name);
    SetLabelText(popup, "Image_4:Text_2", row->Desc);
    for (const char* path : { "Image_4:Text_3", "Image_4:Text_4", "Image_4:Text_5", "Image_4:Text_6" })
        SetLabelNumber(popup, path, row->PrimaryValue);
    SetLabelNumber(popup, "Image_4:Text_7", m_pPlayer->GetZhanli());
    // Unused4 is shown despite its name: it fills the label where the amulet page puts its effect
    // text.
    SetLabelText(popup, "Image_4:Text_8", row->Unused4);
    SetLabelNumber(popup, "Image_4:Text_8_1", row->MaterialCount);
    for (const char* path : { "Image_4:Button_2_0", "Image_4:Text_8_0", "Image_4:Text_9" })
        SetShown(popup, path, false);
}

// The player stays owned while hidden, so an item of theirs that is open in the detail panel
// remains valid.
void OtherPlayerInfoPanel::OnHide(CWidget*)
{
    if (CWidget* root = GetNode())
        root->SetVisible(false);
}

void OtherPlayerInfoPanel::OnShowAmulet(CWidget*)
{
    // Level 0 stands for no amulet, and the press then opens nothing. The cloak follows the same
    // rule.
    if (m_pPlayer && m_pPlayer->GetAmuletLevel() != 0)
        ShowAmuletPage(m_pPlayer->GetAmuletLevel());
}

void OtherPlayerInfoPanel::OnShowCloak(CWidget*)
{
    if (m_pPlayer && m_pPlayer->GetCloakLevel() != 0)
        ShowCloakPage(m_pPlayer->GetCloakLevel());
}

void OtherPlayerInfoPanel::OnHufuNodeClose(CWidget*)
{
    if (m_pAmuletPopup)
        m_pAmuletPopup->SetVisible(false);
}

void OtherPlayerInfoPanel::OnCloakNodeClose(CWidget*)
{
    if (m_pCloakPopup)
        m_pCloakPopup->SetVisible(false);
}

void OtherPlayerInfoPanel::OnClickProp(CPropIcon* icon)
{
    PlayClickSound();
    CSceneNode* host = icon && icon->GetNode() ? icon->GetNode()->GetParent() : nullptr;
    if (!host)
        return;
    // The slot number comes from the tag of the icon's parent. A tag of -1 becomes 255 here and is
    // refused by the range check below.
    const uint8_t slot = static_cast<uint8_t>(host->GetTag());
    CEquipmentInfoPanel* details = CEquipmentInfoPanel::Inst();
    CPropEquipment* item = dynamic_cast<CPropEquipment*>(icon->GetProp());
    if (slot >= SLOTS || !m_pIcons[slot] || !details || !item)
        return;
    // The detail panel now points at an item owned by the shown player. Show asks for this item
    // through GetPropEquipment before it frees anyone.
    details->ShowPropEquipment(item, CEquipmentInfoPanel::OWNER_PLAYER);
    details->DisableButton();
}

// Common path of both add buttons. The relation picks the list to search and the type to send, and
// alreadyKey is the notice for a player found there.
void OtherPlayerInfoPanel::AddRelation(uint8_t relation, const char* alreadyKey)
{
    CPlayer* main = CPlayer::GetMainPlayer();
    if (!m_pPlayer || !main || IsOwnDetails())
        return;
    const uint32_t id = m_pPlayer->GetPlayerID();
    CSocial& social = main->UseSocial();
    for (const SPlayerInfoData& entry : *social.GetList(relation)) {
        if (entry.m_nPlayerID == id) {
            WriteNotice(alreadyKey);
            return;
        }
    }
    CC2S_AddRelationPlayer request;
    request.m_nPlayerID = id;
    request.m_nRelation = relation;
    // The answer does not name the player: it is matched to this request.
    SPlayerInfoData pending;
    pending.m_nPlayerID = id;
    pending.m_nWorkID = m_pPlayer->GetWorkID();
    pending.m_strName = m_pPlayer->GetPlayerName();
    pending.m_nLevel = m_pPlayer->GetLevel();
    pending.m_nVIPLevel = m_pPlayer->GetVIPLevel();
    // Queued before the send, so the entry is already waiting when the answer is handled.
    social.QueuePendingAddition(relation, pending);
    main->Send(request);
}

void OtherPlayerInfoPanel::AddFriendList(CWidget*)
{
    AddRelation(CSocial::FRIENDS, "The_Player_is_already_your_friend");
}

void OtherPlayerInfoPanel::AddBlackList(CWidget*)
{
    AddRelation(CSocial::BLACKLIST, "already_in_your_blacklist");
}

// Needs a main player to challenge from and a shown player other than that one; otherwise the
// press does nothing.
void OtherPlayerInfoPanel::Challenge(CWidget*)
{
    CPlayer* main = CPlayer::GetMainPlayer();
    if (!m_pPlayer || !main || IsOwnDetails())
        return;
    StartArenaChallenge(*main, m_pPlayer->GetPlayerID());
}
