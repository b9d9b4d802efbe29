// Binding widgets by path: the handler runs on a click through the hit test, after the
// click sound when asked for, and a widget the layout lacks (or has as another kind) is
// null, logged and, in strict mode, kept once in the lookup report.
#include "engine/SceneFixture.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "engine/CButton.h"
#include "engine/CCheckBox.h"
#include "engine/CLogger.h"
#include "engine/CLookupReport.h"
#include "engine/CSoundPlayer.h"
#include "engine/CTouchInput.h"

#include <string>
#include <vector>

namespace {

// The tree the tests bind into: Root, under it Panel_1, and in the panel a button and a check box.
// The two lie 40 units apart in x (10 + 50 against 100), so a click on one cannot land on the
// other.
class BindWidgetTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // Sound player, log and lookup report are singletons of the process: what an earlier test
        // left in them would be counted here.
        CSoundPlayer::Inst().Reset();
        CLogger::Inst().Clear();
        CLookupReport::Inst().Clear();
        m_pRoot = Place<CWidget>(m_Scene.Get(), 0, 0, 400, 400);
        m_pRoot->SetName("Root");
        CWidget* panel = Place<CWidget>(m_pRoot, 0, 0, 400, 400);
        panel->SetName("Panel_1");
        Place<CButton>(panel, 10, 10, 50, 50)->SetName("Button_1");
        Place<CCheckBox>(panel, 100, 10, 50, 50)->SetName("CheckBox_1");
    }
    void TearDown() override
    {
        // The missing-widget test ends with strict mode on, and the report outlives the fixture,
        // so it is switched off here for the tests that follow.
        CLookupReport::Inst().SetStrict(false);
        CLookupReport::Inst().Clear();
        SceneFixture::TearDown();
    }

    // Paths start below this node: "Panel_1:Button_1" does not name Root itself.
    CWidget* m_pRoot = nullptr;
};

const std::string CLICK = "music/AllButton.wav";

// The paths of the recorded effects, in the order they were played. It is a copy, so a handler can
// keep what had been heard at that moment while later sounds leave it unchanged.
std::vector<std::string> Effects()
{
    std::vector<std::string> paths;
    for (const CSoundPlayer::SEffectCall& e : CSoundPlayer::Inst().GetEffects())
        paths.push_back(e.path);
    return paths;
}

// The handler stores a copy of the effects at the moment it runs. With Play that copy already
// holds the click, which proves the order; the second look, after the click is over, proves that
// nothing was added.
TEST_F(BindWidgetTest, TheClickSoundPlaysRightBeforeTheHandlerWhenAskedFor)
{
    struct SCase
    {
        EClickSound sound;
        std::vector<std::string> heard; // by the handler, when it runs
    };
    const SCase cases[] = { { EClickSound::Play, { CLICK } }, { EClickSound::None, {} } };
    for (const SCase& c : cases) {
        // The click of the first case would otherwise still be heard in the silent one.
        CSoundPlayer::Inst().Reset();
        std::vector<std::vector<std::string>> runs;
        CWidget* button = BindButton(
            m_pRoot, "Panel_1:Button_1", [&](CWidget*) { runs.push_back(Effects()); }, c.sound);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetName(), "Button_1");
        ASSERT_TRUE(CTouchInput::Inst().Click(button));
        // The outer list has one entry, so this also checks that one click runs the handler once.
        EXPECT_EQ(runs, std::vector<std::vector<std::string>> { c.heard });
        EXPECT_EQ(Effects(), c.heard) << "nothing after the handler";
    }
}

TEST_F(BindWidgetTest, ACheckBoxHearsItsNewStateAndATouchHandlerEveryPhase)
{
    std::vector<ECheckBoxEvent> events;
    CCheckBox* box = BindCheckBox(
        m_pRoot, "Panel_1:CheckBox_1", [&](CCheckBox*, ECheckBoxEvent e) { events.push_back(e); },
        EClickSound::Play);
    ASSERT_NE(box, nullptr);
    // The box starts unselected: the first click selects it, the second clears it, and the handler
    // is told the state after the change.
    ASSERT_TRUE(CTouchInput::Inst().Click(box));
    ASSERT_TRUE(CTouchInput::Inst().Click(box));
    EXPECT_EQ(events, (std::vector<ECheckBoxEvent> { ECheckBoxEvent::Selected, ECheckBoxEvent::Unselected }));
    EXPECT_EQ(Effects(), (std::vector<std::string> { CLICK, CLICK }));

    CSoundPlayer::Inst().Reset();
    std::vector<ETouchPhase> phases;
    CWidget* button = BindTouch(
        m_pRoot, "Panel_1:Button_1", [&](CWidget*, ETouchPhase p) { phases.push_back(p); },
        EClickSound::Play);
    ASSERT_TRUE(CTouchInput::Inst().Click(button));
    EXPECT_EQ(phases, (std::vector<ETouchPhase> { ETouchPhase::Began, ETouchPhase::Ended }));
    // One click, two sounds: the sound goes with each phase the touch handler is given, not with
    // the click as a whole.
    EXPECT_EQ(Effects(), (std::vector<std::string> { CLICK, CLICK }));
}

TEST_F(BindWidgetTest, AWidgetTheLayoutLacksIsNullLoggedAndReportedOnce)
{
    struct SCase
    {
        const char* path;
        bool root; // false: under no root at all
        std::string miss;
    };
    // Four ways to fail: the last step missing, the first step missing, a widget that is there but
    // is a button and no check box, and a null root. The text in the report differs with the step
    // that failed.
    const SCase cases[] = {
        { "Panel_1:Button_9", true, "Panel_1/Button_9" }, // the engine's lookup keeps the step
        { "Panel_9:Button_1", true, "Root/Panel_9" },
        { "Panel_1:Button_1", true, "Root/Panel_1:Button_1 (another kind of widget)" },
        { "Button_1", false, "(no parent)/Button_1" },
    };
    for (const SCase& c : cases) {
        for (bool strict : { false, true }) {
            // Both records are emptied for each pass, so the single entry expected below belongs
            // to this bind alone.
            CLookupReport::Inst().Clear();
            CLookupReport::Inst().SetStrict(strict);
            CLogger::Inst().Clear();
            bool ran = false;
            CSceneNode* root = c.root ? m_pRoot : nullptr;
            EXPECT_EQ(BindCheckBox(root, c.path, [&](CCheckBox*, ECheckBoxEvent) { ran = true; }), nullptr)
                << c.path;
            EXPECT_FALSE(ran);
            if (strict) {
                // Compared with a list of one, so a miss recorded twice would fail as well as a
                // wrong text.
                EXPECT_EQ(CLookupReport::Inst().Misses(), std::vector<std::string> { c.miss }) << c.path;
            } else {
                EXPECT_TRUE(CLookupReport::Inst().Misses().empty()) << c.path;
                const std::vector<std::string> lines = CLogger::Inst().Lines();
                ASSERT_EQ(lines.size(), 1u) << c.path;
                // Outside strict mode the whole path is named from the root.
                EXPECT_NE(lines[0].find(c.path), std::string::npos) << lines[0];
            }
        }
    }
    // The button found otherwise binds nothing when it is missing.
    EXPECT_EQ(BindButton(static_cast<CWidget*>(nullptr), [](CWidget*) {}), nullptr);
}

} // namespace
