#pragma once
// What the three relation lists (friends, blacklist, vengeance) share: a vertical
// scroll area of pooled player rows filled from the server's list, the one selected
// player, and the list request sent on every opening. Each list adds its buttons.
#include "uikit/CUIFrame.h"
#include "uikit/TRowPool.h"
#include "protocol/SPlayerInfoData.h"

#include <cstdint>
#include <vector>

class COtherPlayerItem;
class CScrollView;
class CWidget;

class CRelationList : public CUIFrame
{
public:
    static constexpr const char* ROW_LAYOUT = "shejiao/sheijiaoxinxiban.csb";

    // Asks the server for the list, shows the screen and clears the selection; the
    // rows keep their content until the answer's Refresh.
    void Show();
    // The rows from the list in its order. The selection stays only while its player
    // is still listed, and its mark moves to that player's row; otherwise both go.
    void Refresh(const std::vector<SPlayerInfoData>& list);
    // A row was ticked: its player is the selected one, every other row unticked.
    void OnItemSelected(COtherPlayerItem* row);
    void OnHide(CWidget* sender);

    const TRowPool<COtherPlayerItem>& GetRows() const { return m_Rows; }

protected:
    CRelationList() = default;

    virtual uint8_t GetRelation() const = 0;
    // Carried back in the answer; the answer refreshes the friends list only for 1.
    virtual uint32_t GetRequester() const { return 0; }

    // Hides the root and finds the scroll area (rows stacked from the top).
    void BuildList(const char* scrollPath);
    // The player the list's action is for: the selected one or, when exactly one row
    // is shown, that row's; 0 with the notice that nobody is selected.
    uint32_t TakeTarget();

private:
    CScrollView* m_pScroll = nullptr;
    TRowPool<COtherPlayerItem> m_Rows;
    // The rows now shown are the first m_nShown rows.
    size_t m_nShown = 0;
    uint32_t m_nSelectedID = 0;
};
