/*
 * Flips the state of the box on a click, between the click notice and the state event.
 */
#include "engine/CCheckBox.h"

CCheckBox::CCheckBox()
{
    SetTouchEnabled(true);
}

void CCheckBox::OnClicked()
{
    FireClick();
    m_bSelected = !m_bSelected;
    // Calls a copy, so a listener may replace itself through AddEventListener while it runs.
    if (EventListener listener = m_Event)
        listener(this, m_bSelected ? ECheckBoxEvent::Selected : ECheckBoxEvent::Unselected);
}
