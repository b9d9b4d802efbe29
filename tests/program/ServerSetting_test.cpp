// The server the program connects to: a stored address or port that is not one is not
// used, and a warning names the key, the value and the default taken instead; the
// command line's option wins over the setting, which then goes unread. The login answer
// timeout's setting is told the same way.
#include "app/CGameClient.h"
#include "program/CClientOptions.h"
#include "program/CServerSetting.h"
#include "engine/CSettingsStore.h"
#include "support/ScopedSettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SCase
{
    const char* Key;
    const char* Value;
    const char* Address;
    unsigned Port;
    const char* Warning;
};

TEST(ServerSetting, AStoredValueOutOfRangeIsReplacedByTheDefaultWithAWarning)
{
    const SCase cases[] = {
        { "ServerPort", "4000", "127.0.0.1", 4000, "" },
        { "ServerAddress", "10.0.0.7", "10.0.0.7", 3333, "" },
        { "ServerPort", "99999", "127.0.0.1", 3333,
            "the setting ServerPort takes a whole number from 1 to 65535, not \"99999\": using 3333" },
        { "ServerPort", "abc", "127.0.0.1", 3333,
            "the setting ServerPort takes a whole number from 1 to 65535, not \"abc\": using 3333" },
        { "ServerPort", "0", "127.0.0.1", 3333,
            "the setting ServerPort takes a whole number from 1 to 65535, not \"0\": using 3333" },
        { "ServerPort", "", "127.0.0.1", 3333,
            "the setting ServerPort takes a whole number from 1 to 65535, not \"\": using 3333" },
        // A control character shows as its escape, never as a space or a break.
        { "ServerPort", "3334\t", "127.0.0.1", 3333,
            "the setting ServerPort takes a whole number from 1 to 65535, not \"3334\\t\": using 3333" },
        { "ServerAddress", "10.0.0.7\x01", "127.0.0.1", 3333,
            "the setting ServerAddress takes a dotted IPv4 address such as 127.0.0.1, not \"10.0.0.7\\x01\": "
            "using 127.0.0.1" },
        { "ServerAddress", "game.example", "127.0.0.1", 3333,
            "the setting ServerAddress takes a dotted IPv4 address such as 127.0.0.1, not \"game.example\": "
            "using 127.0.0.1" },
    };
    for (const SCase& c : cases) {
        CScopedSettingsStore settings;
        CSettingsStore::Inst().SetString(c.Key, c.Value);
        std::vector<std::string> warnings;
        const CServerSetting chosen = CServerSetting::Choose(CClientOptions(), warnings);
        EXPECT_EQ(chosen.Address, c.Address) << c.Key << "=" << c.Value;
        EXPECT_EQ(chosen.Port, c.Port) << c.Key << "=" << c.Value;
        EXPECT_EQ(warnings, *c.Warning ? std::vector<std::string> { c.Warning } : std::vector<std::string>())
            << c.Key << "=" << c.Value;
    }
}

// The login answer timeout is read by the client at every connect; a stored value that
// is no number of seconds above 0 up to a day is told once, at the start, as a port is.
TEST(ServerSetting, ALoginAnswerTimeoutOutOfRangeOrNotANumberIsToldWithTheDefaultUsed)
{
    struct STimeoutCase
    {
        const char* Value;
        double Used;
        bool Warned;
    };
    const STimeoutCase cases[] = {
        { "12.5", 12.5, false },
        { "86400", 86400.0, false },
        { "0.001", 0.001, false },
        { "0", 30.0, true },
        { "-5", 30.0, true },
        { "86401", 30.0, true },
        { "inf", 30.0, true },
        { "nan", 30.0, true },
        { "abc", 30.0, true },
        { "12s", 30.0, true },
        { "", 30.0, true },
    };
    for (const STimeoutCase& c : cases) {
        CScopedSettingsStore settings;
        CSettingsStore::Inst().SetString(CGameClient::LoginTimeoutKey, c.Value);
        std::vector<std::string> warnings;
        CServerSetting::Choose(CClientOptions(), warnings);
        EXPECT_EQ(CGameClient::StoredLoginTimeout(), c.Used) << c.Value;
        const std::string warning = std::string("the setting LoginAnswerTimeout takes a number of seconds ")
            + "above 0 up to 86400, not \"" + c.Value + "\": using 30";
        EXPECT_EQ(warnings, c.Warned ? std::vector<std::string> { warning } : std::vector<std::string>())
            << c.Value;
    }
}

TEST(ServerSetting, NoSettingGivesTheDefaultsSilentlyAndTheOptionsWinOverBadSettings)
{
    CScopedSettingsStore settings;
    std::vector<std::string> warnings;
    CServerSetting chosen = CServerSetting::Choose(CClientOptions(), warnings);
    EXPECT_EQ(chosen.Address, "127.0.0.1");
    EXPECT_EQ(chosen.Port, 3333u);
    EXPECT_TRUE(warnings.empty());

    CSettingsStore::Inst().SetString("ServerPort", "99999");
    CSettingsStore::Inst().SetString("ServerAddress", "nowhere");
    CClientOptions options;
    options.ServerAddress = "10.1.2.3";
    options.ServerPort = 4444;
    chosen = CServerSetting::Choose(options, warnings);
    EXPECT_EQ(chosen.Address, "10.1.2.3");
    EXPECT_EQ(chosen.Port, 4444u);
    EXPECT_TRUE(warnings.empty());
}

} // namespace
