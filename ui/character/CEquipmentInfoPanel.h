#pragma once
// One piece of equipment in detail: icon, type name and full description, with the
// buttons that inlay gems, devour, re-roll, fuse, compare and put it on (or change
// it). Opened for the main player's equipment, for a pet's (the owner is then the
// pet's position) and, read-only, for another player's. It is also the result view
// of the research institute: Refresh(end, item) shows the researched item with a
// countdown that keeps running while the panel is hidden. Built once by the main
// screen.
#include "uikit/CPropInfo.h"
#include "uikit/TScreenFrame.h"
#include "CommonFile/CReference.h"
#include "CommonFile/TClassTrigger.h"
#include "CommonFile/TClassTrigger1.h"

#include <cstdint>

class CProp;
class CPropEquipment;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;
struct SPropChangeEvent;

class CEquipmentInfoPanel : public TScreenFrame<CEquipmentInfoPanel, CPropInfo>
{
public:
    static constexpr uint16_t OWNER_PLAYER = 0xFFFF;
    static constexpr int OPERATION_BUTTONS = 6;

    CEquipmentInfoPanel(ILoadContext* ctx, CSceneNode* parent);
    ~CEquipmentInfoPanel() override;

    void OnCreated() override;

    // The operation view for a piece and who wears it or would (OWNER_PLAYER: the
    // main player, else the pet's position).
    void ShowPropEquipment(CPropEquipment* equipment, uint16_t owner);
    // Hides the six operation buttons (another player's equipment).
    void DisableButton();
    // Icon, description and type name of the held piece.
    void Refresh() override;
    // The research view until endTime (local ms); item null keeps icon and text.
    // The caller shows the panel.
    void Refresh(uint64_t endTime, CProp* item);
    // One second of the research countdown.
    void RefreshTime();
    // Hidden at once, without the visibility hook.
    void HideRoot();

    void OnHide(CWidget* sender);
    void ShowInlayPanel(CWidget* sender);
    void ShowArtifactDevourPanel(CWidget* sender);
    void ShowAttributeChangePanel(CWidget* sender);
    void ShowArtifactFusePanel(CWidget* sender);
    void ShowEquipmentContrastPanel(CWidget* sender);
    void PutOn(CWidget* sender);
    void OnFinishResearch(CWidget* sender);
    void OnCancelResearch(CWidget* sender);
    void OnAccelerateResearch(CWidget* sender);

    // The answer to a put-on request: the requested piece put on.
    void OnPropChanged(SPropChangeEvent* event);

    CPropEquipment* GetPropEquipment() const { return m_pEquipment.GetPtr(); }

private:
    void ShowResearchRunning(bool running);
    void SendResearchOperation(unsigned char operation);

    CReference<CPropEquipment> m_pEquipment;
    uint16_t m_nOwner = OWNER_PLAYER;
    uint64_t m_nEndTime = 0;
    TClassTrigger<CEquipmentInfoPanel> m_trgResearch;
    TClassTrigger1<CEquipmentInfoPanel, SPropChangeEvent*> m_trgPutOn;
    // The piece a put-on request waits for.
    CReference<CPropEquipment> m_pPutOn;

    CWidget* m_pOperations = nullptr; // the six buttons' parent
    CTextLabel* m_pTypeLabel = nullptr;
    CWidget* m_pFinish = nullptr;
    CWidget* m_pCancel = nullptr;
    CWidget* m_pAccelerate = nullptr;
    CWidget* m_pCountdown = nullptr;
    CTextLabel* m_pTime[3] = {};
};
