#include "GameFrames.h"
#include "engine/SceneFixture.h"

#include "uikit/CInfoMgr.h"
#include "engine/CLogger.h"
#include "engine/CRichElement.h"
#include "engine/CRichText.h"
#include "engine/CSceneNode.h"

#include <string>
#include <vector>

namespace {

// One frame per notice tick: the wheel ticks inside the frame, before the
// effect lifetimes (2 s for the notice effect) are counted.
constexpr float TICK = 0.033f;

class CInfoMgrTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        m_pHost = new CSceneNode();
        m_pHost->SetPosition(320, 568);
        m_Scene->AddChild(m_pHost);
        m_pFrames = std::make_unique<CGameFrames>(m_Scene.Get());
        m_pInfo = std::make_unique<CInfoMgr>(m_pHost);
    }
    void TearDown() override
    {
        m_pInfo.reset();
        SceneFixture::TearDown();
    }

    std::vector<float> Ys() const
    {
        std::vector<float> ys;
        for (CSceneNode* n : m_pHost->GetChildren())
            ys.push_back(n->GetPositionY());
        return ys;
    }

    void Ticks(int n) { m_pFrames->Run(n, TICK); }

    CSceneNode* m_pHost = nullptr;
    std::unique_ptr<CGameFrames> m_pFrames;
    std::unique_ptr<CInfoMgr> m_pInfo;
};

// The text of every notice in the column, oldest first.
std::vector<std::string> Texts(CSceneNode* host)
{
    std::vector<std::string> texts;
    for (CSceneNode* n : host->GetChildren()) {
        CSceneNode* box = n->GetChildByTag(1);
        auto* rich = box ? dynamic_cast<CRichText*>(box->GetChildAt(0)) : nullptr;
        texts.push_back(rich && rich->GetElementCount() > 0 ? rich->GetElement(0)->GetText() : "?");
    }
    return texts;
}

std::vector<std::string> Numbered(int from, int to)
{
    std::vector<std::string> texts;
    for (int i = from; i < to; ++i)
        texts.push_back("n" + std::to_string(i));
    return texts;
}

void ExpectYs(const std::vector<float>& actual, const std::vector<float>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << "notice " << i;
}

TEST_F(CInfoMgrTest, NoticeShowsItsMarkupInPlaceOfTheLabel)
{
    EXPECT_EQ(CInfoMgr::Inst(), m_pInfo.get());
    m_pInfo->AddInfo("#cffff0000Lack of gold");
    ASSERT_EQ(m_pHost->GetChildrenCount(), 1u);
    CSceneNode* box = m_pHost->GetChildAt(0)->GetChildByTag(1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetChildByTag(1), nullptr);
    ASSERT_EQ(box->GetChildrenCount(), 1u);
    auto* rich = dynamic_cast<CRichText*>(box->GetChildAt(0));
    ASSERT_NE(rich, nullptr);
    ASSERT_EQ(rich->GetElementCount(), 1u);
    EXPECT_EQ(rich->GetElement(0)->GetText(), "Lack of gold");
    EXPECT_EQ(rich->GetElement(0)->GetColor(), (SColor { 255, 0, 0, 255 }));
    EXPECT_EQ(rich->GetElement(0)->GetFontSize(), 24.0f);
}

TEST_F(CInfoMgrTest, OneNoticeSlidesUpTwelveInTheNextTick)
{
    m_pInfo->AddInfo("one");
    ExpectYs(Ys(), { 0 });
    EXPECT_EQ(m_pHost->GetChildAt(0)->GetPositionX(), 0.0f);
    Ticks(1);
    ExpectYs(Ys(), { 12 });
    Ticks(5);
    ExpectYs(Ys(), { 12 });
}

TEST_F(CInfoMgrTest, ThreeNoticesSettleAroundTheCentreWithinThreeTicks)
{
    for (const char* text : { "a", "b", "c" })
        m_pInfo->AddInfo(text);
    ExpectYs(Ys(), { 0, -24, -48 });
    const std::vector<std::vector<float>> perTick = {
        { 13.2f, -10.8f, -34.8f },
        { 26.4f, 2.4f, -21.6f },
        { 36, 12, -12 },
        { 36, 12, -12 },
    };
    for (const auto& expected : perTick) {
        Ticks(1);
        ExpectYs(Ys(), expected);
    }
}

TEST_F(CInfoMgrTest, NewNoticeGoesBelowTheCurrentPositionNotTheTarget)
{
    m_pInfo->AddInfo("first");
    Ticks(1);
    m_pInfo->AddInfo("second");
    ExpectYs(Ys(), { 12, -12 });
    Ticks(1);
    ExpectYs(Ys(), { 24, 0 });
}

TEST_F(CInfoMgrTest, ExpiredNoticeLeavesAtTheNextTickAndTheRestSlideUp)
{
    const size_t nodes = CSceneNode::Live();
    m_pInfo->AddInfo("old");
    Ticks(10);
    m_pInfo->AddInfo("b");
    m_pInfo->AddInfo("c");
    Ticks(5);
    ExpectYs(Ys(), { 36, 12, -12 });
    // The oldest lives 2 s: gone from the host at its 61st frame of 33 ms.
    Ticks(61 - 15);
    ExpectYs(Ys(), { 12, -12 });
    // Still in the list until the tick, which drops it and moves the others one step.
    Ticks(1);
    ExpectYs(Ys(), { 24, 0 });
    // Each expires 2 s after it came; then the timer stops.
    Ticks(20);
    EXPECT_EQ(m_pHost->GetChildrenCount(), 0u);
    Ticks(1);
    EXPECT_EQ(CSceneNode::Live(), nodes);
    // The next notice starts the timer again.
    m_pInfo->AddInfo("again");
    ExpectYs(Ys(), { 0 });
    Ticks(1);
    ExpectYs(Ys(), { 12 });
}

TEST_F(CInfoMgrTest, ABurstShowsTenAtATimeAndKeepsTheNewestFiftyWaiting)
{
    const size_t nodes = CSceneNode::Live();
    CLogger::Inst().Clear();
    for (int i = 0; i < 100; ++i)
        m_pInfo->AddInfo(("n" + std::to_string(i)).c_str());
    EXPECT_EQ(Texts(m_pHost), Numbered(0, CInfoMgr::MAX_SHOWN));
    EXPECT_EQ(m_pInfo->GetQueuedCount(), CInfoMgr::MAX_QUEUED);
    // The oldest waiting went first: 40 dropped, said once at the tick.
    Ticks(1);
    ASSERT_EQ(CLogger::Inst().Lines().size(), 1u);
    EXPECT_EQ(CLogger::Inst().Lines()[0], "notices: 40 dropped, too many at once");
    // Once the first ten have lived their 2 s, the oldest waiting ones take their place
    // at the tick after.
    Ticks(61);
    EXPECT_EQ(Texts(m_pHost), Numbered(50, 60));
    EXPECT_EQ(m_pInfo->GetQueuedCount(), 40u);
    // Each later notice waits behind those queued before it.
    m_pInfo->AddInfo("late");
    EXPECT_EQ(m_pInfo->GetQueuedCount(), 41u);
    Ticks(61 * 5);
    EXPECT_EQ(Texts(m_pHost), std::vector<std::string> { "late" });
    Ticks(61);
    EXPECT_EQ(m_pHost->GetChildrenCount(), 0u);
    EXPECT_EQ(m_pInfo->GetQueuedCount(), 0u);
    Ticks(1);
    EXPECT_EQ(CSceneNode::Live(), nodes);
    EXPECT_EQ(CLogger::Inst().Lines().size(), 1u);
}

} // namespace
