#include "ui/battle/CBattleRecord.h"

#include "app/uikit/CRichTextFormatter.h"
#include "app/uikit/FindChild.h"
#include "engine/CPanel.h"
#include "engine/CRichText.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "model/CPlayer.h"
#include "model/EPlayerEvent.h"
#include "ui/battle/CBattlePage.h"

CBattleRecord::CBattleRecord(ILoadContext* ctx, CSceneNode* parent)
    : m_trgLog(this, &CBattleRecord::OnBattleInfo)
{
    CreateFromRes(ctx, "Layer4.csb", parent, false);
}

CBattleRecord::~CBattleRecord()
{
    m_trgLog.Unregister();
}

void CBattleRecord::OnCreated()
{
    m_pLogView = FindChild<CScrollView>(GetNode(), "ScrollView_2");
    if (!m_pLogView)
        return;
    m_pLogView->SetLayoutType(ELayoutType::Vertical);
    if (CTextLabel* line = FindChild<CTextLabel>(m_pLogView, "Text_2")) {
        m_pLineTemplate = TRetained<CTextLabel>(line);
        line->RemoveFromParent(false);
    }
}

void CBattleRecord::ReInit()
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->Register(PLAYER_EVENT_BATTLE_LOG, &m_trgLog);
    m_Lines.clear();
    if (m_pLogView)
        m_pLogView->RemoveAllChildren();
}

void CBattleRecord::OnBattleInfo(const char* text)
{
    CBattlePage* page = CBattlePage::Inst();
    if (page && page->IsBattleBegin())
        AddBattleInfo(text);
}

void CBattleRecord::AddBattleInfo(const char* text)
{
    if (!m_pLogView || !m_pLineTemplate)
        return;
    const bool atBottom = m_pLogView->GetInnerContainer()->GetPositionY() <= 0.0f;
    CRichTextFormatter* line = nullptr;
    if (m_Lines.size() < MAX_LINES) {
        CTextLabel* label = static_cast<CTextLabel*>(m_pLineTemplate->CloneWidget());
        m_pLogView->AddChild(label);
        line = new CRichTextFormatter(label);
    } else {
        line = m_Lines.front();
        m_Lines.pop_front();
        // Held while it is out of the view, which would otherwise free it.
        TRetained<CWidget> widget(line->GetNode());
        m_pLogView->RemoveChild(widget.Get(), false);
        m_pLogView->AddChild(widget.Get());
    }
    m_Lines.push_back(line);
    line->SetString(text ? text : "");
    float total = 0.0f;
    for (CRichTextFormatter* l : m_Lines)
        total += l->GetNode()->GetContentSize().height;
    m_pLogView->SetInnerContainerSize({ m_pLogView->GetInnerContainerSize().width, total });
    if (atBottom)
        m_pLogView->JumpToBottom();
}
