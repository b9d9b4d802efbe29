#pragma once
// The base of the forge window's six pages. The window calls OnShow when a page becomes
// the visible page of a visible window and OnHide when it stops being so.
//
// A page that sends a request waits for the server's result code with a one-shot
// trigger on the main player's result event: registered right before the send and let
// go when the code arrives. The page keeps waiting when the player turns to another
// page or closes the window, so the result still shows; but only the page of the
// latest request waits, since the code carries no sign of whose request it answers.
#include "CommonFile/CTrigger.h"
#include "uikit/CUIFrame.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"

#include <cstdint>
#include <string>

class CProp;
class CPropEquipment;
class CPropIcon;
class CSceneNode;
class CTextLabel;

class CRonglianPage : public CUIFrame
{
public:
    ~CRonglianPage() override;

    virtual void OnShow() { }
    virtual void OnHide() { }

    // Lets go of the result trigger when it waits.
    void ReleaseResult();
    // Whether the page has sent a request and waits for its result code.
    bool IsAwaitingResult() const { return m_pResult && m_pResult->IsRegistered(); }
    // The page that waits for a result code, null when none does: at most one waits.
    static const CRonglianPage* GetAwaiting()
    {
        return s_pWaiting && s_pWaiting->IsAwaitingResult() ? s_pWaiting : nullptr;
    }

    // A material with the count the main player owns in the goods bag and the count
    // required; an id of 0 leaves the icon empty.
    static void ShowMaterial(CPropIcon* icon, uint16_t id, uint16_t required);
    static void ClearIcon(CPropIcon* icon);
    // A chance in 1/10000 as its whole percent, "25%".
    static std::string Percent(unsigned int chance);
    static void SetText(CTextLabel* label, const std::string& text);

    // The page's item icons show counts and the strengthen number.
    static constexpr uint32_t ICON_OPTIONS = 5;
    // An item slot: its button and the icon drawn on the host; a click on the button,
    // the host or the icon runs handler. Null without a host.
    static CPropIcon* BindSlot(CWidget* button, CWidget* host, const CWidget::ClickListener& handler);
    // The first child of the node's child with that tag, as a widget.
    static CWidget* TaggedFirstChild(CSceneNode* node, int tag);

protected:
    // result: the page's own result trigger, or null for a page that waits for none.
    explicit CRonglianPage(CTrigger* result = nullptr);

    // The forge's confirm sound, unless the sound is off.
    static void PlayForgeSound();
    // Registers the result trigger and sends the request through the main player.
    template <class T> void SendAndWait(CPlayer* player, const T& request);
    // The result effect on the anchor, removed at the end of its timeline.
    static void PlayResultFx(CSceneNode* anchor);
    // The item as equipment, null for null or anything else.
    static CPropEquipment* AsEquipment(CProp* item);

private:
    void Wait(CPlayer* player);

    CTrigger* m_pResult;
    // The page whose trigger was registered last, if it still exists.
    static inline CRonglianPage* s_pWaiting = nullptr;
};

template <class T> void CRonglianPage::SendAndWait(CPlayer* player, const T& request)
{
    Wait(player);
    player->Send(request);
}
