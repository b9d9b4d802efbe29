#pragma once
// Confirms the removal of the player picked in the friends list or the blacklist and
// sends it; the answer's handler closes the dialog on success. Built once by the
// main screen, hidden.
#include "uikit/TScreenFrame.h"

#include <cstdint>

class CSceneNode;
class CWidget;
class ILoadContext;

class DeletePanel : public TScreenFrame<DeletePanel>
{
public:
    static constexpr const char* LAYOUT = "shejiao/shanchuhaoyou.csb";

    DeletePanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // The player to remove from the list of that relation type (1 or 2).
    void Show(uint32_t playerId, uint8_t relation);
    // Sends the removal once; nothing is pending afterwards.
    void OnOK(CWidget* sender);
    void OnHide(CWidget* sender);

private:
    uint32_t m_nPlayerID = 0;
    uint8_t m_nRelation = 0;
};
