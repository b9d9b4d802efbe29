#pragma once

#include "CommonFile/TClassTrigger.h"
#include "uikit/TScreenFrame.h"

class CPageView;
class CSceneNode;
class CTextField;
class CTextLabel;
class CWidget;

// Character creation: the six professions on the pages of a page view with their
// texts and pictures, a sliding description panel, a name field and the create
// button. Built once, shown for every account without a character. No click sounds.
class CSelectCharPanel : public TScreenFrame<CSelectCharPanel>
{
public:
    static constexpr int PROFESSIONS = 6;
    static constexpr int TICK_MS = 33;
    static constexpr float SLIDE_STEP = 0.066f;
    static constexpr float KEYBOARD_Y = 1200.0f;
    static constexpr float KEYBOARD_MOVE_SECONDS = 0.3f;
    // The name field of the creation request holds this many bytes and a terminator.
    static constexpr size_t NAME_MAX_BYTES = 22;

    CSelectCharPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnLeft(CWidget* sender);
    void OnRight(CWidget* sender);
    void OnRandomName(CWidget* sender);
    void OnOK(CWidget* sender);
    void OnSwitchDesc(CWidget* sender);
    void OnSwitchPage(CWidget* sender);
    // The slide of the description panel, every 33 ms while it moves.
    void Update();

    CPageView* GetPageView() const { return m_pPageView; }

private:
    CPageView* m_pPageView = nullptr;
    CWidget* m_pDescs[PROFESSIONS] = {};
    CWidget* m_pPictures[PROFESSIONS] = {};
    CWidget* m_pDescPanel = nullptr;
    CTextLabel* m_pLabels[4] = {};
    CTextField* m_pName = nullptr;
    bool m_bOpen = true;
    TClassTrigger<CSelectCharPanel> m_trgTick;
};
