#pragma once
// One guild of the guild ranking: place, the guild's second text, name, id and level.
// Built on a clone of the shared guild row layout; its widgets are found by tag.
#include "uikit/CUIFrame.h"

class CTextLabel;
class CWidget;
class ILoadContext;
struct ConsortiaRankingData;

class CConsortiaRankingItem : public CUIFrame
{
public:
    static constexpr int TAG_PLACE = 1;
    static constexpr int TAG_TEXT = 2;
    static constexpr int TAG_NAME = 3;
    static constexpr int TAG_ID = 4;
    static constexpr int TAG_LEVEL = 5;
    // Its first child, the list's pick mark, stays hidden here.
    static constexpr int TAG_MARK = 6;

    CConsortiaRankingItem(ILoadContext* ctx, CWidget* widget);

    void OnCreated() override;

    void Refresh(const ConsortiaRankingData& entry, int place);

private:
    CTextLabel* m_pPlace = nullptr;
    CTextLabel* m_pText = nullptr;
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pID = nullptr;
    CTextLabel* m_pLevel = nullptr;
};
