#pragma once
// One line of the arena history: the other player's name, level and profession, the
// time of the battle, its outcome, and a button asking for the other player's details.
#include "uikit/CUIFrame.h"
#include "protocol/SOfflinePvPRecord.h"

#include <cstdint>
#include <string>

class CTextLabel;
class CWidget;
class ILoadContext;

class COfflinePvPHistoryItem : public CUIFrame
{
public:
    COfflinePvPHistoryItem(ILoadContext* ctx, CWidget* widget);

    void OnCreated() override;

    void Refresh(const SOfflinePvPRecord& record);
    void OnShowInfo(CWidget* sender);

    // The time of a battle by a date format of six number places (year, month, day,
    // hour, minute, second), which is a dictionary text and never a printf format.
    static std::string FormatTime(const char* format, uint64_t ms);

private:
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pLevel = nullptr;
    CTextLabel* m_pTime = nullptr;
    CTextLabel* m_pOutcome = nullptr;
    CWidget* m_pIconHost = nullptr;
    uint32_t m_nPlayerID = 0;
};
