/*
 * Draws an item as a small widget tree: the picture hangs under the host, the quality frame under
 * the picture, and the labels and the gem row are found by tag inside the frame. InitByProp and
 * InitTemplate both record what is shown, clear the old picture and build the new one through
 * InitWidgets. Gems come last, since they need the finished frame. A click on the frame goes
 * through OnTouchEvent to the stored callback.
 */
#include "uikit/CPropIcon.h"

#include "uikit/CFxManager.h"
#include "engine/CBitmapText.h"
#include "engine/CLogger.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"
#include "model/CProp.h"
#include "model/CPropEquipment.h"
#include "model/CPropTemplate.h"
#include "model/CPropTemplateGem.h"

#include <cstdio>

namespace {

constexpr int ICON_TAG = 0;
// May equal ICON_TAG without a clash: that one is looked for among the host's children, this one
// inside the frame.
constexpr int COUNT_TAG = 0;
constexpr int LEVEL_TAG = 1;
constexpr int LEVEL2_TAG = 2;
constexpr int GEM_ROW_TAG = 3;
constexpr uint8_t ARTIFACT_QUALITY = 5;
constexpr const char* ARTIFACT_GLOW = "fx/sqFx/shenqitexiao1.csb";

const char* const FRAMES[] = {
    "gongyong/pinzhikuang/baisepinzhikuang.csb",
    "gongyong/pinzhikuang/lvsepinzhikuang.csb",
    "gongyong/pinzhikuang/lansepinzhikuang.csb",
    "gongyong/pinzhikuang/zisepinzhikuang.csb",
    "gongyong/pinzhikuang/chengsepinzhikuang.csb",
};

// A frame without the label is left as it is, and level 0 hides the label even when it is wanted.
// Level 12 reads LV12.
void SetLevelLabel(CWidget* frame, int tag, bool wanted, uint16_t level)
{
    auto* label = dynamic_cast<CBitmapText*>(frame->GetChildByTag(tag));
    if (!label)
        return;
    if (!wanted || level == 0) {
        label->SetVisible(false);
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "LV%u", static_cast<unsigned>(level));
    label->SetString(text);
    label->SetVisible(true);
}

} // namespace

CPropIcon::CPropIcon(CWidget* host, uint32_t tag)
    : CPropIcon(host, nullptr, tag)
{
}

// An empty callback is replaced by a call to the virtual OnTouch, so a subclass can take clicks by
// overriding it.
CPropIcon::CPropIcon(CWidget* host, Callback callback, uint32_t tag)
    : m_fnCallback(callback ? std::move(callback) : [this](CPropIcon* icon) { OnTouch(icon); })
    , m_nTag(tag)
{
    CreateFromExistWidget(nullptr, host);
}

void CPropIcon::InitByProp(CProp* prop)
{
    ++s_nPropChanges;
    m_prop = prop;
    m_nID = prop ? prop->GetID() : 0;
    ClearWidgets();
    if (!prop || !prop->GetTemplate())
        return;
    auto* equipment = dynamic_cast<CPropEquipment*>(prop);
    // Equipment passes its strengthening level in place of a stack size, so both share the one
    // count label.
    const uint32_t count = equipment ? equipment->GetStrengthenLevel() : prop->GetStackCount();
    CWidget* frame = InitWidgets(prop->GetTemplate(), count, prop->GetLevel(), 0);
    if (equipment && frame)
        AddGems(frame);
}

void CPropIcon::AddGems(CWidget* frame)
{
    CSceneNode* row = frame->GetChildByTag(GEM_ROW_TAG);
    if (!row)
        return;
    // The unchecked cast holds because InitByProp calls this only after its dynamic_cast of the
    // same item succeeded.
    const auto* equipment = static_cast<const CPropEquipment*>(m_prop.GetPtr());
    int placed = 0;
    for (int hole = 0; hole < CPropEquipment::HOLE_COUNT; ++hole) {
        const uint16_t id = equipment->GetGemID(hole);
        auto* gem = id ? dynamic_cast<CPropTemplateGem*>(CPropTemplate::GetTemplateByID(id)) : nullptr;
        CWidget* icon = gem ? CUIFrame::GetRes(gem->GetIcon1().c_str(), nullptr) : nullptr;
        if (!icon)
            continue;
        row->AddChild(icon);
        // Side by side from the left, without a gap where a hole is empty.
        icon->SetPositionX(icon->GetContentSize().width * static_cast<float>(placed));
        ++placed;
    }
}

void CPropIcon::InitTemplate(uint16_t id, uint16_t count, uint16_t required)
{
    ++s_nPropChanges;
    m_prop = nullptr;
    // Kept even when no template has this id, so GetID then reports an id for which nothing is
    // drawn.
    m_nID = id;
    ClearWidgets();
    if (CPropTemplate* t = CPropTemplate::GetTemplateByID(id))
        InitWidgets(t, count, t->GetLevel(), required);
}

CWidget* CPropIcon::InitWidgets(CPropTemplate* prop, uint32_t count, uint16_t level, uint16_t required)
{
    if (!prop)
        return nullptr;
    return InitWidgets(
        prop->GetIconName().c_str(), prop->GetQuality(), prop->IsEquip(), count, level, required);
}

// Adds a picture without removing an earlier one, so callers run ClearWidgets first.
CWidget* CPropIcon::InitWidgets(
    const char* icon, uint8_t quality, bool isEquip, uint32_t count, uint16_t level, uint16_t required)
{
    CWidget* host = GetNode();
    // Held until placed: whatever cannot be drawn is freed again.
    TRetained<CWidget> picture(CUIFrame::GetRes(icon, nullptr));
    TRetained<CWidget> frame(GetQualityFrameRes(quality));
    if (!host || !picture || !frame) {
        CLogger::Inst().Print("item icon not drawn: picture %s, quality %u", icon ? icon : "(null)",
            static_cast<unsigned>(quality));
        return nullptr;
    }
    picture->SetTag(ICON_TAG);
    host->AddChild(picture.Get());
    picture->SetPosition(host->GetAnchorPointInPoints());
    // As a child of the picture, the frame takes on its scale and goes away with it in
    // ClearWidgets.
    picture->AddChild(frame.Get());
    frame->SetPosition(picture->GetAnchorPointInPoints());

    const SSize& hostSize = host->GetContentSize();
    const SSize& frameSize = frame->GetContentSize();
    // The scale is taken from the frame, not the picture, so that the frame fills the host: a host
    // 80 wide and a frame 100 wide give 0.8. A frame without a size leaves the scale alone and
    // avoids a division by zero.
    if (frameSize.width > 0.0f && frameSize.height > 0.0f) {
        picture->SetScaleX(hostSize.width / frameSize.width);
        picture->SetScaleY(hostSize.height / frameSize.height);
    }
    CUIFrame::RefreshLayoutComponent(picture.Get());
    CUIFrame::RefreshLayoutComponent(frame.Get());

    frame->SetTouchEnabled(true);
    frame->AddClickEventListener([this](CWidget* clicked) { OnTouchEvent(clicked); });

    if (auto* label = dynamic_cast<CBitmapText*>(frame->GetChildByTag(COUNT_TAG))) {
        if (m_nTag & SHOW_COUNT) {
            char text[32];
            // Level 7 reads +7; a stack of 3 with 5 required reads 3/5 in red; with nothing
            // required it reads X3.
            if (isEquip) {
                std::snprintf(text, sizeof text, "+%u", count);
            } else if (required != 0) {
                std::snprintf(text, sizeof text, "%u/%u", count, static_cast<unsigned>(required));
                if (count < required)
                    label->SetColor({ 255, 0, 0, 255 });
            } else {
                std::snprintf(text, sizeof text, "X%u", count);
            }
            label->SetString(text);
            label->SetVisible(true);
        } else {
            label->SetVisible(false);
        }
    }
    SetLevelLabel(frame.Get(), LEVEL_TAG, (m_nTag & SHOW_LEVEL) != 0, level);
    SetLevelLabel(frame.Get(), LEVEL2_TAG, (m_nTag & SHOW_LEVEL2) != 0, level);
    // Empties the row of the new clone, so that it holds just the gems AddGems puts there.
    if (CSceneNode* row = frame->GetChildByTag(GEM_ROW_TAG))
        row->RemoveAllChildren();
    // The pointer outlives the local holders because the tree under the host now keeps the frame.
    return frame.Get();
}

void CPropIcon::ClearWidgets()
{
    CWidget* host = GetNode();
    if (!host)
        return;
    // An empty icon has no picture: no lookup that would count as a layout's miss.
    for (CSceneNode* child : host->GetChildren()) {
        if (child->GetTag() == ICON_TAG) {
            // Return at once: the removal changes the child list this loop is walking.
            child->RemoveFromParent(true);
            return;
        }
    }
}

CWidget* CPropIcon::GetQualityFrameRes(uint8_t quality)
{
    // Qualities 0 to 3 pick their own frame and everything from 4 up shares the last one; quality
    // 5 therefore differs from 4 by the glow alone.
    const size_t last = sizeof FRAMES / sizeof FRAMES[0] - 1;
    CWidget* frame = CUIFrame::GetRes(FRAMES[quality < last ? quality : last], nullptr);
    if (frame && quality == ARTIFACT_QUALITY)
        CFxManager::Inst()->PlayFx(ARTIFACT_GLOW, frame, -1, nullptr);
    return frame;
}

void CPropIcon::OnTouchEvent(CWidget*)
{
    if (m_fnCallback)
        m_fnCallback(this);
}
