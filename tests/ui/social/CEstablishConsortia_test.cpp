// The guild creation dialog inside the guild list: the checks before the request, the
// name cut to whole characters, and the creation answer applied by the real handler.
#include "GuildScreenFixture.h"

#include "engine/CTextField.h"
#include "protocol/GuildMessages.h"
#include "ui/social/CEstablishConsortia.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Tests the guild creation dialog from the typed name to the server's answer. Set-up opens the
// dialog through the guild list's own button, so each test starts with it on screen. Pressing the
// found button checks the name, then the money, and either raises a notice or sends one request;
// the dialog stays open until an answer reports success. The answers are fed to the real handler,
// which closes the dialog and the list and opens the guild home.
const char* const NAME = "Image_18:Image_10:ditu:heidi:Image_12:TextField_1";
const char* const FOUND = "Image_18:Image_10:ditu:Button_2";

class GuildCreationTest : public GuildScreenFixture
{
protected:
    void SetUp() override
    {
        GuildScreenFixture::SetUp();
        // The notices are compared as text, so each key the dialog or the handler looks up gets a
        // short text of its own here.
        AddTexts({
            { "CreateConsortia_name_null", "no name" },
            { "general_info_lack_coin", "no money" },
            { "CreateConsortia_yiyou", "in a guild" },
            { "CreateConsortia_failure", "not founded" },
        });
        m_pDialog = CEstablishConsortia::Inst();
        ASSERT_NE(m_pDialog, nullptr);
        // The list has to be visible before its button can be clicked to open the dialog.
        m_pList->SetVisible(true);
        ASSERT_TRUE(Click(m_pList, "Image_1:Image_15:Image_10:Button_1"));
        ASSERT_TRUE(m_pDialog->IsVisible());
    }

    // Builds the expected request with the fixed price of 10000. The copy does no length check, so
    // callers pass only bytes that fit the name field; the longest here is 23.
    static std::string Request(const std::string& fieldBytes)
    {
        CC2S_CreateConsortia request;
        std::memcpy(request.m_szName, fieldBytes.data(), fieldBytes.size());
        request.m_nPrice = 10000;
        return Bytes(request);
    }

    CEstablishConsortia* m_pDialog = nullptr;
};

TEST_F(GuildCreationTest, TheNameAndTheMoneyAreCheckedBeforeTheRequest)
{
    const std::string e = "\xC3\xA9"; // two bytes, one character
    struct SCase
    {
        const char* name;
        std::string typed;
        unsigned int money;
        std::string notice;
        std::string sent;
    };
    // The name may take 23 bytes. 21 letters and the two-byte character fill it exactly; after 22
    // letters that character would need byte 24, so it is left out whole, and the "b" behind it is
    // not pulled forward into the free byte. The first case fails both checks and must report only
    // the name.
    const SCase cases[] = {
        { "empty name before the money", "", 10, "no name\n", "" },
        { "one short of the price", "Wolves", 9999, "no money\n", "" },
        { "the price exactly", "Wolves", 10000, "", Request("Wolves") },
        { "blanks are a name", "   ", 20000, "", Request("   ") },
        { "23 bytes go whole", std::string(21, 'a') + e, 20000, "", Request(std::string(21, 'a') + e) },
        { "a character that does not fit stays out", std::string(22, 'a') + e + "b", 20000, "",
            Request(std::string(22, 'a')) },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new player per case gives the exact amount of money to test, while the dialog stays
        // the same object.
        SignIn(PlayerBlock().Id(7).Work(1).Level(20).Money(c.money));
        auto* field = Find<CTextField>(m_pDialog, NAME);
        // The field still holds the previous case's name. The empty case types nothing and depends
        // on this reset.
        field->SetString("");
        if (!c.typed.empty()) {
            ASSERT_TRUE(Type(m_pDialog, NAME, c.typed));
        }
        TakeSounds();
        ASSERT_TRUE(Click(m_pDialog, FOUND));
        EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
        EXPECT_EQ(TakeNotices(), c.notice);
        EXPECT_EQ(SentBytes(), c.sent);
        // Nothing is taken locally; the dialog waits for the answer.
        EXPECT_EQ(Player()->GetMoney(), c.money);
        EXPECT_TRUE(m_pDialog->IsVisible());
    }
}

TEST_F(GuildCreationTest, TheAnswerOpensTheNewGuildOrLeavesTheDialogWithItsName)
{
    ASSERT_TRUE(Type(m_pDialog, NAME, "Wolves"));
    // Byte 12 is the success flag, 0 here, and the reason at offset 14 picks the notice: 1 means
    // already in a guild, while 3 gives the general failure text.
    auto refusal = [](unsigned short reason) {
        return CMessageBody(16).Put<unsigned char>(12, 0).Put<unsigned short>(14, reason);
    };
    Receive<CS2C_CreateConsortia>(refusal(1));
    EXPECT_EQ(TakeNotices(), "in a guild\n");
    Receive<CS2C_CreateConsortia>(refusal(3));
    EXPECT_EQ(TakeNotices(), "not founded\n");
    EXPECT_TRUE(m_pDialog->IsVisible());
    EXPECT_EQ(Find<CTextField>(m_pDialog, NAME)->GetString(), "Wolves");

    // Success carries the new guild's id at offset 8 and the guild itself in the tail. The id ends
    // up on the player and the name on the home page.
    Receive<CS2C_CreateConsortia>(
        CMessageBody(16).Put<unsigned int>(8, 900).Put<unsigned char>(12, 1).Tail(GuildBlock(nullptr)));
    EXPECT_FALSE(m_pDialog->IsVisible());
    EXPECT_FALSE(m_pList->IsVisible());
    EXPECT_EQ(Player()->GetConsortiaID(), 900u);
    EXPECT_EQ(m_pMain->GetCurPage(), m_pHome);
    EXPECT_EQ(LabelText(m_pHome, "XE:Text_2_0_0"), "Wolves");
}

TEST_F(GuildCreationTest, BothCloseButtonsHideTheDialog)
{
    for (const char* close : { "Image_18:Image_10:Button_3", "Image_18:Image_10:ditu:Button_1" }) {
        SCOPED_TRACE(close);
        // The dialog is shown again in each round, because the button of the round before has
        // hidden it.
        m_pDialog->OnShowPage(nullptr);
        TakeSounds();
        ASSERT_TRUE(Click(m_pDialog, close));
        EXPECT_FALSE(m_pDialog->IsVisible());
        EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    }
    // Read after both rounds, so neither button may have sent anything.
    EXPECT_EQ(SentBytes(), "");
    ExpectLayoutComplete();
}

} // namespace
