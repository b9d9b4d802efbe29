#pragma once
// Another player's details as the server sent them: name, level, combat power,
// sixteen battle attributes, the ten equipped items, the achievement title, amulet
// and cloak, with a pop-up describing the amulet and one describing the cloak. From
// here the player befriends, blacklists or challenges the one shown. Built once by
// the main screen, hidden until the first details answer.
#include "uikit/TScreenFrame.h"
#include "engine/TRetained.h"

#include <cstdint>
#include <memory>

class CButton;
class CPlayer;
class CPropIcon;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class OtherPlayerInfoPanel : public TScreenFrame<OtherPlayerInfoPanel>
{
public:
    static constexpr const char* LAYOUT = "zhujuezhuangbei/tarenjiemian.csb";
    static constexpr const char* POPUP_LAYOUT = "hushenfuduihuan/hufucakan.csb";
    static constexpr int ATTRIBUTES = 16;
    static constexpr int SLOTS = 10;
    static constexpr int TITLES = 15;

    OtherPlayerInfoPanel(ILoadContext* ctx, CSceneNode* parent);
    ~OtherPlayerInfoPanel() override;

    void OnCreated() override;

    // Takes the player over (the panel owns it) and shows it.
    void Show(CPlayer* player);
    void Refresh();
    void RefreshZhanli();
    void RefreshAttr(int attribute);
    void MyAchievement();
    void RefreshAmulet();
    void RefreshCloak();
    void InitSocialList();
    void ShowAmuletPage(int level);
    void ShowCloakPage(int level);

    void OnHide(CWidget* sender);
    void OnShowAmulet(CWidget* sender);
    void OnShowCloak(CWidget* sender);
    void OnHufuNodeClose(CWidget* sender);
    void OnCloakNodeClose(CWidget* sender);
    void OnClickProp(CPropIcon* icon);
    void AddFriendList(CWidget* sender);
    void AddBlackList(CWidget* sender);
    void Challenge(CWidget* sender);

private:
    bool IsOwnDetails() const;
    void AddRelation(uint8_t relation, const char* alreadyKey);
    // The pop-up of one kind, built on its first opening and refilled on every one.
    CWidget* OpenPopup(TRetained<CWidget>& popup, void (OtherPlayerInfoPanel::*close)(CWidget*));

    std::unique_ptr<CPlayer> m_pPlayer;
    // The player shown before, kept while the equipment detail panel still shows one
    // of its items: the item refers to that player's inventory.
    std::unique_ptr<CPlayer> m_pRetired;
    CWidget* m_pTitle = nullptr;
    CWidget* m_pTitleHolder = nullptr;
    CWidget* m_pAmuletHolder = nullptr;
    CWidget* m_pCloakHolder = nullptr;
    TRetained<CWidget> m_pAmuletPopup;
    TRetained<CWidget> m_pCloakPopup;
    CWidget* m_pAddFriend = nullptr;
    CWidget* m_pAddBlack = nullptr;
    CWidget* m_pChallenge = nullptr;
    CWidget* m_pPictureHolder = nullptr; // column 10
    CWidget* m_pPictureHolder2 = nullptr; // column 8
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pLevel = nullptr;
    CTextLabel* m_pZhanli = nullptr;
    CTextLabel* m_pAttrs[ATTRIBUTES] = {};
    CTextLabel* m_pSeparator = nullptr;
    CPropIcon* m_pIcons[SLOTS] = {};
};
