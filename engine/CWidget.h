#pragma once
// A node that takes part in touch input and in percent layout. Touches reach it
// through CTouchInput: began, moved, ended or cancelled go to the touch listener,
// and a touch that ends inside the widget, while it is still enabled and in the
// running scene, then counts as a click. Listeners are
// replaced, not added, by a second call.
#include "engine/CLayoutComponent.h"
#include "engine/CSceneNode.h"

#include <functional>
#include <memory>

enum class ETouchPhase
{
    Began = 0,
    Moved = 1,
    Ended = 2,
    Cancelled = 3,
};

enum class ESizeType
{
    Absolute,
    Percent,
};

enum class EPositionType
{
    Absolute,
    Percent,
};

class CWidget : public CSceneNode, public TLiveCount<CWidget>
{
public:
    using ClickListener = std::function<void(CWidget*)>;
    using TouchListener = std::function<void(CWidget*, ETouchPhase)>;

    CWidget();

    void SetTouchEnabled(bool enabled) { m_bTouchEnabled = enabled; }
    bool IsTouchEnabled() const { return m_bTouchEnabled; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetBright(bool bright) { m_bBright = bright; }
    bool IsBright() const { return m_bBright; }

    void AddClickEventListener(ClickListener listener) { m_Click = std::move(listener); }
    void AddTouchEventListener(TouchListener listener) { m_Touch = std::move(listener); }

    // Percent size and position are fractions of the parent's content size,
    // applied when the widget is added to a parent and on UpdateSizeAndPosition.
    // With the layout component on, setting a percent switches to percent layout.
    void SetSizeType(ESizeType type) { m_SizeType = type; }
    ESizeType GetSizeType() const { return m_SizeType; }
    void SetSizePercent(const SPoint& percent);
    const SPoint& GetSizePercent() const { return m_SizePercent; }
    void SetPositionType(EPositionType type) { m_PositionType = type; }
    EPositionType GetPositionType() const { return m_PositionType; }
    void SetPositionPercent(const SPoint& percent);
    const SPoint& GetPositionPercent() const { return m_PositionPercent; }
    void UpdateSizeAndPosition();

    // When on, the content size follows the widget's own content (a label's text).
    void SetIgnoreContentAdapt(bool ignore);
    bool IsIgnoreContentAdapt() const { return m_bIgnoreContentAdapt; }

    void SetLayoutComponentEnabled(bool enabled);
    // The component of that name: only "__ui_layout" exists, while enabled.
    CLayoutComponent* GetComponent(const std::string& name) const;

    // A deep copy, see CSceneNode::Clone.
    CWidget* CloneWidget() const { return static_cast<CWidget*>(Clone()); }

    // Touch input. The widget's rectangle is its content size in its own space.
    bool ContainsWorldPoint(const SPoint& world) const;
    // Children outside the widget's rectangle cannot be touched (scroll views).
    virtual bool ClipsChildren() const { return false; }
    virtual void OnTouchBegan(const SPoint& world);
    virtual void OnTouchMoved(const SPoint& world);
    virtual void OnTouchEnded(const SPoint& world);
    virtual void OnTouchCancelled();

protected:
    CWidget(const CWidget& other);
    CSceneNode* CloneSelf() const override { return new CWidget(*this); }
    void OnAddedToParent() override;
    // A touch that ended inside: the click listener by default.
    virtual void OnClicked();
    // Calls the touch listener (a copy: it may replace itself).
    void FireTouch(ETouchPhase phase);
    void FireClick();
    // The content size a content-following widget takes (its text), or the current one.
    virtual SSize GetNaturalSize() const { return GetContentSize(); }

private:
    bool m_bTouchEnabled = false;
    bool m_bEnabled = true;
    bool m_bBright = true;
    ClickListener m_Click;
    TouchListener m_Touch;
    ESizeType m_SizeType = ESizeType::Absolute;
    SPoint m_SizePercent;
    EPositionType m_PositionType = EPositionType::Absolute;
    SPoint m_PositionPercent;
    bool m_bIgnoreContentAdapt = false;
    std::unique_ptr<CLayoutComponent> m_pLayout;
};
