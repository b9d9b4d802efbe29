#pragma once
// A reward row of the daily login, accumulated-recharge, level-up and open-server
// pages: up to three rewards of one welfare row, its text, and the button that
// collects it once the row's page has made it receivable. A click on a reward shows
// the owning page's description pop-up beside it (not on the recharge page).
#include "uikit/CUIFrame.h"

#include <cstdint>

class CPropIcon;
class CTextLabel;
class CWidget;
class ILoadContext;
struct SWelfareData;

class WelfareItem : public CUIFrame
{
public:
    static constexpr const char* LAYOUT = "fuli/chongzhifulineirong.csb";
    static constexpr int REWARD_SLOTS = 3;

    enum class EState
    {
        RECEIVABLE, // the button lit and taking clicks
        LOCKED, // dimmed, no clicks
        RECEIVED, // dimmed, no clicks, the collected mark shown
    };

    WelfareItem(ILoadContext* ctx, CWidget* widget);

    void OnCreated() override;

    // Binds the row to a table row (null: none) and draws its rewards and text.
    void Refresh(const SWelfareData* row);
    void SetState(EState state);

    void OnReceive(CWidget* sender);
    void OnClickProp(CPropIcon* icon);

private:
    // The local checks of a collection by the row's kind; a failed one is silent.
    bool MayReceive() const;

    CTextLabel* m_pText = nullptr;
    CWidget* m_pReceived = nullptr;
    CWidget* m_pReceive = nullptr;
    CWidget* m_pReceiveMark = nullptr;
    CWidget* m_pSlots[REWARD_SLOTS] = {};
    const SWelfareData* m_pRow = nullptr;
    // The row's shown rewards that are equipment, each needing a free bag slot.
    uint32_t m_nEquipmentRewards = 0;
};
