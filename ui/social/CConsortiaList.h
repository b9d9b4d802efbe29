#pragma once
// The guild screen of a player without a guild: ten guilds from the server in its
// order, one picked with its name and minimum combat power shown, and a confirmation
// before the request to join it. Leads to the guild creation and the guild search.
// Built once by the main screen, hidden; the home hub opens it.
#include "uikit/TPickedRows.h"
#include "uikit/TScreenFrame.h"
#include "engine/TRetained.h"
#include "protocol/ConsortiaRankingData.h"
#include "ui/social/CConsortiaPanelItem.h"

#include <vector>

class CSceneNode;
class CScrollView;
class CTextLabel;
class CWidget;
class ILoadContext;

class CConsortiaList : public TScreenFrame<CConsortiaList>
{
public:
    static constexpr const char* LAYOUT = "gonghui/gonghuiliebiao.csb";
    static constexpr const char* ROW_LAYOUT = "gonghui/gonghuigongyongxinxitiao.csb";
    static constexpr const char* JOIN_LAYOUT = "gonghui/jiarugonghui.csb";
    static constexpr unsigned int LIST_COUNT = 10;

    CConsortiaList(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Asks for the guilds and shows the screen; the answer fills the rows.
    void OnShowPage(CWidget* sender);
    // The guilds of the answer in its order, the first one picked. An empty answer
    // only clears the pick: the rows shown stay.
    void Refresh(const std::vector<ConsortiaRankingData>& list);
    void OnItemSelected(CConsortiaPanelItem* row);
    // The picked guild's name and minimum combat power.
    void ConsortiaTeaty();
    void OnCloseShow();
    // Hides the join confirmation.
    void ShowNodeClose();

    void OnCancel(CWidget* sender);
    void OnEstablish(CWidget* sender);
    void OnQuery(CWidget* sender);
    void OnJoin(CWidget* sender);
    void OnJoinPage(CWidget* sender);
    void OnpShowNodeClose(CWidget* sender);

    const TRowPool<CConsortiaPanelItem>& GetRows() const { return m_Rows.GetRows(); }
    CConsortiaPanelItem* GetSelected() const { return m_Rows.GetSelected(); }

private:
    CScrollView* m_pScroll = nullptr;
    TPickedRows<CConsortiaPanelItem> m_Rows;
    // Built at the first join press and shown again on the next ones.
    TRetained<CWidget> m_pJoinNode;
    CTextLabel* m_pCaption = nullptr;
    CTextLabel* m_pCaption2 = nullptr;
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pMinFightingForce = nullptr;
};
