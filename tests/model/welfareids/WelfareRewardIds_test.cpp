// The reward ids of a welfare row that name no item: 990 to 997 give nothing even where
// an item template of that id exists, while an id below them is that item. A program of
// its own: it loads a welfare table of these rows in front of the sample set.
#include "data/CFormula.h"
#include "engine/CFileUtils.h"
#include "model/CPlayer.h"
#include "model/CPropTemplate.h"
#include "support/PlayerBlock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Level-up rows (type 3) of one reward each, the row's value its reward id's place.
struct SRewardCase
{
    unsigned short value;
    unsigned short reward;
    int given;
};
const SRewardCase CASES[] = {
    { 1, 989, 4 },
    { 2, 990, 0 },
    { 3, 993, 0 },
    { 4, 997, 0 },
};

class WelfareRewardIdsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static const bool s_Loaded = [] {
            static CTempDir s_Dir;
            std::string welfare = "type\tid\tr1\ta1\tr2\ta2\tr3\ta3\tr4\ta4\ttext\n";
            for (const SRewardCase& c : CASES)
                welfare += "3\t" + std::to_string(c.value) + "\t" + std::to_string(c.reward)
                    + "\t4\t0\t0\t0\t0\t0\t0\tRow\n";
            s_Dir.Write("config/welfare.txt", welfare);
            CFileUtils::Inst().SetSearchRoots({ s_Dir.Path(), std::string(QV_SOURCE_DIR) + "/assets/" });
            CFileUtils::Inst().SetWritablePath(s_Dir.Path() + "writable/");
            CFormula::Inst().Init();
            return true;
        }();
        (void)s_Loaded;
    }

    void SetUp() override
    {
        CPropTemplate::InitTemplates();
        // Every reward id is also an item, so only the rule can keep one from being given.
        for (const SRewardCase& c : CASES) {
            if (CPropTemplate::GetTemplateByID(c.reward))
                continue;
            auto* t = new CPropTemplate();
            t->SetBase(c.reward, 0, "Token", "", "", 0, 99, 1);
            CPropTemplate::AddTemplate(t);
        }
    }
    void TearDown() override { CPropTemplate::ReleaseTemplates(); }
};

TEST_F(WelfareRewardIdsTest, IdsFrom990To997GiveNothing)
{
    for (const SRewardCase& c : CASES) {
        SCOPED_TRACE(c.reward);
        auto player = LoggedInPlayer(PlayerBlock().Level(10).MaxScene(1));
        player->ReceiveWelfare(c.value, 3);
        EXPECT_EQ(player->GetPropCount(PLAYER_INVENTORY_GOODS, c.reward), c.given);
        EXPECT_EQ(player->GetMoney(), 0u);
        EXPECT_FALSE(player->IsPropOperationMode());
    }
}

} // namespace
