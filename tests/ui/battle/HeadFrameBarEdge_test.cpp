// A head frame's bars never pass full: a current value above the maximum (a raised
// maximum's offset not yet caught up, or a value set from outside) shows a full bar.
#include "ui/battle/BattlePageWidgets.h"
#include "ui/battle/BattlePageFixture.h"

#include "battle/ECharEvent.h"
#include "engine/CLoadingBar.h"
#include "engine/CTextLabel.h"
#include "ui/battle/CCharHeadFrame.h"

#include <gtest/gtest.h>

namespace {

using HeadFrameBarEdgeTest = BattlePageTest;

// The test never goes through a game action: it writes the offset into the character's attributes
// and triggers the matching event by hand, so the bar and its label can only change through the
// frame's reaction to that event.
TEST_F(HeadFrameBarEdgeTest, ACurrentValueAboveTheMaximumShowsAFullBar)
{
    CReference<CBattle> battle(
        NewBattle({ MakeFighter("Ann", { { CHAR_ATTR_HP, 500 }, { CHAR_ATTR_MP, 80 } }) }, 9));
    CCharacter* ann = battle->GetCharacter(0);
    ann->OnEnterBattle(battle.GetPtr(), 0);
    m_pPage->OnBattleBegin(battle.GetPtr());
    CCharHeadFrame* frame = HeadFrameOf(m_pPage, 0);
    auto bar = [frame](const char* path) {
        return dynamic_cast<CLoadingBar*>(CUIFrame::GetChildByPath(frame->GetNode(), path))->GetPercent();
    };
    auto text = [frame](const char* path) {
        return dynamic_cast<CTextLabel*>(CUIFrame::GetChildByPath(frame->GetNode(), path))->GetString();
    };
    struct SCase
    {
        ECharAttribute attr;
        int event;
        const char* bar;
        int offset;
        float percent;
        const char* shown;
    };
    // The maximum stays at 500 or 80 and only the bar is held at 100 percent. Offset 250 gives
    // 750/500 in the label with a full bar, while -5 gives 495 / 500 = 99 percent, which shows
    // that a bar below full still moves.
    const SCase cases[] = {
        { CHAR_ATTR_HP, CHAR_EVENT_HP_CHANGED, "1:hp", 1, 100.0f, "501/500" },
        { CHAR_ATTR_HP, CHAR_EVENT_HP_CHANGED, "1:hp", 250, 100.0f, "750/500" },
        { CHAR_ATTR_HP, CHAR_EVENT_HP_CHANGED, "1:hp", -5, 99.0f, "495/500" },
        { CHAR_ATTR_MP, CHAR_EVENT_MP_CHANGED, "1:mp", 20, 100.0f, "100/80" },
    };
    for (const SCase& c : cases) {
        // The offset is overwritten, not added up, so each case counts from the full value again:
        // 501, 750, then 495. It must be set before the event is triggered.
        ann->GetAllAttrs()[c.attr].CurOffset = c.offset;
        ann->Trigger(c.event, nullptr);
        EXPECT_FLOAT_EQ(bar(c.bar), c.percent) << c.bar << " " << c.offset;
        EXPECT_EQ(text((std::string(c.bar) + ":text").c_str()), c.shown) << c.bar << " " << c.offset;
    }
}

} // namespace
