#pragma once
// Where the battle page draws what its tests read: the scene's name, the effect
// layers, the tabs and the panels the tabs show.
#include "support/ScreenFixture.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/CBattleRecord.h"
#include "ui/battle/CDropStat.h"

inline const char* const BATTLE_SCENE_NAME = "Panel_1:Image_2:Image_24:Text_4";
inline const char* const BATTLE_BIG_FX = "Panel_1:Image_2:Panel_4";
inline const char* const BATTLE_STATE_LAYER = "Panel_1:Image_2:Panel_3";
inline const char* const BATTLE_TAB_HOST = "Panel_1:Image_7:Panel_2";
inline const char* const BATTLE_TABS[CBattlePage::TABS]
    = { "Panel_1:Image_7:CheckBox_1", "Panel_1:Image_7:CheckBox_1_0", "Panel_1:Image_7:CheckBox_1_1" };

// The battle log and the drop tally, each drawn in the tab host.
inline CBattleRecord* BattleRecordOf(CBattlePage* page)
{
    return ScreenFixture::FrameIn<CBattleRecord>(page, BATTLE_TAB_HOST);
}
inline CDropStat* DropStatOf(CBattlePage* page) { return ScreenFixture::FrameIn<CDropStat>(page, BATTLE_TAB_HOST); }
