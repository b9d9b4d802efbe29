#pragma once
// The home screens on a running scene, built from the client's own layouts and effects,
// for a signed-in main player on a recorded connection. A stand-in main screen records
// the backgrounds and pages the screens ask for and carries the dimming overlay. The
// dictionary is the test's own: every notice shows which text it is.
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "CommonFile/CPackageConn.h"
#include "app/CGame.h"
#include "battle/CPlayerCharacter.h"
#include "data/CDictionary.h"
#include "data/LocalTime.h"
#include "engine/CFileUtils.h"
#include "engine/CFrameDriver.h"
#include "engine/CPanel.h"
#include "engine/CSettingsStore.h"
#include "engine/CSoundPlayer.h"
#include "engine/CTouchInput.h"
#include "engine/SceneFixture.h"
#include "model/CPlayer.h"
#include "model/InstituteData.h"
#include "model/SPlayerPackData.h"
#include "model/handlers/HandlerWorld.h"
#include "protocol/FixedText.h"
#include "support/FakeConnection.h"
#include "support/MessageBody.h"
#include "support/TempDir.h"
#include "ui/home/RecordingMainScreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// What the player's data block sets that the home screens read.
struct SHomeAccount
{
    uint16_t Level = 1;
    uint32_t Diamonds = 500;
    uint32_t Money = 700;
    uint32_t Achievement = 0;
    uint8_t AchievementLevel = 0;
    uint32_t Military = 0;
    uint8_t MilitaryLevel = 0;
    uint32_t VipExp = 0;
    uint16_t VipLevel = 0;
    uint32_t Reputation = 0;
    uint32_t Wins = 0;
    uint32_t ConsortiaID = 0;
    uint64_t LastFreePray = 0;
    InstituteData Research;
    bool Visited[PlayerOnceProperty::COUNT] = {};
};

class HomeTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The shipped rule tables, item templates and scenes, once per program.
        LoadHandlerData();
        CTempDir& dir = DataDir();
        dir.Write("config/dictionary.txt",
            "id\tkey\ttext\n"
            "1\tzhanli_not_enough\tlow combat power\n"
            "2\tlevel_not_enough\tlow level\n"
            "3\tThe_package_is_full\tbag full\n"
            "4\tgeneral_info_lack_achive\ttitle refused\n"
            "5\tgeneral_info_lack_PVP\trank refused\n"
            "6\tvip_TiSheng_failure\tvip refused\n"
            "7\tgeneral_info_lack_dimond\tno diamonds\n"
            "8\tnew_player_prompt\tGuide\n"
            "9\tfirst_arena\tarena guide\n"
            "10\tarena_prompt\tArena\n"
            "11\tfirst_consortia\tguild guide\n"
            "12\tconsortia_prompt\tGuild\n");
        m_SavedRoots = CFileUtils::Inst().GetSearchRoots();
        CFileUtils::Inst().SetSearchRoots({ dir.Path(), std::string(QV_SOURCE_DIR) + "/assets/" });
        CDictionary::Inst().Init();
        CSettingsStore::Inst().Reset();
        CSoundPlayer::Inst().Reset();
        m_pMain = new CRecordingMainScreen(m_Scene.Get());
        m_Conn.Accept(&m_Transport);
        SignIn(SHomeAccount());
    }

    void TearDown() override
    {
        // The screens go with the scene; their instances with them.
        m_Scene->RemoveAllChildren();
        delete m_pMain;
        CPlayer::DestroyMainPlayer();
        m_Conn.Close();
        CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
        CGame::Inst()->TakeLog(CHANNEL_NOTICE);
        CSettingsStore::Inst().Reset();
        CFileUtils::Inst().SetSearchRoots(m_SavedRoots);
        SceneFixture::TearDown();
    }

    // A new main player from a data block: the base record, no items, the prayer and
    // research sections, and the first-visit flags.
    CPlayer* SignIn(const SHomeAccount& a)
    {
        SPlayerPackData d;
        std::memset(&d, 0, sizeof(d));
        d.m_nPlayerID = 4242;
        d.m_nWorkID = 1;
        SetFixedText(d.m_szName, "Hero");
        d.m_nLevel = a.Level;
        d.m_nDiamond = a.Diamonds;
        d.m_nMoney = a.Money;
        d.m_nAchievement = a.Achievement;
        d.m_nAchievementLevel = a.AchievementLevel;
        d.m_nMilitary = a.Military;
        d.m_nMilitaryRankLevel = a.MilitaryLevel;
        d.m_nVipExp = a.VipExp;
        d.m_nVIPLevel = a.VipLevel;
        d.m_nReputation = a.Reputation;
        d.m_nWinNumber = a.Wins;
        d.m_nConsortiaID = a.ConsortiaID;
        d.m_nMaxWorldSceneID = 1;
        for (auto& page : d.m_nSkillPages)
            for (auto& slot : page)
                slot = 0xffff;
        CBufFile block;
        block.Write(d);
        block.Write<uint16_t>(0); // unused
        block.Write<uint16_t>(0); // no goods
        block.Write<uint16_t>(0xffff); // no pet
        block.Write<uint16_t>(0); // no equipment
        block.Write<uint8_t>(0); // no statistics
        block.Write<uint8_t>(0);
        block.Write<uint8_t>(0);
        block.Write<uint8_t>(0);
        for (int section = 0; section < 4; ++section)
            block.Write<uint16_t>(0); // no daily battles, limits or sky tower
        block.Write<uint16_t>(0xffff);
        block.Write<int64_t>(static_cast<int64_t>(a.LastFreePray));
        block.Write<int32_t>(0);
        block.Write<uint8_t>(0);
        block.Write<uint16_t>(0); // no worship
        block.Write<uint16_t>(0xffff);
        a.Research.ToBuf(block);
        block.Write<uint16_t>(0xffff);
        for (bool visited : a.Visited)
            block.Write<uint8_t>(visited ? 1 : 0);
        CPlayer* player = CPlayer::CreateMainPlayer(&m_Conn);
        CBufReader reader(block.GetBuffer(), block.GetBufLen());
        EXPECT_TRUE(player->InitFromData(reader, PLAYER_BATTLE_TYPE_PLAYING));
        player->OnLoginOK();
        TakeNotices();
        Sent();
        return player;
    }

    static CPlayer& Player() { return *CPlayer::GetMainPlayer(); }

    // Searched before the shipped assets while a test runs.
    static CTempDir& DataDir()
    {
        static CTempDir s_Dir;
        return s_Dir;
    }

    // Combat power weighs the minimum attack by 1, so the character can be given any.
    static void SetZhanli(uint32_t zhanli)
    {
        const int delta = static_cast<int>(zhanli) - static_cast<int>(Player().GetZhanli());
        Player().GetCharacter()->ModifyOrigAttr(CHAR_ATTR_ATTACK_MIN, delta);
        TakeNotices();
        ASSERT_EQ(Player().GetZhanli(), zhanli);
    }

    template <class T> T* Build() { return new T(nullptr, m_Scene.Get()); }
    // A screen gone, as if it had never been built.
    void Discard(CUIFrame* frame)
    {
        if (!frame)
            return;
        if (m_pMain->GetCurPage() == frame)
            m_pMain->ShowFullScreenPage(nullptr);
        frame->GetNode()->RemoveFromParent();
    }

    template <class T> void Answer(const std::string& body) { Deliver<T>(Player(), body); }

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

    // The click sounds played since the last call.
    static int TakeClickSounds()
    {
        int n = 0;
        for (const auto& call : CSoundPlayer::Inst().GetEffects())
            n += call.path == "music/AllButton.wav" ? 1 : 0;
        CSoundPlayer::Inst().Reset();
        return n;
    }

    // A touch on the widget's centre, as a player's: false when something covers it.
    static bool Click(CWidget* widget) { return widget && CTouchInput::Inst().Click(widget); }

    static void Wheel(unsigned ms) { CGame::Inst()->Update(ms); }
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            CFrameDriver::Inst().Frame(1.0f / 60.0f);
    }

    // Effects are named after their file.
    static int CountChildren(const CSceneNode* node, const std::string& name)
    {
        int n = 0;
        if (node)
            for (const CSceneNode* c : node->GetChildren())
                n += c->GetName() == name ? 1 : 0;
        return n;
    }

    static std::string Bytes(const void* data, size_t size)
    {
        return std::string(static_cast<const char*>(data), size);
    }

    CPackageConn m_Conn { 95 };
    CFakeConnection m_Transport;
    CRecordingMainScreen* m_pMain = nullptr;
    std::vector<std::string> m_SavedRoots;
};
