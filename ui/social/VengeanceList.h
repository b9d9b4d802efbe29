#pragma once
// The vengeance list: the players who beat this one, each of whom may be challenged in the arena. Built once by the main screen, hidden; the home page's social pop-up opens it.
#include "uikit/TScreenFrame.h"
#include "model/CSocial.h"
#include "ui/social/CRelationList.h"

class CSceneNode;
class CWidget;
class ILoadContext;

class VengeanceList : public TScreenFrame<VengeanceList, CRelationList>
{
public:
    static constexpr const char* LAYOUT = "shejiao/fuchoumingdan.csb";

    VengeanceList(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void OnVengeance(CWidget* sender);

protected:
    uint8_t GetRelation() const override { return CSocial::VENGEANCE; }
};
