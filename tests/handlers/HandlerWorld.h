#pragma once
// The shipped sample data with a dictionary whose texts name their keys, loaded once for
// this test program, and a main player on a connection whose sends are recorded.
#include "CommonFile/SRand.h"
#include "app/CGame.h"
#include "battle/CWorldScene.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "engine/CFileUtils.h"
#include "model/CPlayer.h"
#include "model/CPropTemplate.h"
#include "support/EventData.h"
#include "support/MessageBody.h"
#include "support/PlayerBlock.h"
#include "support/RecordedConnection.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each text is its key's tag, so a line shows which texts made it; "%d"/"%s" show values.
inline void LoadHandlerData()
{
    static const bool s_Loaded = [] {
        static CTempDir s_Dir;
        s_Dir.Write("config/dictionary.txt",
            "id\tkey\ttext\n"
            "1\tRequset_failure\tfailed\n"
            "2\tbattle_find_enemy\tfound enemies\n"
            "3\tbattle_enemy\tenemy \n"
            "4\tbattle_enemy_color\t[red]\n"
            "5\tbattle_countdown\tnext in %d s\n"
            "6\tbattle_victory\tvictory\n"
            "7\tbattle_defeat\tdefeat\n"
            "8\tconsumed_prop\tused %s\n"
            "9\tbattle_waitting_nextbattle\twaiting for \n"
            "10\tstart_tiankongta\tfloor %d\n"
            "11\tgeneral_info_lack_dimond\tno diamonds\n"
            "12\tvip_TiSheng_failure\tvip refused\n"
            "13\tgeneral_info_lack_achive\ttitle refused\n"
            "14\tgeneral_info_lack_PVP\trank refused\n"
            "15\tgeneral_info_lack_fusion\tno smelting\n"
            "16\tgeneral_info_lack_Level\tlevel too low\n"
            "17\tguild_find_non-guild\tno such guild\n"
            "18\tThere_is_no_this_player\tno such player\n"
            "19\tprop_quality_color_1\t#c1\n"
            "20\tprop_quality_color_2\t#c2\n"
            "21\tprop_quality_color_3\t#c3\n"
            "22\tprop_quality_color_4\t#c4\n"
            "23\tprop_quality_color_5\t#c5\n"
            "24\tgate_level_needed\t(level %d)\n"
            "123\tsome_refusal\trefusal 123\n");
        CFileUtils::Inst().SetSearchRoots({ s_Dir.Path(), std::string(QV_SOURCE_DIR) + "/assets/" });
        CFileUtils::Inst().SetWritablePath(s_Dir.Path() + "writable/");
        CGame::Inst()->InitGlobal(); // as the client loads it
        return true;
    }();
    (void)s_Loaded;
}

// A profession-1 character standing in scene 1 with scenes up to 3 cleared.
inline PlayerBlock HandlerPlayer()
{
    return PlayerBlock().Id(77).Level(20).Scene(1).MaxScene(3).Diamonds(1000).Money(5000);
}

// The main player, logged in from a block over a connection that records sends.
class HandlerTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        LoadHandlerData();
        Login(HandlerPlayer());
    }
    void TearDown() override
    {
        m_Requests.Conn().Close();
        CPlayer::DestroyMainPlayer();
        TakeLines();
    }

    void Login(const PlayerBlock& block)
    {
        m_pPlayer = LogInMainPlayer(block, &m_Requests.Conn());
        m_Requests.SentBytes();
    }

    static void TakeLines()
    {
        CGame::Inst()->TakeLog(CHANNEL_NOTICE);
        CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    }
    static std::string Notices() { return CGame::Inst()->TakeLog(CHANNEL_NOTICE); }
    static std::string BattleLog() { return CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG); }

    template <class T> void Send(const std::string& body) { Deliver<T>(*m_pPlayer, body); }

    // Type ids of the requests the handlers queued since the last call.
    std::vector<unsigned short> SentTypes() { return m_Requests.SentTypes(); }

    CRecordedConnection m_Requests;
    CPlayer* m_pPlayer = nullptr;
};
