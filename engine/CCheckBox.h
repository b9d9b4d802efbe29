#pragma once
// A check box. A tap runs the touch and click listeners first (they still see the
// old state), then flips the state, then tells the event listener the new one.
// Setting the state from code tells nobody.
#include "engine/CWidget.h"

#include <functional>

enum class ECheckBoxEvent
{
    Selected = 0,
    Unselected = 1,
};

class CCheckBox : public CWidget, public TLiveCount<CCheckBox>
{
public:
    using EventListener = std::function<void(CCheckBox*, ECheckBoxEvent)>;

    CCheckBox();

    void SetSelected(bool selected) { m_bSelected = selected; }
    bool IsSelected() const { return m_bSelected; }
    void AddEventListener(EventListener listener) { m_Event = std::move(listener); }

protected:
    CSceneNode* CloneSelf() const override { return new CCheckBox(*this); }
    void OnClicked() override;

private:
    bool m_bSelected = false;
    EventListener m_Event;
};
