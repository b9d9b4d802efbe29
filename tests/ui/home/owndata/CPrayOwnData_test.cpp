// The prayer page and the home page over data of their own: a single draw dear enough
// that ten of them pass 65,535 diamonds, and chest and dot effects that cannot be built.
#include "ui/home/CPray.h"

#include "uikit/FindChild.h"
#include "engine/CWidget.h"
#include "ui/home/CHomePage.h"

#include "app/CGame.h"
#include "engine/CFileUtils.h"
#include "engine/CTextLabel.h"
#include "engine/SceneFixture.h"
#include "model/CPlayer.h"
#include "protocol/ExchangeMessages.h"
#include "support/MessageBody.h"
#include "support/TempDir.h"
#include "support/RecordingMainScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// These tests run the prayer page and the home page on files written to a temporary folder, which
// is listed ahead of the real assets. The files are written and the game data loaded once for the
// process, so every test here shares one price and the same broken effects. Each test gets a new
// main screen that records what the pages ask of it, and the checks read labels, recorded requests
// and child counts. Messages are delivered straight to a local player, with no connection
// involved.
class PrayOwnDataTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The static inside the lambda keeps the folder until the process ends; a folder local to
        // SetUp would be gone before the second test.
        static const bool s_Loaded = [] {
            static CTempDir s_Dir;
            s_Dir.Write("config/items/othercfg/qifu.xml",
                "<qifu><diamond>7282</diamond><timeInterval>86400</timeInterval><normal id=\"904\"/>"
                "<continuous id=\"904\"/><ningshenhuaye>Leaves x</ningshenhuaye></qifu>");
            s_Dir.Write("qifu/fx/baoxiangkaiqi.csb", "not a layout");
            s_Dir.Write("qifu/fx/baoxiangkaiqi1.csb", "not a layout");
            s_Dir.Write("liaotianxitong/Fx/xin.csb", "not a layout");
            // The roots must be set before InitGlobal, or qifu.xml would not be found in the
            // folder.
            CFileUtils::Inst().SetSearchRoots({ s_Dir.Path(), std::string(QV_SOURCE_DIR) + "/assets/" });
            CFileUtils::Inst().SetWritablePath(s_Dir.Path() + "writable/");
            CGame::Inst()->InitGlobal();
            return true;
        }();
        (void)s_Loaded;
        m_pMain = new CRecordingMainScreen(m_Scene.Get());
        m_pPray = new CPray(nullptr, m_Scene.Get());
    }

    void TearDown() override
    {
        // The pages leave the scene while the main screen still exists, so whatever they call on
        // their way out finds it.
        m_Scene->RemoveAllChildren();
        delete m_pMain;
        // The game object outlives the test, so its notices are drained here and do not turn up in
        // the next one.
        CGame::Inst()->TakeLog(CHANNEL_NOTICE);
        SceneFixture::TearDown();
    }

    CRecordingMainScreen* m_pMain = nullptr;
    CPray* m_pPray = nullptr;
};

TEST_F(PrayOwnDataTest, TenDrawsDearerThan65535DiamondsAreShownWhole)
{
    // Ten draws cost nine singles: 7282 * 9 = 65538. Cut to 16 bits that would read 2.
    EXPECT_EQ(CPray::ShowQifuDiamondTen(), 65538u);
    EXPECT_EQ(FindChild<CTextLabel>(m_pPray->GetNode(), "Image_12_1:Text_5")->GetString(), "65538");
    EXPECT_EQ(FindChild<CTextLabel>(m_pPray->GetNode(), "Image_12_0:Text_4")->GetString(), "7282");
}

TEST_F(PrayOwnDataTest, APrizeWhoseChestCannotBeBuiltDimsNothing)
{
    CPlayer player(nullptr);
    Deliver<CS2C_QifuLuckyDrawOne>(player,
        CMessageBody(sizeof(CS2C_QifuLuckyDrawOne)).Put<unsigned short>(4, 101).Put<unsigned char>(12, 1));
    Deliver<CS2C_QifuLuckyDrawTen>(
        player, CMessageBody(sizeof(CS2C_QifuLuckyDrawTen)).Put<unsigned int>(36, 70000));
    EXPECT_TRUE(m_pMain->BlackTimeouts.empty());
    EXPECT_EQ(m_pMain->GetBlackPanel()->GetChildrenCount(), 0u);
    EXPECT_EQ(m_pPray->GetPrizeIcon(), nullptr);
    EXPECT_EQ(m_pPray->GetPrizeTenIcon(0), nullptr);
}

TEST_F(PrayOwnDataTest, ADotWhoseEffectCannotBeBuiltLeavesTheButtonsOwnChildren)
{
    CHomePage* home = new CHomePage(nullptr, m_Scene.Get());
    CWidget* institute = FindChild<CWidget>(home->GetNode(), "Panel_1:Button_3");
    ASSERT_EQ(institute->GetChildrenCount(), 2u);
    // The order covers showing twice in a row, hiding, and showing again after a hide.
    for (bool show : { true, true, false, true, false }) {
        home->RefreshInstitutePrompt(show);
        home->RefreshWelfarePrompt(show);
        EXPECT_EQ(institute->GetChildrenCount(), 2u) << show;
        for (const CSceneNode* child : institute->GetChildren())
            EXPECT_NE(child->GetTag(), 0) << show;
    }
    // Nothing is checked afterwards: the calls only have to return with the effect missing.
    home->XinPray();
    home->XinPrompt();
}

} // namespace
