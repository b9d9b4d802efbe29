#pragma once
// The battle page on a running scene, built from the client's own layouts and
// effects, for a signed-in main player on a recorded connection. The dictionary
// is the test's own, so every text shows its values.
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "CommonFile/CPackageConn.h"
#include "app/CGame.h"
#include "battle/CBattle.h"
#include "data/CDictionary.h"
#include "engine/CFileUtils.h"
#include "engine/CFrameDriver.h"
#include "engine/SceneFixture.h"
#include "model/CPlayer.h"
#include "model/EPlayerEvent.h"
#include "model/PlayerTimesLimit.h"
#include "model/SPlayerPackData.h"
#include "model/handlers/HandlerWorld.h"
#include "protocol/FixedText.h"
#include "protocol/SBattleStat.h"
#include "support/BattleWorld.h"
#include "support/FakeConnection.h"
#include "support/TempDir.h"
#include "ui/battle/CBattlePage.h"

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

// What the player's data block sets that the page reads.
struct SPageAccount
{
    uint16_t VipLevel = 0;
    uint32_t Diamonds = 100;
    uint16_t FastBattles = 0;
    SBattleStat Stat;
};

class BattlePageTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        LoadBattleData();
        // The shipped rule tables, item templates, enemies and scenes, once per program.
        LoadHandlerData();
        static CTempDir s_Dir;
        s_Dir.Write("config/dictionary.txt",
            "id\tkey\ttext\n"
            "1\tbattle_info_attack\t%s hits %s for %d\n"
            "2\tbattle_info_dodged\tdodged\n"
            "3\tbattle_info_crit\tcritical\n"
            "6\tbattle_friend_color\tF:\n"
            "7\tbattle_enemy_color\tE:\n"
            "10\twaiting_for_battle_start\twait %d\n"
            "11\tnew_player_scene\tTraining\n"
            "12\tbuy_fast_battle\tBuy a fast battle?\n"
            "13\tgeneral_info_lack_dimond\tNo diamonds\n"
            "14\tnot_enough_challenge_count\tNo fast battles\n");
        m_SavedRoots = CFileUtils::Inst().GetSearchRoots();
        CFileUtils::Inst().SetSearchRoots({ s_Dir.Path(), std::string(QV_SOURCE_DIR) + "/assets/" });
        CFileUtils::Inst().SetWritablePath(s_Dir.Path() + "writable/");
        CDictionary::Inst().Init();
        m_Conn.Accept(&m_Transport);
        SignIn(SPageAccount());
        m_pPage = new CBattlePage(nullptr, m_Scene.Get());
        m_pPage->ReInit();
        TakeNotices();
        Sent();
    }

    void TearDown() override
    {
        if (CBattlePage::Inst())
            CBattlePage::Inst()->GetNode()->RemoveFromParent();
        CPlayer::DestroyMainPlayer();
        CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
        CGame::Inst()->TakeLog(CHANNEL_NOTICE);
        CFileUtils::Inst().SetSearchRoots(m_SavedRoots);
        // The next-battle time is the process's; tests start without one.
        CBattlePage::SetNextBattleTime(0);
        SceneFixture::TearDown();
    }

    // A new main player from a data block: the base record, no items, the
    // statistics, and the fast-battle counter.
    CPlayer* SignIn(const SPageAccount& account)
    {
        SPlayerPackData d;
        std::memset(&d, 0, sizeof(d));
        d.m_nPlayerID = 4242;
        d.m_nWorkID = 1;
        SetFixedText(d.m_szName, "Hero");
        d.m_nLevel = 1;
        d.m_nVIPLevel = account.VipLevel;
        d.m_nDiamond = account.Diamonds;
        for (auto& page : d.m_nSkillPages)
            for (auto& slot : page)
                slot = 0xffff;
        CBufFile block;
        block.Write(d);
        block.Write<uint16_t>(0); // unused
        block.Write<uint16_t>(0); // no goods
        block.Write<uint16_t>(0xffff); // no pet
        block.Write<uint16_t>(0); // no equipment
        block.Write<uint8_t>(1);
        block.Write(account.Stat);
        block.Write<uint8_t>(0);
        block.Write<uint8_t>(0);
        block.Write<uint8_t>(0);
        block.Write<uint16_t>(0); // no daily battles
        block.Write<uint16_t>(0); // no boss limit
        block.Write<uint16_t>(0xffff);
        PlayerTimesLimit fast {};
        fast.m_nCount = account.FastBattles;
        block.Write(fast);
        CPlayer* player = CPlayer::CreateMainPlayer(&m_Conn);
        CBufReader reader(block.GetBuffer(), block.GetBufLen());
        player->InitFromData(reader, PLAYER_BATTLE_TYPE_PLAYING);
        return player;
    }

    // Everything the player queued since the last call.
    std::string Sent()
    {
        m_Transport.Writes.clear();
        m_Conn.FlushSendBuf();
        std::string all;
        for (const auto& w : m_Transport.Writes)
            all += w;
        return all;
    }

    static std::string TakeNotices() { return CGame::Inst()->TakeLog(CHANNEL_NOTICE); }

    // The battle-log channel handed to the main player line by line, as the
    // frame loop does.
    static void DrainBattleLog()
    {
        std::istringstream lines(CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG));
        std::string line;
        while (std::getline(lines, line)) {
            if (CPlayer* player = CPlayer::GetMainPlayer())
                player->Trigger(PLAYER_EVENT_BATTLE_LOG, const_cast<char*>(line.c_str()));
        }
    }

    static void Frames(int n, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < n; ++i)
            CFrameDriver::Inst().Frame(dt);
    }

    static void Wheel(unsigned ms) { CGame::Inst()->Update(ms); }

    // The names of node's children (effects are named after their file).
    static std::vector<std::string> ChildNames(const CSceneNode* node)
    {
        std::vector<std::string> names;
        if (node)
            for (const CSceneNode* c : node->GetChildren())
                names.push_back(c->GetName());
        return names;
    }

    static bool HasChild(const CSceneNode* node, const std::string& name)
    {
        for (const std::string& n : ChildNames(node))
            if (n == name)
                return true;
        return false;
    }

    CPackageConn m_Conn { 1 };
    CFakeConnection m_Transport;
    CBattlePage* m_pPage = nullptr;
    std::vector<std::string> m_SavedRoots;
};
