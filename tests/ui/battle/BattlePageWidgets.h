#pragma once
// Where the battle page draws what its tests read: the scene's name, the effect
// layers, the tabs and the panels the tabs show, the head frames and the log's lines.
#include "uikit/CRichTextFormatter.h"
#include "engine/CScrollView.h"
#include "support/ScreenFixture.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/CBattleRecord.h"
#include "ui/battle/CBattleStat.h"
#include "ui/battle/CCharHeadFrame.h"
#include "ui/battle/CDropStat.h"

#include <string>
#include <vector>

inline const char* const BATTLE_SCENE_NAME = "Panel_1:Image_2:Image_24:Text_4";
inline const char* const BATTLE_BIG_FX = "Panel_1:Image_2:Panel_4";
inline const char* const BATTLE_STATE_LAYER = "Panel_1:Image_2:Panel_3";
inline const char* const BATTLE_TAB_HOST = "Panel_1:Image_7:Panel_2";
inline const char* const BATTLE_TABS[CBattlePage::TABS]
    = { "Panel_1:Image_7:CheckBox_1", "Panel_1:Image_7:CheckBox_1_0", "Panel_1:Image_7:CheckBox_1_1" };
inline const char* const BATTLE_LOG_VIEW = "ScrollView_2";

// The battle log, the statistics and the drop tally, each drawn in the tab host.
inline CBattleRecord* BattleRecordOf(CBattlePage* page)
{
    return ScreenFixture::FrameIn<CBattleRecord>(page, BATTLE_TAB_HOST);
}
inline CBattleStat* BattleStatOf(CBattlePage* page) { return ScreenFixture::FrameIn<CBattleStat>(page, BATTLE_TAB_HOST); }
inline CDropStat* DropStatOf(CBattlePage* page) { return ScreenFixture::FrameIn<CDropStat>(page, BATTLE_TAB_HOST); }

// The head frame of a battle slot (0 to 5), drawn on the battle area's "head1" to "head6".
inline CCharHeadFrame* HeadFrameOf(CBattlePage* page, int slot)
{
    const std::string path = "Panel_1:Image_2:head" + std::to_string(slot + 1);
    return ScreenFixture::FrameOf<CCharHeadFrame>(ScreenFixture::Find(page, path.c_str()));
}

// The log's lines as its view holds them, oldest first: each a rich text carrying its
// formatter.
inline std::vector<CRichTextFormatter*> RecordLines(CBattleRecord* record)
{
    std::vector<CRichTextFormatter*> lines;
    if (const CScrollView* view = ScreenFixture::Find<CScrollView>(record, BATTLE_LOG_VIEW))
        for (const CSceneNode* child : view->GetChildren())
            if (CRichTextFormatter* line = ScreenFixture::FrameOf<CRichTextFormatter>(child))
                lines.push_back(line);
    return lines;
}
