#pragma once
// The arena history over the arena page: the player's last ten arena battles, newest
// first, each with the other player, the time, who challenged whom and who won. Built
// hidden by the arena page on its root; shown and rebuilt by the arena's history button.
#include "uikit/CUIFrame.h"
#include "uikit/TRowPool.h"

class COfflinePvPHistoryItem;
class CScrollView;
class CSceneNode;
class CWidget;
class ILoadContext;

class COfflinePvPHistoryPanel : public CUIFrame
{
public:
    static constexpr const char* LAYOUT = "jingjichang/jingjinjilu.csb";
    static constexpr const char* LINE_LAYOUT = "jingjichang/jingjijiluhuodongban.csb";

    COfflinePvPHistoryPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // The lines from the player's records, up to the first empty one.
    void Refresh();
    void OnHide(CWidget* sender);

private:
    CScrollView* m_pList = nullptr;
    TRowPool<COfflinePvPHistoryItem> m_Lines;
};
