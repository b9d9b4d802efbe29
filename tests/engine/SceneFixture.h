#pragma once
// A running scene of the design size for one test; the frame driver is reset after.
#include "engine/CFrameDriver.h"
#include "engine/CPanel.h"
#include "engine/TRetained.h"

#include <gtest/gtest.h>

class SceneFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Scene = TRetained<CPanel>(new CPanel());
        m_Scene->SetContentSize(CFrameDriver::Inst().GetVisibleSize());
        CFrameDriver::Inst().RunScene(m_Scene.Get());
    }
    void TearDown() override { CFrameDriver::Inst().Reset(); }

    // n frames of the frame interval.
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            CFrameDriver::Inst().Frame();
    }

    // A widget of the given kind at (x, y) with its bottom-left corner there.
    template <typename T> T* Place(CSceneNode* parent, float x, float y, float w, float h)
    {
        T* widget = new T();
        widget->SetAnchorPoint({ 0, 0 });
        widget->SetPosition(x, y);
        widget->SetContentSize({ w, h });
        parent->AddChild(widget);
        return widget;
    }

    TRetained<CPanel> m_Scene;
};
