/*
 * Shows short text notices as a column under a host node and queues those that do not fit. AddInfo
 * shows a text at once or queues it; the Update tick drops notices that have left the host, fills
 * the free places from the queue and slides the column. The tick registers itself again while
 * something is shown or waiting, and otherwise stops until AddInfo or Show starts it.
 */
#include "uikit/CInfoMgr.h"

#include "uikit/CFxManager.h"
#include "uikit/CRichTextFormatter.h"
#include "uikit/InfoColumn.h"
#include "engine/CLogger.h"
#include "engine/CSceneNode.h"
#include "engine/CTextLabel.h"
#include "model/IGameHost.h"

#include <algorithm>

namespace {

constexpr const char* INFO_FX = "fx/info.csb";
constexpr int TEXT_TAG = 1;

} // namespace

CInfoMgr::CInfoMgr(CSceneNode* host)
    : m_trgTick(this, &CInfoMgr::Update)
    , m_pHost(host)
{
    s_pInst = this;
}

CInfoMgr::~CInfoMgr()
{
    // A newer manager may have taken over the pointer by now; it must not be cleared by the older
    // one.
    if (s_pInst == this)
        s_pInst = nullptr;
}

void CInfoMgr::AddInfo(const char* text)
{
    if (!text)
        return;
    // The queue must be empty as well, or a new text would overtake those already waiting.
    if (m_vecInfos.size() < MAX_SHOWN && m_Queued.empty()) {
        Show(text);
        return;
    }
    // When full, the oldest waiting text gives way to the new one. The loss is only counted here,
    // so a burst makes one log line at the next tick.
    if (m_Queued.size() == MAX_QUEUED) {
        m_Queued.pop_front();
        ++m_nDropped;
    }
    m_Queued.emplace_back(text);
    if (!m_trgTick.IsRegistered())
        IGameHost::Get().Register(InfoColumn::TICK_MS, &m_trgTick);
}

void CInfoMgr::Show(const char* text)
{
    // Held from the start: a notice that cannot be finished is freed here.
    TRetained<CSceneNode> info(CFxManager::Inst()->CreateFx(INFO_FX, &m_fDuration, true, nullptr));
    if (!info || !m_pHost)
        return;
    CSceneNode* box = info->GetChildByTag(TEXT_TAG);
    CTextLabel* label = box ? dynamic_cast<CTextLabel*>(box->GetChildByTag(TEXT_TAG)) : nullptr;
    if (!label) {
        CLogger::Inst().Print("%s: no text label at tag 1 of tag 1, notice dropped", INFO_FX);
        return;
    }
    (new CRichTextFormatter(label))->SetString(text);
    m_pHost->AddChild(info.Get());
    // The first notice sits at 0 and a later one goes one spacing below the last, wherever sliding
    // has brought that one.
    const float y = m_vecInfos.empty() ? 0.0f : m_vecInfos.back()->GetPositionY() - InfoColumn::SPACING;
    info->SetPosition(0.0f, y);
    m_vecInfos.push_back(info);
    if (!m_trgTick.IsRegistered())
        IGameHost::Get().Register(InfoColumn::TICK_MS, &m_trgTick);
}

void CInfoMgr::Update()
{
    // The effect's timed removal takes it off the host, while the reference here keeps the node
    // valid for this check. Done first, so the places are free for the queue below.
    m_vecInfos.erase(std::remove_if(m_vecInfos.begin(), m_vecInfos.end(),
                         [this](const TRetained<CSceneNode>& info) { return info->GetParent() != m_pHost; }),
        m_vecInfos.end());
    if (m_nDropped != 0) {
        CLogger::Inst().Print("notices: %zu dropped, too many at once", m_nDropped);
        m_nDropped = 0;
    }
    while (m_vecInfos.size() < MAX_SHOWN && !m_Queued.empty()) {
        // Moved out before the pop, which destroys the queued string that Show would otherwise
        // read. A text that Show drops has left the queue too, so the loop still ends.
        const std::string text = std::move(m_Queued.front());
        m_Queued.pop_front();
        Show(text.c_str());
    }
    // Slide works on plain numbers; index i stays the same notice in both vectors, so nothing may
    // be added or removed until they are written back.
    std::vector<float> ys;
    ys.reserve(m_vecInfos.size());
    for (const TRetained<CSceneNode>& info : m_vecInfos)
        ys.push_back(info->GetPositionY());
    InfoColumn::Slide(ys);
    for (size_t i = 0; i < m_vecInfos.size(); ++i)
        m_vecInfos[i]->SetPositionY(ys[i]);
    if (!m_vecInfos.empty() || !m_Queued.empty())
        IGameHost::Get().Register(InfoColumn::TICK_MS, &m_trgTick);
}
