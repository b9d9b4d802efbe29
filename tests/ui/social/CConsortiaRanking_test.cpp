// The guild ranking over the guild home: the request, the banner of the first guild and
// the pooled rows from place 2 on, with the answer applied by the real handler.
#include "GuildScreenFixture.h"

#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "protocol/GuildMessages.h"
#include "ui/social/CConsortiaRanking.h"
#include "ui/social/CConsortiaRankingItem.h"

#include <gtest/gtest.h>

namespace {

const char* const BANNER = "Image_1:Image_30:Image_25:Image_8:Image_37:Image_36:";
const char* const SCROLL = "Image_1:Image_30:Image_25:Image_8:Image_37:ScrollView_3";

class GuildRankingTest : public GuildScreenFixture
{
protected:
    void SetUp() override
    {
        GuildScreenFixture::SetUp();
        m_pRanking = CConsortiaRanking::Inst();
        ASSERT_NE(m_pRanking, nullptr);
    }

    std::string Banner(const char* name) { return LabelText(m_pRanking, (std::string(BANNER) + name).c_str()); }
    static std::string Tag(CConsortiaRankingItem* row, int tag)
    {
        auto* label = dynamic_cast<CTextLabel*>(row->GetNode()->GetChildByTag(tag));
        return label ? label->GetString() : "(none)";
    }
    // Every row made, in list order: each on its layout clone's first child.
    std::vector<CConsortiaRankingItem*> Rows() const
    {
        return PooledRows<CConsortiaRankingItem>(m_pRanking, SCROLL);
    }
    size_t ShownRows() const
    {
        size_t shown = 0;
        for (CConsortiaRankingItem* row : Rows())
            shown += row->IsVisible() ? 1 : 0;
        return shown;
    }

    CConsortiaRanking* m_pRanking = nullptr;
};

TEST_F(GuildRankingTest, TheHomesButtonAsksForThirtyAndShowsThePanel)
{
    GuildAnswer();
    TakeSounds();
    ASSERT_TRUE(Click(m_pHome, "Button_1"));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    CC2S_RankingConsortiaList request;
    request.m_nCount = 30;
    EXPECT_EQ(SentBytes(), Bytes(request));
    EXPECT_TRUE(m_pRanking->IsVisible());
    ASSERT_TRUE(Click(m_pRanking, "Image_1:Image_30:Button_4"));
    EXPECT_FALSE(m_pRanking->IsVisible());
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    ExpectLayoutComplete();
}

TEST_F(GuildRankingTest, TheFirstGuildIsTheBannerAndTheOthersAreRowsFromPlaceTwo)
{
    std::vector<SGuildEntry> thirty;
    for (unsigned int i = 1; i <= 30; ++i)
        thirty.push_back({ 100 + i, i == 1 ? "#[#cffff0000]Top#]" : "Guild", static_cast<unsigned char>(31 - i), 1, 0 });
    ListAnswer(thirty, 77);
    EXPECT_EQ(Banner("Text_1"), "1");
    EXPECT_EQ(Banner("Text_1_0_0_0_0_0"), "#[#cffff0000]Top#]");
    EXPECT_EQ(Banner("Text_1_0_0"), "#[#cffff0000]Top#] motto");
    EXPECT_EQ(Banner("Text_1_0"), "101");
    EXPECT_EQ(Banner("Text_1_0_0_0_0"), "30");
    ASSERT_EQ(ShownRows(), 29u);
    const std::vector<CConsortiaRankingItem*> rows = Rows();
    CConsortiaRankingItem* second = rows[0];
    EXPECT_EQ(Tag(second, 1), "2");
    EXPECT_EQ(Tag(second, 2), "Guild motto");
    EXPECT_EQ(Tag(second, 3), "Guild");
    EXPECT_EQ(Tag(second, 4), "102");
    EXPECT_EQ(Tag(second, 5), "29");
    EXPECT_EQ(Tag(rows[28], 1), "30");
    // The row's pick mark has no use here.
    EXPECT_FALSE(second->GetNode()->GetChildByTag(6)->GetFirstChild()->IsVisible());

    // Shorter: the surplus rows hide and stay for the next answer.
    ListAnswer({ { 7, "Alone", 2, 1, 0 } }, 77);
    EXPECT_EQ(ShownRows(), 0u);
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Banner("Text_1_0_0_0_0_0"), "Alone");
    auto* scroll = Find<CScrollView>(m_pRanking, SCROLL);
    EXPECT_EQ(scroll->GetInnerContainerSize().height, scroll->GetContentSize().height);

    // Empty: no first guild to show, nothing read past the list.
    ListAnswer({}, 77);
    EXPECT_EQ(ShownRows(), 0u);
    for (const char* name : { "Text_1", "Text_1_0_0", "Text_1_0", "Text_1_0_0_0_0", "Text_1_0_0_0_0_0" })
        EXPECT_EQ(Banner(name), "") << name;
    ExpectLayoutComplete();
}

} // namespace
