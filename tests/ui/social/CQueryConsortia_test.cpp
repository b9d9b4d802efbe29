// The guild search and the found guild's page inside the guild list: the search
// request, the guild read from the answer, and the join bound to the guild shown, with
// the answers applied by the real handler.
#include "GuildScreenFixture.h"

#include "engine/CTextField.h"
#include "protocol/GuildMessages.h"
#include "ui/social/CQueryConsortia.h"
#include "ui/social/ConsortiaInformation.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const char* const FIELD = "Image_18:Image_19:Image_4:zidi:Image_20:TextField_2";
const char* const SEARCH = "Image_18:Image_19:Image_4:Button_5";
const char* const JOIN = "Image_18:Image_10:Image_5:Button_2";
const char* const TEXTS = "Image_18:Image_10:Image_5:hei:";

// Where the guild block puts the population and the minimum combat power.
constexpr size_t POPULATION_AT = 20;
constexpr size_t MINIMUM_AT = 21;

class GuildSearchTest : public GuildScreenFixture
{
protected:
    PlayerBlock StartingPlayer() const override { return PlayerBlock().Id(7).Work(1).Level(20); }

    void SetUp() override
    {
        GuildScreenFixture::SetUp();
        AddTexts({ { "guild_find_non-guild", "no such guild" } });
        m_pQuery = CQueryConsortia::Inst();
        m_pInfo = ConsortiaInformation::Inst();
        ASSERT_NE(m_pQuery, nullptr);
        ASSERT_NE(m_pInfo, nullptr);
        m_pList->SetVisible(true);
        ASSERT_TRUE(Click(m_pList, "Image_1:Image_15:Image_10:Button_1_0"));
        ASSERT_TRUE(m_pQuery->IsVisible());
    }

    // Guild 900 "Wolves" of level 3 (16 members at most) with that population and
    // minimum combat power; the chairman 11 is named only with the member section.
    static CBufFile Record(unsigned char population, unsigned int minimum, bool members = true)
    {
        const std::vector<SMember> list = { { 11, "Boss", 0 }, { 12, "Aide", 0 } };
        std::string bytes = Body(GuildBlock(members ? &list : nullptr));
        bytes[POPULATION_AT] = static_cast<char>(population);
        std::memcpy(&bytes[MINIMUM_AT], &minimum, sizeof minimum);
        CBufFile buf;
        buf.Write(bytes.data(), static_cast<unsigned short>(bytes.size()));
        return buf;
    }
    void Found(const CBufFile& record) { Answer(74, 1, 0, record); }
    std::string Text(const char* path) { return LabelText(m_pInfo, (std::string(TEXTS) + path).c_str()); }

    CQueryConsortia* m_pQuery = nullptr;
    ConsortiaInformation* m_pInfo = nullptr;
};

TEST_F(GuildSearchTest, TheSearchSendsTheTypedNameCutToWholeCharacters)
{
    const std::string e = "\xC3\xA9";
    struct SCase
    {
        std::string typed;
        std::string field;
    };
    const SCase cases[] = {
        { "", "" },
        { "Wolves", "Wolves" },
        { std::string(22, 'w') + e, std::string(22, 'w') },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Find<CTextField>(m_pQuery, FIELD)->SetString(c.typed);
        TakeSounds();
        ASSERT_TRUE(Click(m_pQuery, SEARCH));
        EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
        CC2S_QueryConsortia request;
        std::memcpy(request.m_szName, c.field.data(), c.field.size());
        EXPECT_EQ(SentBytes(), Bytes(request));
    }
    // No guild of that name: the search stays open for another try.
    Answer(74, 0, 0);
    EXPECT_EQ(TakeNotices(), "no such guild\n");
    EXPECT_TRUE(m_pQuery->IsVisible());
    EXPECT_FALSE(m_pInfo->IsVisible());
    ExpectLayoutComplete();
}

TEST_F(GuildSearchTest, TheFoundGuildIsShownAndJoinedWithinItsRules)
{
    const unsigned int power = Player()->GetZhanli();
    ASSERT_GT(power, 0u);
    Found(Record(15, power));
    EXPECT_TRUE(m_pInfo->IsVisible());
    EXPECT_EQ(Text("dengji:Text_1"), "3");
    EXPECT_EQ(Text("dengji_0:Text_3"), "900");
    EXPECT_EQ(Text("dengji_0_0:Text_4"), "Wolves");
    EXPECT_EQ(Text("dengji_1:Text_5"), "15/16");
    EXPECT_EQ(Text("dengji_0_1:Text_6"), "Boss");
    EXPECT_EQ(Text("dengji_0_0_0:Text_7"), "2015-06-01");
    EXPECT_EQ(TakeNotices(), "");
    TakeSounds();
    ASSERT_TRUE(Click(m_pInfo, JOIN));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    CC2S_JoinConsortia join;
    join.m_nConsortiaID = 900;
    EXPECT_EQ(SentBytes(), Bytes(join));

    // One point of combat power short: refused on the client with the refusal's text
    // alone, though the dictionary has one that would say the minimum.
    AddTexts({ { "gate_zhanli_needed", "(combat power %d needed)" } });
    Found(Record(1, power + 1, false));
    EXPECT_EQ(Text("dengji_0_1:Text_6"), "");
    ASSERT_TRUE(Click(m_pInfo, JOIN));
    EXPECT_EQ(TakeNotices(), "too weak\n");
    EXPECT_EQ(SentBytes(), "");
    // The dictionary keeps its texts for the process: the other tests read none.
    AddTexts({ { "gate_zhanli_needed", "" } });

    // Full: refused on showing, and the button does not fall back on the guild before.
    Found(Record(16, 0));
    EXPECT_EQ(TakeNotices(), "cannot join\n");
    EXPECT_TRUE(m_pInfo->IsVisible());
    TakeSounds();
    ASSERT_TRUE(Click(m_pInfo, JOIN));
    EXPECT_EQ(SentBytes(), "");
    EXPECT_TRUE(TakeSounds().empty());

    // A player in a guild is refused the same way.
    Player()->ModifyConsortiaID(5);
    Found(Record(1, 0));
    EXPECT_EQ(TakeNotices(), "cannot join\n");
    ASSERT_TRUE(Click(m_pInfo, JOIN));
    EXPECT_EQ(SentBytes(), "");
}

TEST_F(GuildSearchTest, TheJoinAnswerClosesTheSearchAndOpensTheGuildHome)
{
    Found(Record(1, 0));
    ASSERT_TRUE(Click(m_pInfo, JOIN));
    SentBytes();
    Answer(67, 0, 2);
    EXPECT_EQ(TakeNotices(), "cannot join\n");
    EXPECT_TRUE(m_pInfo->IsVisible());

    Answer(67, 1, 0, Record(2, 0));
    EXPECT_FALSE(m_pInfo->IsVisible());
    EXPECT_FALSE(m_pQuery->IsVisible());
    EXPECT_FALSE(m_pList->IsVisible());
    EXPECT_EQ(Player()->GetConsortiaID(), 900u);
    EXPECT_EQ(m_pMain->GetCurPage(), m_pHome);
}

} // namespace
