#pragma once
// The recharge ranking pop-up: the server's list of the players who recharged most,
// one row each in the server's order. Built once by the main screen, above the other
// activity pages; filled and shown by the ranking answer.
#include "CommonFile/TClassTrigger.h"
#include "uikit/TRowPool.h"
#include "uikit/TScreenFrame.h"
#include "ui/store/RichListItem.h"

class CListView;
class CSceneNode;
class CWidget;
class ILoadContext;

class RichList : public TScreenFrame<RichList>
{
public:
    static constexpr const char* LAYOUT = "huodong/tuhaobang.csb";

    RichList(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // The rows from the activity model's ranking.
    void Refresh();
    // Shows the pop-up's root.
    void ShowRoot();

    void OnHide(CWidget* sender);

private:
    // The ranking's answer, once applied: the rows anew, shown.
    void OnAnswered();

    // Follows the ranking answer's event while the list lives.
    TClassTrigger<RichList> m_trgAnswered;
    TRowPool<RichListItem> m_Rows;
    CListView* m_pList = nullptr;
};
