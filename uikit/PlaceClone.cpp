#include "uikit/PlaceClone.h"

#include "uikit/CUIFrame.h"
#include "engine/CLogger.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"

CWidget* PlaceClone(CWidget* holder, const char* layout, ILoadContext* ctx)
{
    if (!holder)
        return nullptr;
    holder->RemoveAllChildren();
    // Held until the holder takes what it shows, so an unused clone is freed here.
    TRetained<CWidget> clone(layout ? CUIFrame::GetRes(layout, ctx) : nullptr);
    if (!clone) {
        CLogger::Inst().Print("picture not shown: %s", layout ? layout : "(null)");
        return nullptr;
    }
    holder->AddChild(clone.Get());
    clone->SetPosition(holder->GetAnchorPointInPoints());
    return clone.Get();
}
