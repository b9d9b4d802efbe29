#pragma once
// The player ranking board: the best 30 players of one of seven rankings (overall or
// one profession), the player's own line, and the worship of the selected player. The
// server decides the lists and every worship; the board asks and shows. Built once,
// hidden, by the main screen; opened from the home page.
#include "uikit/TRowPool.h"
#include "uikit/TScreenFrame.h"
#include "protocol/PlayerRankingData.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CRankingPanelItem;
class CScrollView;
class CSceneNode;
class CWidget;
class ILoadContext;

class CRankingPanel : public TScreenFrame<CRankingPanel>
{
public:
    static constexpr const char* LAYOUT = "paihangbang/paihangbang.csb";
    static constexpr const char* OVERALL_ICON = "paihangbang/zongbangtubiao.csb";
    static constexpr unsigned int LIST_LENGTH = 30;
    // Overall, then the six professions.
    static constexpr uint16_t RANK_TYPES = 7;

    CRankingPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // The board as the full-screen page, then the request for the current ranking; the
    // rows keep what they show until the answer.
    void Show();
    void Refresh(unsigned short ownRank, const std::vector<PlayerRankingData>& list);
    // A worship answer: the notice names the player the answer names.
    void RefreshChongbaiCount(unsigned long long playerID);
    // A ranking row of either screen was ticked.
    void OnItemSelected(CRankingPanelItem* row);
    // Asks to worship the row's player (nothing for no row or the own line); the
    // answer's notice names them.
    static void SendWorship(CRankingPanelItem* row);

    void OnSelectRankType(CWidget* sender);
    void OnChongBai(CWidget* sender);

    const TRowPool<CRankingPanelItem>& GetRows() const { return m_Rows; }

private:
    void SendListRequest();
    void NoteWorship(uint32_t playerID, const std::string& name);

    uint16_t m_nRankType = 0;
    CRankingPanelItem* m_pOwnRow = nullptr;
    CScrollView* m_pList = nullptr;
    CScrollView* m_pStrip = nullptr;
    TRowPool<CRankingPanelItem> m_Rows;
    CRankingPanelItem* m_pSelected = nullptr;
    // Players whose worship is on its way, by id, with the name shown when it was asked.
    std::map<uint32_t, std::string> m_mapWorships;
};
