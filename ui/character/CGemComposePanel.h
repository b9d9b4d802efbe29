#pragma once
// The gem upgrade dialog, opened for a gem of the goods: it makes one gem of the next
// template id out of that gem's materials and money, once the bag and the purse hold
// them. Built once by the main screen, hidden until ShowProp.
#include "uikit/TScreenFrame.h"

#include <cstdint>

class CProp;
class CPropIcon;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class CGemComposePanel : public TScreenFrame<CGemComposePanel>
{
public:
    CGemComposePanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Shows the dialog for the gem (never null).
    void ShowProp(CProp* gem);

    void OnOK(CWidget* sender);
    void OnHide(CWidget* sender);

private:
    uint16_t m_nGemID = 0;
    CTextLabel* m_pText = nullptr;
    // Owned by its host widget.
    CPropIcon* m_pIcon = nullptr;
};
