// The client object without a connection: channels, frames and the first-run settings.
#include "app/CGameClient.h"
#include "engine/CSettingsStore.h"
#include "support/ScopedSettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Counts its runs and ignores the data, so a test can tell how often the client fired it.
class CCountingTrigger : public CTrigger
{
public:
    void Run(void*) override { ++Runs; }
    int Runs = 0;
};

TEST(GameClientChannels, OnlyNoticeAndBattleLogReachTheirStreams)
{
    CGame* game = CGame::Inst();
    // The logs belong to the one CGame instance, so text left by an earlier test is taken out
    // first; the exact comparisons below would otherwise include it.
    game->TakeLog(CHANNEL_NOTICE);
    game->TakeLog(CHANNEL_BATTLE_LOG);
    game->Log(CHANNEL_NOTICE) << "notice" << '\n';
    game->Log(CHANNEL_BATTLE_LOG) << "battle" << '\n';
    game->Log(CHANNEL_DEFAULT) << "hidden" << '\n';
    game->Log(static_cast<EChannel>(5)) << "also hidden" << '\n';
    EXPECT_EQ(game->TakeLog(CHANNEL_NOTICE), "notice\n");
    EXPECT_EQ(game->TakeLog(CHANNEL_BATTLE_LOG), "battle\n");
}

TEST(GameClientFrames, AFrameAdvancesTheWheelByItsMilliseconds)
{
    CGameClient* client = CGameClient::Inst();
    CCountingTrigger timer;
    client->Register(5, &timer);
    client->Update(0);
    // Frames of 0 and 4 ms leave the 5 ms timer one short; the next frame of 1 ms brings the sum
    // to 5 and fires it.
    client->Update(4);
    EXPECT_EQ(timer.Runs, 0);
    client->Update(1);
    EXPECT_EQ(timer.Runs, 1);
    // Without a connection a stop does nothing and frames go on.
    client->Stop();
    // Registered anew after the stop: 2 ms later the count goes from 1 to 2.
    client->Register(2, &timer);
    client->Update(2);
    EXPECT_EQ(timer.Runs, 2);
}

class FirstRunSettings : public ::testing::Test
{
protected:
    CScopedSettingsStore m_Settings;
};

// Same order as m_bAutoSell: entry q is the key of flag q, so ZiSeZhuangBei belongs to index 3.
const char* const QualityKeys[]
    = { "BaiSeZhuangBei", "LvSeZhuangBei", "LanSeZhuangBei", "ZiSeZhuangBei", "ChengSeZhuangBei" };

TEST_F(FirstRunSettings, TheFirstLoginWritesTheDefaultsAndFlushesThem)
{
    CSettingsStore& store = CSettingsStore::Inst();
    PlayerSetting setting;
    // Values other than the defaults go in first, so a field that was rewritten can be told from
    // one left alone.
    setting.m_Unused = 7;
    for (bool& flag : setting.m_bAutoSell)
        flag = true;
    CGameClient::InitPlayerSetting(setting);

    EXPECT_EQ(setting.m_Unused, 7) << "not a stored value";
    EXPECT_FLOAT_EQ(setting.m_fGameVersion, 0.8f);
    for (bool flag : setting.m_bAutoSell)
        EXPECT_FALSE(flag);
    EXPECT_TRUE(store.GetBool("isExit", false));
    for (const char* key : QualityKeys)
        EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_FALSE(store.HasKey("Voice")) << "the sound setting is the settings page's";
    EXPECT_TRUE(store.HasUnwritten()) << "flushed";
}

TEST_F(FirstRunSettings, ALaterLoginReadsWhatIsStoredAndWritesNothing)
{
    CSettingsStore& store = CSettingsStore::Inst();
    // With isExit stored as true, InitPlayerSetting treats the installation as set up and reads
    // the stored values instead of writing defaults.
    store.SetBool("isExit", true);
    store.SetFloat("GameVersion", 1.25f);
    store.SetBool("ZiSeZhuangBei", true);
    PlayerSetting setting;
    CGameClient::InitPlayerSetting(setting);
    EXPECT_FLOAT_EQ(setting.m_fGameVersion, 1.25f);
    // Only index 3 has a stored key; the four flags without one read as false.
    const bool expected[] = { false, false, false, true, false };
    for (int q = 0; q < 5; ++q)
        EXPECT_EQ(setting.m_bAutoSell[q], expected[q]) << QualityKeys[q];
    EXPECT_FALSE(store.HasKey("BaiSeZhuangBei")) << "no default written over a marked installation";

    // A deleted store is a first run again.
    store.Reset();
    // The setting still holds 1.25 and a true flag 3 from the call before, so 0.8 and false show
    // that this call replaced both.
    CGameClient::InitPlayerSetting(setting);
    EXPECT_FLOAT_EQ(setting.m_fGameVersion, 0.8f);
    EXPECT_FALSE(setting.m_bAutoSell[3]);
}

} // namespace
