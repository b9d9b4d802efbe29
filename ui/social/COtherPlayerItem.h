#pragma once
// One row of a relation list: the player's name, level and profession icon, a check
// box that selects the row in its list, and a button that asks the server for the
// player's details. Built on a clone of the row layout; its widgets are found by tag.
#include "uikit/CUIFrame.h"
#include "protocol/SPlayerInfoData.h"

#include <cstdint>

class CCheckBox;
class CTextLabel;
class CWidget;
class ILoadContext;

class COtherPlayerItem : public CUIFrame
{
public:
    static constexpr int TAG_NAME = 0;
    static constexpr int TAG_LEVEL = 1;
    static constexpr int TAG_ICON = 2;
    static constexpr int TAG_SELECT = 3;
    static constexpr int TAG_DETAILS = 4;

    COtherPlayerItem(ILoadContext* ctx, CWidget* widget);

    void OnCreated() override;

    void Refresh(const SPlayerInfoData& player, uint8_t relation);
    uint32_t GetPlayerID() const { return m_nPlayerID; }
    CTextLabel* GetNameLabel() const { return m_pName; }
    // Shows the mark and keeps the box from reacting, as a tap on it does, but tells
    // no list: a list moving its selection to this row calls it.
    void Select();
    void UnSelect();

    void OnSelect(CCheckBox* sender, bool selected);
    void OnSeeDetails(CWidget* sender);

private:
    void ShowMark(bool selected);

    CCheckBox* m_pSelect = nullptr;
    uint32_t m_nPlayerID = 0;
    uint8_t m_nRelation = 0;
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pLevel = nullptr;
    CWidget* m_pIconHost = nullptr;
};
