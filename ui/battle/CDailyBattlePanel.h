#pragma once
// The daily dungeons: material, money and experience, each with the attempts left
// today out of those the VIP level allows and a button to enter it, and a button to
// buy one more attempt of each. The panel decides nothing: it sends and closes, and the
// answers refresh its counts. Built once, hidden, by the main screen.
#include "uikit/TScreenFrame.h"

class CDailyBattleBuyPanel;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class CDailyBattlePanel : public TScreenFrame<CDailyBattlePanel>
{
public:
    // The dungeon kinds, as the requests and the rule tables number them.
    static constexpr unsigned char KIND_MATERIAL = 0;
    static constexpr unsigned char KIND_MONEY = 1;
    static constexpr unsigned char KIND_EXP = 2;
    static constexpr int KINDS = 3;

    CDailyBattlePanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnSetVisible(bool visible) override;

    // The kind's "left/allowed" label.
    void RefreshChallengeCount(unsigned char kind);

    void StartMaterial(CWidget* sender);
    void StartMoney(CWidget* sender);
    void StartExp(CWidget* sender);
    void OnBuyCount(CWidget* sender);
    void OnHide(CWidget* sender);

    CTextLabel* GetCountLabel(int kind) const
    {
        return kind >= 0 && kind < KINDS ? m_pCounts[kind] : nullptr;
    }

private:
    void Start(unsigned char kind);

    CTextLabel* m_pCounts[KINDS] = {};
    CDailyBattleBuyPanel* m_pBuyPanel = nullptr;
};
