#pragma once

#include "uikit/TScreenFrame.h"

class CSceneNode;

// A frame for update progress; no flow of the client builds it yet.
class CUpdateFrame : public TScreenFrame<CUpdateFrame>
{
public:
    CUpdateFrame(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

private:
    CSceneNode* m_pProgress = nullptr;
};
