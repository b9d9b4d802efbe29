#pragma once
// The new-player gift page: the gift drawn by its layout and one button that collects
// it, once per character. Built once by the main screen, over the welfare hub.
#include "uikit/TScreenFrame.h"

class CSceneNode;
class CWidget;
class ILoadContext;

class NewPlayerWelfarePage : public TScreenFrame<NewPlayerWelfarePage>
{
public:
    static constexpr const char* LAYOUT = "fuli/xinshoufuli2.csb";

    NewPlayerWelfarePage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void OnReceive(CWidget* sender);
    void OnHide(CWidget* sender);
};
