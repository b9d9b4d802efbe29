#pragma once
// The shared dialog in which the player picks one of the goods: it shows the main
// player's goods that the caller's filter accepts, in template order, and hands the
// tapped item to the caller's callback; closing it picks nothing.
//
//     CPropSelectPanel::Inst()->SelectProp([this](CProp* gem) { OnSelected(gem); },
//         [](CProp* item) { return item->GetType() == PROP_TYPE_GEM; });
//
// Each SelectProp replaces the callback of the one before. Built once by the main screen,
// hidden until SelectProp.
#include "uikit/TScreenFrame.h"
#include "ui/character/CShowPropPanel.h"

#include <functional>

class CProp;
class CPropIcon;
class CSceneNode;
class CWidget;
class ILoadContext;

class CPropSelectPanel : public TScreenFrame<CPropSelectPanel, CShowPropPanel>
{
public:
    using PickCallback = std::function<void(CProp*)>;
    using Filter = std::function<bool(CProp*)>;

    CPropSelectPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Opens the dialog over the goods the filter accepts (null: all of them).
    void SelectProp(PickCallback pick, Filter filter);

    void OnClickProp(CPropIcon* sender) override;
    void OnHide(CWidget* sender);

private:
    PickCallback m_fnPick;
};
