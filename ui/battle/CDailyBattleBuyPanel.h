#pragma once
// The daily dungeons' buy dialog: one purchase adds an attempt to each dungeon.
// Belongs to the daily dungeon panel, on whose root it lies.
#include "uikit/CUIFrame.h"

class CSceneNode;
class CWidget;
class ILoadContext;

class CDailyBattleBuyPanel : public CUIFrame
{
public:
    CDailyBattleBuyPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnOK(CWidget* sender);
    void OnHide(CWidget* sender);
};
