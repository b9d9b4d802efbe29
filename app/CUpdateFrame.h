#pragma once

#include "app/CUIFrame.h"

class CSceneNode;

// A frame for update progress; no flow of the client builds it yet.
class CUpdateFrame : public CUIFrame
{
public:
    CUpdateFrame(ILoadContext* ctx, CSceneNode* parent);
    ~CUpdateFrame() override;

    static CUpdateFrame* Inst() { return s_pInst; }

    void OnCreated() override;

private:
    static inline CUpdateFrame* s_pInst = nullptr;

    CSceneNode* m_pProgress = nullptr;
};
