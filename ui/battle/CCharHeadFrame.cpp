/*
 * Shows one fighter on an existing widget: portrait, name, level, HP and MP bars, and the effects
 * of being hit. SetCharacter is the entry point: it takes the triggers off the old fighter, fills
 * the widgets and registers with the new one. After that the fighter's events drive the bars,
 * effects and shake. Portrait templates sit in a static map shared by the frames, and each frame
 * shows its own clone.
 */
#include "ui/battle/CCharHeadFrame.h"

#include "uikit/CFxManager.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "battle/ECharEvent.h"
#include "battle/SMagicEffectContext.h"
#include "data/ECharAttribute.h"
#include "engine/CBitmapText.h"
#include "engine/CEaseOutAction.h"
#include "engine/CLayoutLoader.h"
#include "engine/CLoadingBar.h"
#include "engine/CMoveByAction.h"
#include "engine/CTextLabel.h"
#include "engine/CTimedSequenceAction.h"
#include "engine/CWidget.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const char* const FX_DODGE = "fx/shanbi.csb";
const char* const FX_CRITICAL = "fx/baoji.csb";
const char* const FX_BLOCK = "fx/gedang.csb";
const char* const FX_DAMAGE = "fx/damage.csb";
const char* const FX_LEECH = "fx/xixue.csb";
const char* const FX_REFLECT = "fx/fantan.csb";
const char* const FX_COUNTER = "fx/fanji.csb";
const char* const FX_DOUBLE = "fx/lianji.csb";

// The damage effect's number label.
constexpr int DAMAGE_LABEL_TAG = 0;

// A bar's percent of cur in max: 0 when there is nothing to show (no maximum,
// a non-positive share), at most 100 (a current value above the maximum).
float BarPercent(int32_t cur, int32_t max)
{
    if (max <= 0)
        return 0.0f;
    // Converted to float before multiplying, so large values do not overflow: 30,000,000 of
    // 60,000,000 gives 50, though the integer product would exceed 32 bits.
    const float percent = static_cast<float>(cur) * 100 / static_cast<float>(max);
    if (!(percent > 0.0f))
        return 0.0f;
    return percent < 100.0f ? percent : 100.0f;
}

void ShowBar(CLoadingBar* bar, CTextLabel* text, int32_t cur, int32_t max)
{
    if (bar)
        bar->SetPercent(BarPercent(cur, max));
    if (text) {
        char buf[32];
        // The text clamps only the low end: -20 of 300 reads "0/300", while 350 of 300 reads
        // "350/300" beside a full bar.
        std::snprintf(buf, sizeof buf, "%d/%d", cur < 1 ? 0 : cur, max);
        text->SetString(buf);
    }
}

} // namespace

// Keyed by layout path. An empty entry marks a layout that gave no widget.
std::map<std::string, TRetained<CWidget>> CCharHeadFrame::s_mapIconTemplates;

// The triggers are only tied to their handlers here; no fighter event arrives until SetCharacter
// registers them.
CCharHeadFrame::CCharHeadFrame(ILoadContext* ctx, CWidget* widget)
    : m_trgHp(this, &CCharHeadFrame::OnHpChanged)
    , m_trgMp(this, &CCharHeadFrame::OnMpChanged)
    , m_trgHit(this, &CCharHeadFrame::OnDamage)
    , m_trgLeech(this, &CCharHeadFrame::OnLifeLeech)
    , m_trgReflect(this, &CCharHeadFrame::OnReflect)
    , m_trgCounter(this, &CCharHeadFrame::OnCounterAttack)
    , m_trgDouble(this, &CCharHeadFrame::OnDblSkill)
{
    CreateFromExistWidget(ctx, widget);
}

CCharHeadFrame::~CCharHeadFrame()
{
    // The root is going: only the fighter's bus and the reference are let go.
    UnregisterAll();
    m_pCharacter = nullptr;
}

// Parents are looked up before their children, since the bar texts are searched under the bars
// found just above. Keep that order.
void CCharHeadFrame::OnCreated()
{
    CWidget* root = GetNode();
    m_pInner = FindChild<CWidget>(root, "1");
    m_pFxAnchor = FindChild<CWidget>(root, "2");
    m_pHpBar = FindChild<CLoadingBar>(m_pInner, "hp");
    m_pMpBar = FindChild<CLoadingBar>(m_pInner, "mp");
    m_pIconHost = FindChild<CWidget>(m_pInner, "head");
    m_pName = FindChild<CTextLabel>(m_pInner, "name");
    m_pLevel = FindChild<CTextLabel>(m_pInner, "img:lv");
    m_pHpText = FindChild<CTextLabel>(m_pHpBar, "text");
    m_pMpText = FindChild<CTextLabel>(m_pMpBar, "text");
}

// The registered check makes this harmless on a frame that never had a fighter and on repeated
// calls. A trigger added to SetCharacter must be added to this list too, or it stays on the old
// fighter's bus.
void CCharHeadFrame::UnregisterAll()
{
    CTrigger* const triggers[]
        = { &m_trgHp, &m_trgMp, &m_trgHit, &m_trgLeech, &m_trgReflect, &m_trgCounter, &m_trgDouble };
    for (CTrigger* t : triggers) {
        if (t->IsRegistered())
            t->Unregister();
    }
}

// Null empties the frame: the triggers are off, the reference is dropped and the root is hidden,
// while the old texts stay until the next fighter overwrites them.
void CCharHeadFrame::SetCharacter(CCharacter* character)
{
    // Off the old fighter's bus before the reference may free it.
    UnregisterAll();
    m_pCharacter = character;
    CWidget* root = GetNode();
    if (!character) {
        SetShown(root, false);
        return;
    }
    SetShown(root, true);
    if (m_pIconHost) {
        // The frame is reused between fighters, so the previous portrait must go or the new one
        // would be stacked on it. A fighter without a loadable icon leaves the host empty.
        m_pIconHost->RemoveAllChildren();
        if (CWidget* icon = GetIconRes(character->GetIconName())) {
            m_pIconHost->AddChild(icon);
            icon->SetPosition(m_pIconHost->GetAnchorPointInPoints());
        }
    }
    SetLabelText(m_pName, character->GetName());
    if (m_pLevel) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(character->GetLevel()));
        m_pLevel->SetString(buf);
    }
    // Fills both bars from the current values, because the events registered below only report
    // later changes.
    Refresh();
    character->Register(CHAR_EVENT_HP_CHANGED, &m_trgHp);
    character->Register(CHAR_EVENT_MP_CHANGED, &m_trgMp);
    character->Register(CHAR_EVENT_ATTACKED, &m_trgHit);
    character->Register(CHAR_EVENT_LIFE_LEECH, &m_trgLeech);
    character->Register(CHAR_EVENT_REFLECTED, &m_trgReflect);
    character->Register(CHAR_EVENT_COUNTERATTACK, &m_trgCounter);
    character->Register(CHAR_EVENT_DOUBLE_CAST, &m_trgDouble);
}

void CCharHeadFrame::Refresh()
{
    OnHpChanged();
    OnMpChanged();
}

// The first request for a layout loads it and keeps its first child as the template; later
// requests only clone. Returns null for a null or empty path and for a layout without a usable
// first child.
CWidget* CCharHeadFrame::GetIconRes(const char* layout)
{
    if (!layout || !*layout)
        return nullptr;
    auto found = s_mapIconTemplates.find(layout);
    if (found == s_mapIconTemplates.end()) {
        // A layout that does not load is remembered too: it is not read again.
        TRetained<CWidget> icon;
        TRetained<CSceneNode> loaded(CLayoutLoader::Load(layout, nullptr));
        if (loaded) {
            if (CWidget* first = dynamic_cast<CWidget*>(loaded->GetFirstChild())) {
                // Held before it is detached, because removal drops the parent's reference and
                // could otherwise free the widget.
                icon = TRetained<CWidget>(first);
                loaded->RemoveChild(first, false);
                first->SetPosition(0.0f, 0.0f);
            }
        }
        found = s_mapIconTemplates.emplace(layout, icon).first;
    }
    // A node can have only one parent, so each caller gets a copy and the template itself stays
    // outside the scene.
    return found->second ? found->second->CloneWidget() : nullptr;
}

void CCharHeadFrame::OnHpChanged()
{
    if (m_pCharacter)
        ShowBar(m_pHpBar, m_pHpText, m_pCharacter->GetAttr(CHAR_ATTR_HP), m_pCharacter->GetMaxHp());
}

void CCharHeadFrame::OnMpChanged()
{
    if (m_pCharacter)
        ShowBar(m_pMpBar, m_pMpText, m_pCharacter->GetAttr(CHAR_ATTR_MP), m_pCharacter->GetMaxMp());
}

void CCharHeadFrame::PlayOnAnchor(const char* file)
{
    CFxManager::Inst()->PlayFx(file, m_pFxAnchor, nullptr, nullptr);
}

void CCharHeadFrame::OnDamage(SMagicEffectContext* ctx)
{
    if (!ctx)
        return;
    const uint32_t flags = ctx->m_nResultFlags;
    // This flag set means the attack was dodged: only the dodge effect plays, with no number and
    // no shake. Otherwise critical and block are tested separately, so one hit can show both.
    if (flags & ATTACK_FLAG_HIT_TEST) {
        PlayOnAnchor(FX_DODGE);
        return;
    }
    if (flags & ATTACK_FLAG_CRITICAL_TEST)
        PlayOnAnchor(FX_CRITICAL);
    if (flags & ATTACK_FLAG_BLOCK_TEST)
        PlayOnAnchor(FX_BLOCK);
    // Played on the HP bar, not on the shared anchor. The number is written into the new effect's
    // label; if the effect or label is missing, the frame still shakes.
    if (CSceneNode* fx = CFxManager::Inst()->PlayFx(FX_DAMAGE, m_pHpBar, nullptr, nullptr)) {
        if (auto* label = dynamic_cast<CBitmapText*>(fx->GetChildByTag(DAMAGE_LABEL_TAG))) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%d", ctx->m_nResultValue);
            label->SetString(buf);
        }
    }
    Shake();
}

void CCharHeadFrame::Shake()
{
    if (!m_pInner || !m_pCharacter)
        return;
    // The camp picks the direction: a fighter of camp 0 is pushed towards negative x, one of
    // another camp towards positive x.
    const float dx = m_pCharacter->GetCamp() != 0 ? SHAKE_DISTANCE : -SHAKE_DISTANCE;
    // A second hit may come in mid-shake. The moves are relative, so without the stop and reset a
    // frame caught 6 units out would end 6 units off its place.
    m_pInner->StopAllActions();
    m_pInner->SetPosition(0.0f, 0.0f);
    std::vector<std::unique_ptr<CIntervalAction>> moves;
    moves.push_back(std::make_unique<CMoveByAction>(SHAKE_SECONDS, SPoint { dx, 0.0f }));
    moves.push_back(std::make_unique<CMoveByAction>(SHAKE_SECONDS, SPoint { -dx, 0.0f }));
    // The easing wraps the whole out-and-back sequence, not each move. The two moves cancel out,
    // so the frame ends at its origin.
    m_pInner->RunAction(std::make_unique<CEaseOutAction>(
        std::make_unique<CTimedSequenceAction>(std::move(moves)), SHAKE_EASE_RATE));
}

// This handler and the three after it only play an effect; the bars change through the HP and MP
// events alone.
void CCharHeadFrame::OnLifeLeech()
{
    PlayOnAnchor(FX_LEECH);
}

void CCharHeadFrame::OnReflect()
{
    PlayOnAnchor(FX_REFLECT);
}

void CCharHeadFrame::OnCounterAttack()
{
    PlayOnAnchor(FX_COUNTER);
}

void CCharHeadFrame::OnDblSkill()
{
    PlayOnAnchor(FX_DOUBLE);
}
