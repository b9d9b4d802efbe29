// The battle screens on rule tables and a dictionary that lack what they look up: an
// empty sky tower, a dungeon kind without data, a chest whose key has no template, a
// gap in the scene ids and no first quality text. Each shows what it can; none breaks.
// A program of its own: it reloads the tables with these files in front.
#include "uikit/CPropIcon.h"
#include "battle/CEnemyCharacter.h"
#include "battle/CWorldScene.h"
#include "data/CFormula.h"
#include "engine/CFileUtils.h"
#include "engine/CListView.h"
#include "engine/CTextLabel.h"
#include "model/CPropTemplate.h"
#include "support/ScreenFixture.h"
#include "support/TempDir.h"
#include "ui/battle/CDailyBattlePanel.h"
#include "ui/battle/COfflineBattleInfo.h"
#include "ui/battle/CSceneChange.h"
#include "ui/battle/CSceneChangeItem.h"
#include "ui/battle/HeavenRoad.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const char* const DAILY_TWO_KINDS = R"(<?xml version="1.0" encoding="UTF-8"?>
<daily_battle>
  <battle type="0" name="Material Vault">
    <levels><level lvmin="1" lvmax="50" enemymin="2001" enemymax="2003"/></levels>
    <vip_levels><vip lv="0" count="2"/></vip_levels>
  </battle>
  <battle type="1" name="Gold Mine">
    <levels><level lvmin="1" lvmax="50" enemymin="2101" enemymax="2103"/></levels>
    <vip_levels><vip lv="0" count="1"/></vip_levels>
  </battle>
</daily_battle>
)";
const char* const CHEST_WITHOUT_KEY = R"(<?xml version="1.0" encoding="UTF-8"?>
<treasurechests>
  <treasurechest id="701" needkey="9999" name="Bronze Chest" icon="x.csb" desc="" quality="2" tag="treasure_chest_1">
    <item tag="drop_materials" rate="3"/>
  </treasurechest>
</treasurechests>
)";

} // namespace

class SparseBattleDataTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        static const bool s_Loaded = [] {
            static CTempDir s_Dir;
            s_Dir.Write("config/moneyfvcker/tiankongta.txt",
                "floor\tshown\te11\te12\te13\te21\te22\te23\te31\te32\te33\titem1\tcount1\titem2\tcount2\tite"
                "m3\tcount3\n");
            s_Dir.Write("config/moneyfvcker/daily_battle.xml", DAILY_TWO_KINDS);
            s_Dir.Write("config/items/treasurechest.xml", CHEST_WITHOUT_KEY);
            CFileUtils::Inst().AddSearchRoot(s_Dir.Path(), true);
            CFormula::Inst().Init();
            CPropTemplate::InitTemplates();
            // The enemies' drops name templates: read again with them.
            CEnemyCharacter::InitData();
            // Scene 12 after the sample's ten: scene 11 is the gap.
            auto scene = std::make_unique<CWorldScene>();
            scene->m_nID = 12;
            scene->m_strName = "Beyond the Gap";
            scene->m_strUIName = "scene01.csb";
            CWorldScene::AddWorldScene(scene.release());
            return true;
        }();
        (void)s_Loaded;
        AddTexts({
            { "tiankongta_level", "F%d" },
            { "offline_battle_info", "[%d:%d:%d %s %d/%d/%d]" },
            { "offline_battle_info_drop", "drop:" },
            { "offline_battle_info_drop_chest_1", "found(%s,%d,%s)" },
            { "offline_battle_info_drop_green", "g%d " },
        });
    }
};

TEST_F(SparseBattleDataTest, ATowerWithoutFloorsShowsZerosNoRewardsAndTheFirstFiveFloors)
{
    SignIn(PlayerBlock().Tower(0));
    auto* tower = new HeavenRoad(nullptr, m_Scene.Get());
    tower->SetVisible(true);
    const std::string board = "Image_9:Image_11:Image_8:";
    EXPECT_EQ(LabelText(tower, (board + "Image_14:Text_29").c_str()), "0");
    EXPECT_EQ(LabelText(tower, (board + "Image_14_1:Text_30").c_str()), "0");
    // The reward icons stand on the board's hosts tagged 0 to 2, the ladder's floors
    // under its rows tagged 0 to 8.
    for (int i = 0; i < HeavenRoad::REWARDS; ++i) {
        const auto* icon = FrameOf<CPropIcon>(Tagged(Find(tower, "Image_9:Image_11:Image_8"), { i }));
        ASSERT_NE(icon, nullptr) << i;
        EXPECT_EQ(icon->GetID(), 0) << i;
        EXPECT_EQ(icon->GetNode()->GetChildrenCount(), 0u) << i;
    }
    for (int j = 0; j < HeavenRoad::LADDER; ++j) {
        const auto* label = dynamic_cast<CTextLabel*>(Tagged(Find(tower, (board + "Panel_3").c_str()), { j, 0 }));
        ASSERT_NE(label, nullptr) << j;
        EXPECT_EQ(label->GetString(), "F" + std::to_string(j + 1));
    }
    ExpectLayoutComplete();
}

TEST_F(SparseBattleDataTest, ADungeonKindWithoutDataShowsNoAttempts)
{
    auto* daily = new CDailyBattlePanel(nullptr, m_Scene.Get());
    daily->SetVisible(true);
    EXPECT_EQ(daily->GetCountLabel(CDailyBattlePanel::KIND_MATERIAL)->GetString(), "2/2");
    EXPECT_EQ(daily->GetCountLabel(CDailyBattlePanel::KIND_MONEY)->GetString(), "1/1");
    EXPECT_EQ(daily->GetCountLabel(CDailyBattlePanel::KIND_EXP)->GetString(), "0/0");
}

TEST_F(SparseBattleDataTest, TheSummaryLeavesOutWhatItCannotName)
{
    // No scene: the training ground's name, here absent too; no first quality key: no
    // quality lines; a chest whose key has no template: no key name.
    SBattleStat stat;
    stat.m_nEquipmentCount = 1;
    stat.m_nEquipmentByQuality[1] = 1;
    stat.m_nChestFound[0] = 2;
    EXPECT_EQ(COfflineBattleInfo::FormatStat(stat), "[0:0:0  0/0/0]drop:#rfound(#[Bronze Chest#],2,)");
}

TEST_F(SparseBattleDataTest, TheStageListEndsAtTheFirstGapInTheSceneIds)
{
    ASSERT_NE(CWorldScene::GetWorldSceneByID(12), nullptr);
    auto* stages = new CSceneChange(nullptr, m_Scene.Get());
    const auto* list = Find<CListView>(stages, "Image_9:Image_1:Image_2:Image_6:ListView_1");
    ASSERT_EQ(list->GetItemCount(), 10u);
    EXPECT_EQ(list->GetItem(9)->GetName() + ".csb", CWorldScene::GetWorldSceneByID(10)->GetUIName());
}
