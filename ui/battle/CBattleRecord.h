#pragma once
// The battle log tab of the battle page: the battle-log lines as rich-text lines,
// oldest first, at most MAX_LINES; beyond that the oldest line's widget and its
// formatter are reused for the newest line.
#include "CommonFile/TClassTrigger1.h"
#include "uikit/CRichTextLog.h"
#include "uikit/CUIFrame.h"
#include "uikit/MainPlayerWatch.h"

class CSceneNode;
class ILoadContext;

class CBattleRecord : public CUIFrame
{
public:
    static constexpr size_t MAX_LINES = 50;

    CBattleRecord(ILoadContext* ctx, CSceneNode* parent);
    ~CBattleRecord() override;

    void OnCreated() override;
    // After every login: listens to the new main player and starts empty.
    void ReInit();
    void AddBattleInfo(const char* text);
    // A line of the battle-log channel: shown only once a battle has been shown.
    void OnBattleInfo(const char* text);

private:
    CRichTextLog m_Log { MAX_LINES };
    TClassTrigger1<CBattleRecord, const char*> m_trgLog;
    MainPlayerWatch m_Watch;
};
