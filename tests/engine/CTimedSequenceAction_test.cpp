#include "engine/CEaseOutAction.h"
#include "engine/CFrameDriver.h"
#include "engine/CMoveByAction.h"
#include "engine/CSceneNode.h"
#include "engine/CTimedSequenceAction.h"
#include "engine/TRetained.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class TimedSequenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Scene = TRetained<CSceneNode>(new CSceneNode());
        CFrameDriver::Inst().RunScene(m_Scene.Get());
        m_pNode = new CSceneNode();
        m_Scene->AddChild(m_pNode);
    }
    void TearDown() override { CFrameDriver::Inst().Reset(); }

    // Out by dx and back, each part over seconds, eased at rate.
    void RunOutAndBack(float dx, float seconds, float rate)
    {
        std::vector<std::unique_ptr<CIntervalAction>> parts;
        parts.push_back(std::make_unique<CMoveByAction>(seconds, SPoint { dx, 0 }));
        parts.push_back(std::make_unique<CMoveByAction>(seconds, SPoint { -dx, 0 }));
        m_pNode->RunAction(
            std::make_unique<CEaseOutAction>(std::make_unique<CTimedSequenceAction>(std::move(parts)), rate));
    }

    TRetained<CSceneNode> m_Scene;
    CSceneNode* m_pNode = nullptr;
};

TEST_F(TimedSequenceTest, TheEasedProgressIsSharedOutOverThePartsInOrder)
{
    struct SCase
    {
        float rate;
        float dt; // one frame of this length
        float x; // where the node stands after it
    };
    const SCase cases[] = {
        { 3.0f, 0.05f, 50.0f }, // cbrt(0.125) = half of the whole: the first part's end
        { 1.0f, 0.1f, 25.0f }, // linear, half of the first part
        { 1.0f, 0.3f, 25.0f }, // past the first part in one step: half way back
        { 3.0f, 0.4f, 0.0f }, // all of it
        { 3.0f, 1.0f, 0.0f }, // more than all of it
    };
    for (const SCase& c : cases) {
        m_pNode->StopAllActions();
        m_pNode->SetPosition(0, 0);
        RunOutAndBack(50.0f, 0.2f, c.rate);
        CFrameDriver::Inst().Frame(c.dt);
        EXPECT_NEAR(m_pNode->GetPositionX(), c.x, 1e-3f) << c.rate << "/" << c.dt;
    }
    EXPECT_EQ(m_pNode->GetActionCount(), 0u);
}

TEST_F(TimedSequenceTest, PartsOfNoLengthCompleteWhenTheyAreReached)
{
    std::vector<std::unique_ptr<CIntervalAction>> parts;
    parts.push_back(std::make_unique<CMoveByAction>(0.0f, SPoint { 10, 0 }));
    parts.push_back(nullptr);
    parts.push_back(std::make_unique<CMoveByAction>(0.2f, SPoint { 0, 20 }));
    parts.push_back(std::make_unique<CMoveByAction>(0.0f, SPoint { 5, 0 }));
    m_pNode->RunAction(std::make_unique<CTimedSequenceAction>(std::move(parts)));
    CFrameDriver::Inst().Frame(0.1f);
    EXPECT_NEAR(m_pNode->GetPositionX(), 10.0f, 1e-4f);
    EXPECT_NEAR(m_pNode->GetPositionY(), 10.0f, 1e-4f);
    CFrameDriver::Inst().Frame(0.2f);
    EXPECT_NEAR(m_pNode->GetPositionX(), 15.0f, 1e-4f);
    EXPECT_NEAR(m_pNode->GetPositionY(), 20.0f, 1e-4f);
    EXPECT_EQ(m_pNode->GetActionCount(), 0u);
}

} // namespace
