/*
 * Passes the main player's battle-log events into a rich-text log, but only while the battle page
 * reports a begun battle.
 */
#include "ui/battle/CBattleRecord.h"

#include "uikit/FindChild.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "model/CPlayer.h"
#include "model/EPlayerEvent.h"
#include "ui/battle/CBattlePage.h"

CBattleRecord::CBattleRecord(ILoadContext* ctx, CSceneNode* parent)
    : m_trgLog(this, &CBattleRecord::OnBattleInfo)
    , m_Watch({ { PLAYER_EVENT_BATTLE_LOG, &m_trgLog } })
{
    CreateFromRes(ctx, "Layer4.csb", parent, false);
}

CBattleRecord::~CBattleRecord()
{
    // Taken off the player's bus first, so that no event reaches a destroyed tab.
    m_trgLog.Unregister();
}

void CBattleRecord::OnCreated()
{
    CScrollView* view = FindChild<CScrollView>(GetNode(), "ScrollView_2");
    m_Log.Bind(view, view ? FindChild<CTextLabel>(view, "Text_2") : nullptr);
}

void CBattleRecord::ReInit()
{
    m_Watch.Follow();
    m_Log.Clear();
}

void CBattleRecord::OnBattleInfo(const char* text)
{
    CBattlePage* page = CBattlePage::Inst();
    if (page && page->IsBattleBegin())
        AddBattleInfo(text);
}

// Adds without the battle check, so a direct caller can show a line between battles.
void CBattleRecord::AddBattleInfo(const char* text)
{
    m_Log.Add(text);
}
