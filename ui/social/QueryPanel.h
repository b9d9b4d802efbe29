#pragma once
// The search for a player by name: sends the typed name to the server, whose answer
// opens the player's details. Built once by the main screen, hidden; the friends
// list opens it. The field keeps the name typed last.
#include "uikit/TScreenFrame.h"

#include <cstddef>

class CSceneNode;
class CTextField;
class CWidget;
class ILoadContext;

class QueryPanel : public TScreenFrame<QueryPanel>
{
public:
    static constexpr const char* LAYOUT = "shejiao/tianjiahaoyou.csb";
    // The request's name field holds this many bytes of text and its NUL.
    static constexpr size_t MAX_NAME_BYTES = 23;

    QueryPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void OnOK(CWidget* sender);
    void OnHide(CWidget* sender);

private:
    CTextField* m_pName = nullptr;
};
