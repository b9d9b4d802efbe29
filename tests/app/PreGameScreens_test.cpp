// The splash's fades and the loading overlay's ticks, on the client's timing wheel,
// with their layouts loaded at once (no load context).
#include "GameFrames.h"
#include "support/ScreenFixture.h"

#include "app/CLoading.h"
#include "app/CLogoFrame.h"
#include "app/HelloWorld.h"
#include "engine/CTextLabel.h"

#include <string>

namespace {

// The splash's opacity moves by 5 in a tick of this length, so a whole fade between 0 and 255
// takes 51 ticks, about 1.7 s.
constexpr float TICK = 0.033f;

class PreGameScreens : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        m_pFrames = std::make_unique<CGameFrames>(m_Scene.Get());
    }
    void TearDown() override
    {
        // The frames were given the scene's pointer, so they go before the base fixture tears
        // down.
        m_pFrames.reset();
        HelloWorld::Shutdown();
        ScreenFixture::TearDown();
    }
    void Ticks(int n) { m_pFrames->Run(n, TICK); }

    std::unique_ptr<CGameFrames> m_pFrames;
};

TEST_F(PreGameScreens, TheSplashWaitsAtFullOpacityUntilThePreloadIsDoneThenRemovesItself)
{
    // The pointer from new is not kept. The logo is reached through Inst(), which gives null once
    // the logo has removed itself.
    new CLogoFrame(nullptr, m_Scene.Get());
    CLogoFrame* logo = CLogoFrame::Inst();
    ASSERT_NE(logo, nullptr);
    ExpectLayoutComplete();
    CSceneNode* image = logo->GetNode()->GetFirstChild();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetOpacity(), 0);

    Ticks(50);
    EXPECT_EQ(image->GetOpacity(), 250);
    EXPECT_FALSE(logo->IsShown());
    Ticks(1);
    EXPECT_EQ(image->GetOpacity(), 255);
    EXPECT_TRUE(logo->IsShown());
    // The preload is not done: the logo stays.
    Ticks(100);
    EXPECT_EQ(image->GetOpacity(), 255);

    logo->OnPreloadOK();
    // The fade out mirrors the fade in: 50 ticks bring 255 down to 5, and the next one ends it and
    // removes the logo.
    Ticks(50);
    ASSERT_EQ(CLogoFrame::Inst(), logo);
    EXPECT_EQ(image->GetOpacity(), 5);
    Ticks(1);
    EXPECT_EQ(CLogoFrame::Inst(), nullptr) << "gone with its root";
    EXPECT_EQ(m_Scene->GetChildrenCount(), 0u);
    // Frames go on after the removal, so a timer left behind by the logo would still run here.
    Ticks(5);
}

TEST_F(PreGameScreens, TheLoadingTextCountsNineDotsThenStartsAgainAndShowTwiceRunsOneTimer)
{
    new CLoading(nullptr, m_Scene.Get());
    CLoading* loading = CLoading::Inst();
    ExpectLayoutComplete();
    auto* text = Find<CTextLabel>(loading, "Image_1:Text_1");
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(loading->IsVisible());

    loading->Show();
    loading->Show();
    EXPECT_EQ(text->GetString(), "Loading");
    std::string seen;
    for (int i = 0; i < 10; ++i) {
        m_pFrames->Run(1, 0.1f);
        // "Loading" has 7 characters, so the rest of the length is the number of dots:
        // "Loading..." adds a 3 to the string.
        seen += std::to_string(text->GetString().size() - 7);
    }
    // One timer: one dot per 100 ms, nine at most, then none again.
    EXPECT_EQ(seen, "1234567890");
    loading->Hide();
    loading->Hide();
    m_pFrames->Run(5, 0.1f);
    EXPECT_EQ(text->GetString(), "Loading") << "no tick while hidden";
    // No frame runs before the check, so Show itself writes the next text. The tenth tick ended on
    // no dots, hence one dot now.
    loading->Show();
    EXPECT_EQ(text->GetString(), "Loading.") << "the count goes on where it stopped";
    loading->Hide();
}

} // namespace
