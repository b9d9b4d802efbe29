#pragma once
// The base of the item operation panels that change a piece (devour, fuse, re-roll):
// the piece they work on (the target), held by counted reference, and the main
// player's item events while the panel is shown, each handed to OnPropChanged.
#include "CommonFile/CReference.h"
#include "CommonFile/TClassTrigger1.h"
#include "uikit/CUIFrame.h"
#include "uikit/MainPlayerWatch.h"

#include <string>

class CProp;
class CPropEquipment;
class CTextLabel;
struct SPropChangeEvent;

class CItemOperationPanel : public CUIFrame
{
public:
    ~CItemOperationPanel() override;

    // Every item event of the main player while the panel is shown.
    virtual void OnPropChanged(SPropChangeEvent* event) = 0;

protected:
    CItemOperationPanel();

    // Listens to the main player's item events and shows the root.
    void Open();
    // Hides the root and stops listening.
    void Close();

    // Whether the target is still where its address says: a request names it so.
    bool IsTargetAtItsAddress() const;
    // Whether item is unworn in its slot of the main player's equipment bag.
    static bool InEquipmentBag(const CProp* item);
    // Sets the label's text when the layout has the label.
    static void SetText(CTextLabel* label, const std::string& text);

    CReference<CPropEquipment> m_pTarget;

private:
    TClassTrigger1<CItemOperationPanel, SPropChangeEvent*> m_trgChange;
    MainPlayerWatch m_Watch;
};
