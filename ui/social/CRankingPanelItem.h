#pragma once
// One player's line in a ranking list: name, level, combat power, ranking value, the
// profession's two pictures, a selection box and either a medal for the first three
// places or, in arena mode, a challenge button. The ranking board and every list of
// the arena use it, so a tick on any row becomes the selection of both screens.
#include "uikit/CUIFrame.h"
#include "uikit/TRowPool.h"
#include "engine/CCheckBox.h"
#include "protocol/PlayerRankingData.h"

#include <cstdint>
#include <string>
#include <vector>

class CScrollView;
class CTextLabel;
class CWidget;
class ILoadContext;

class CRankingPanelItem : public CUIFrame
{
public:
    static constexpr const char* ROW_LAYOUT = "jingjichang/jingjichangjuesexinxitongyonghuadong.csb";
    static constexpr const char* CHALLENGE_LAYOUT = "jingjichang/tiaozhan.csb";

    // Adopts the row widget; the mode is fixed for the row's life.
    CRankingPanelItem(ILoadContext* ctx, CWidget* widget, bool arena);

    void OnCreated() override;

    void Refresh(const PlayerRankingData& entry);
    // Unticks the box, hides its highlight and lets it be tapped again.
    void UnSelect();

    uint32_t GetPlayerID() const { return m_nPlayerID; }
    std::string GetPlayerName() const;

    // The main player's own line (player id 0) at that place.
    static PlayerRankingData OwnLine(unsigned short ownRank);
    // Rows of view in list order, made as needed, each unticked; the rows beyond the
    // list hidden; the view's inner height at least its own.
    static void FillList(TRowPool<CRankingPanelItem>& rows, CScrollView* view, bool arena,
        const std::vector<PlayerRankingData>& list, ILoadContext* ctx);

    void OnClickChallenge(CWidget* sender);
    void OnSelect(CCheckBox* sender, ECheckBoxEvent event);
    void OnSeeDetails(CWidget* sender);

private:
    enum
    {
        TAG_NAME = 0,
        TAG_LEVEL = 1,
        TAG_ZHANLI = 2,
        TAG_RANKING = 3,
        TAG_FIXED_FIRST = 4,
        TAG_FIXED_LAST = 7,
        TAG_ICON = 8,
        TAG_PICTURE = 9,
        TAG_SELECT = 10,
        TAG_BADGE = 11,
    };

    void ShowMark(bool selected);
    void RefreshBadge(unsigned int ranking);

    // Tags 0 to 7; tags 2 and 3 are their containers' first child.
    CTextLabel* m_pTexts[TAG_FIXED_LAST + 1] = {};
    CWidget* m_pIconHost = nullptr;
    CWidget* m_pPictureHost = nullptr;
    CCheckBox* m_pSelect = nullptr;
    CWidget* m_pBadge = nullptr;
    uint32_t m_nPlayerID = 0;
    const bool m_bArena;
};
