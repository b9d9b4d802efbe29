/*
 * Checks the log panel of the battle page by adding lines to it and reading back its formatters
 * and the widgets in its scroll view. The formatters and the child widgets are kept in step,
 * oldest first, and once the log is full the front pair moves to the back for the next line.
 * ReInit empties both and connects the log to the current main player.
 */
#include "ui/battle/BattlePageWidgets.h"
#include "ui/battle/BattlePageFixture.h"

#include "uikit/CRichTextFormatter.h"
#include "engine/CRichText.h"
#include "engine/CScrollView.h"
#include "ui/battle/CBattleRecord.h"

#include <gtest/gtest.h>

namespace {

// Joins the text of the line's elements; colours and other formatting are left out.
std::string TextOf(CRichTextFormatter* line)
{
    std::string text;
    CRichText* rich = line->GetRichText();
    for (size_t i = 0; i < rich->GetElementCount(); ++i)
        text += rich->GetElement(i)->GetText();
    return text;
}

TEST_F(BattlePageTest, TheLogKeepsFiftyLinesAndReusesTheOldestForTheNext)
{
    CBattleRecord* log = BattleRecordOf(m_pPage);
    auto* view = Find<CScrollView>(log, "ScrollView_2");
    for (int i = 1; i <= 50; ++i)
        log->AddBattleInfo(("line " + std::to_string(i)).c_str());
    // Remembered while the log is exactly full, so that the next line can be compared with these
    // same objects.
    CRichTextFormatter* first = RecordLines(log).front();
    CWidget* firstWidget = first->GetNode();
    log->AddBattleInfo("line 51");
    ASSERT_EQ(RecordLines(log).size(), CBattleRecord::MAX_LINES);
    EXPECT_EQ(view->GetChildrenCount(), CBattleRecord::MAX_LINES);
    // The newest line is the first line's formatter and widget, now last.
    EXPECT_EQ(RecordLines(log).back(), first);
    EXPECT_EQ(view->GetChildren().back(), firstWidget);
    EXPECT_EQ(TextOf(RecordLines(log).back()), "line 51");
    EXPECT_EQ(TextOf(RecordLines(log).front()), "line 2");
    // The inner container is as high as the lines, and the view shows the newest.
    float total = 0;
    for (CRichTextFormatter* line : RecordLines(log))
        total += line->GetNode()->GetContentSize().height;
    EXPECT_FLOAT_EQ(view->GetInnerContainerSize().height, total);
    // At position 0 the container's bottom edge meets the view's, and the newest lines are at the
    // bottom.
    EXPECT_EQ(view->GetInnerContainer()->GetPositionY(), 0.0f);

    // A new login empties the log; the next line comes from the template again.
    log->ReInit();
    EXPECT_TRUE(RecordLines(log).empty());
    EXPECT_EQ(view->GetChildrenCount(), 0u);
    // The formatting codes are consumed: "#cFFFF0000red#r line" reads as "red line".
    log->AddBattleInfo("#cFFFF0000red#r line");
    ASSERT_EQ(RecordLines(log).size(), 1u);
    EXPECT_NE(RecordLines(log).front(), first);
    EXPECT_EQ(TextOf(RecordLines(log).front()), "red line");
}

TEST_F(BattlePageTest, TheLogHearsTheNewMainPlayerAfterALogin)
{
    // A null battle is enough to have one shown, without which the log would drop the lines.
    m_pPage->OnBattleBegin(nullptr);
    CPlayer::GetMainPlayer()->Trigger(PLAYER_EVENT_BATTLE_LOG, const_cast<char*>("first session"));
    SignIn(StartingPlayer());
    m_pPage->ReInit();
    // Exactly one line may follow: the first session's was cleared, and the new player is heard
    // once. The event carries its text through a non-const pointer, hence the cast.
    CPlayer::GetMainPlayer()->Trigger(PLAYER_EVENT_BATTLE_LOG, const_cast<char*>("second session"));
    ASSERT_EQ(RecordLines(BattleRecordOf(m_pPage)).size(), 1u);
    EXPECT_EQ(TextOf(RecordLines(BattleRecordOf(m_pPage)).front()), "second session");
}

} // namespace
