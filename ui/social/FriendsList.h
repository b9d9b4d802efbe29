#pragma once
// The friends list: removes the picked friend through the removal dialog and opens the search for a player by name. Built once by the main screen, hidden; the home page's social pop-up opens it.
#include "uikit/TScreenFrame.h"
#include "model/CSocial.h"
#include "ui/social/CRelationList.h"

class CSceneNode;
class CWidget;
class ILoadContext;

class FriendsList : public TScreenFrame<FriendsList, CRelationList>
{
public:
    static constexpr const char* LAYOUT = "shejiao/haoyoumingdan.csb";

    FriendsList(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void OnDelete(CWidget* sender);
    void OnQuery(CWidget* sender);

protected:
    uint8_t GetRelation() const override { return CSocial::FRIENDS; }
    uint32_t GetRequester() const override { return 1; }
};
