#pragma once
// One row of the stage selection: a world scene with its enter and boss buttons and
// the lock shown while the scene is out of reach. Adopts the row widget of the scene's
// picture layout.
#include "uikit/CUIFrame.h"

#include <cstdint>

class CWidget;

class CSceneChangeItem : public CUIFrame
{
public:
    CSceneChangeItem(uint16_t sceneID, CWidget* row);

    void OnCreated() override;
    void Refresh();

    void OnChangeScene(CWidget* sender);
    void OnBossChallenge(CWidget* sender);

private:
    uint16_t m_nSceneID;
    CWidget* m_pEnterButton = nullptr;
    CWidget* m_pBossButton = nullptr;
    CWidget* m_pLockImage = nullptr;
};
