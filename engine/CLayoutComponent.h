#pragma once
// A widget's layout component (looked up by the name "__ui_layout"): margins to
// the parent's edges, re-applied on request. A margin that is not set leaves that
// axis alone; the left (bottom) margin wins over the right (top) one.
#include <optional>

class CWidget;

class CLayoutComponent
{
public:
    static constexpr const char* NAME = "__ui_layout";

    explicit CLayoutComponent(CWidget* owner)
        : m_pOwner(owner)
    {
    }
    // The margins of another component, for a copy of its widget.
    CLayoutComponent(CWidget* owner, const CLayoutComponent& margins)
        : m_pOwner(owner)
        , m_Left(margins.m_Left)
        , m_Right(margins.m_Right)
        , m_Top(margins.m_Top)
        , m_Bottom(margins.m_Bottom)
    {
    }

    void SetLeftMargin(float m) { m_Left = m; }
    void SetRightMargin(float m) { m_Right = m; }
    void SetTopMargin(float m) { m_Top = m; }
    void SetBottomMargin(float m) { m_Bottom = m; }

    void RefreshHorizontalMargin();
    void RefreshVerticalMargin();

private:
    CWidget* m_pOwner;
    std::optional<float> m_Left;
    std::optional<float> m_Right;
    std::optional<float> m_Top;
    std::optional<float> m_Bottom;
};
