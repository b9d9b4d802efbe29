#pragma once
// The blacklist: removes the picked player through the removal dialog. Built once by the main screen, hidden; the home page's social pop-up opens it.
#include "uikit/TScreenFrame.h"
#include "model/CSocial.h"
#include "ui/social/CRelationList.h"

class CSceneNode;
class CWidget;
class ILoadContext;

class BlackList : public TScreenFrame<BlackList, CRelationList>
{
public:
    static constexpr const char* LAYOUT = "shejiao/heimingdan.csb";

    BlackList(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void OnDelete(CWidget* sender);

protected:
    uint8_t GetRelation() const override { return CSocial::BLACKLIST; }
};
