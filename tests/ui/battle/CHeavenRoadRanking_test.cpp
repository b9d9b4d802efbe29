// The sky-tower ranking: a request of 20 entries each time it is shown, one reused
// row per received entry with its 0-based position, and the failed answer.
#include "CommonFile/CBufFile.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "protocol/ArenaMessages.h"
#include "support/PackageBytes.h"
#include "support/RecordBytes.h"
#include "support/ScreenFixture.h"
#include "ui/battle/CHeavenRoadRanking.h"
#include "ui/battle/CHeavenRoadRankingItem.h"

#include <gtest/gtest.h>

namespace {

// Checks the ranking list from both ends: what showing the panel sends, and what rows an answer
// leaves behind. Answer builds a message body with predictable entries, Receive passes it to the
// handler, and Shown reports which rows are visible in list order. The panel is built once per
// test in SetUp and starts hidden, and an answer fills the rows whether or not the panel has been
// shown.
const char* const LIST = "Image_1:Image_23:Image_18:Image_2:Image_1:ScrollView_2";

// The answer's body: ok, then the count and the entries as the server writes them.
std::string Answer(bool ok, size_t entries)
{
    CBufFile tail;
    tail.Write<uint16_t>(static_cast<uint16_t>(entries));
    // Values depend on the index so that a row can be traced to its entry: entry 1 is Climber1
    // with 4999 and floor 39. The last field, 40 - i, would wrap beyond 40 entries.
    for (size_t i = 0; i < entries; ++i) {
        tail.Write<uint32_t>(static_cast<uint32_t>(100 + i));
        tail.Write<uint16_t>(2);
        tail.Write(std::string("Climber") + std::to_string(i));
        tail.Write<uint16_t>(30);
        tail.Write<uint32_t>(static_cast<uint32_t>(5000 - i));
        tail.Write<uint16_t>(1);
        tail.Write<uint16_t>(static_cast<uint16_t>(40 - i));
    }
    return CMessageBody(sizeof(CS2C_PlayerTiankongtaRanking)).Put<uint8_t>(6, ok ? 1 : 0).Tail(tail);
}

} // namespace

class HeavenRoadRankingTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        AddTexts({ { "Requset_failure", "Failed" } });
        m_pRanking = new CHeavenRoadRanking(nullptr, m_Scene.Get());
    }

    std::vector<bool> Shown() const
    {
        std::vector<bool> shown;
        for (const CHeavenRoadRankingItem* row : m_pRanking->GetRows())
            shown.push_back(row->GetNode()->IsVisible());
        return shown;
    }

    CHeavenRoadRanking* m_pRanking = nullptr;
};

TEST_F(HeavenRoadRankingTest, EveryShowingAsksForTwentyEntries)
{
    ExpectLayoutComplete();
    EXPECT_FALSE(m_pRanking->IsVisible());
    // Copied into a uint16_t so that Bytes writes the two bytes the request carries.
    const uint16_t twenty = CHeavenRoadRanking::ENTRIES;
    const std::string request = PackageBytes(CC2S_PlayerTiankongtaRanking::GetTypeID(), Bytes(twenty));
    for (int i = 0; i < 2; ++i) {
        m_pRanking->SetVisible(true);
        EXPECT_EQ(SentBytes(), request) << i;
        ASSERT_TRUE(Click(m_pRanking, "Image_1:Image_23:Button_4"));
        EXPECT_FALSE(m_pRanking->IsVisible());
    }
    // Nothing has read the sounds before, so this covers both showings and both closings: this
    // close button is silent.
    EXPECT_EQ(TakeSounds(), std::vector<std::string> {});
}

TEST_F(HeavenRoadRankingTest, RowsAreReusedAndTheOnesBeyondTheAnswerHidden)
{
    m_pRanking->SetVisible(true);
    Receive<CS2C_PlayerTiankongtaRanking>(Answer(true, 25));
    // Rows follow the count in the answer, not the 20 asked for.
    ASSERT_EQ(m_pRanking->GetRows().size(), 25u);
    const std::vector<CHeavenRoadRankingItem*> first = m_pRanking->GetRows();
    Receive<CS2C_PlayerTiankongtaRanking>(Answer(true, 20));
    // Compares pointers, so the shorter answer must keep the same 25 row objects in the same
    // order, neither rebuilt nor removed.
    EXPECT_EQ(m_pRanking->GetRows(), first);
    std::vector<bool> expected(25, false);
    std::fill(expected.begin(), expected.begin() + 20, true);
    EXPECT_EQ(Shown(), expected);

    // The position counts from 0; the rest is the entry's.
    CHeavenRoadRankingItem* second = m_pRanking->GetRows()[1];
    EXPECT_EQ(LabelText(second, "Text_7"), "1");
    EXPECT_EQ(second->GetNameLabel()->GetString(), "Climber1");
    EXPECT_EQ(LabelText(second, "Text_5"), "4999");
    EXPECT_EQ(second->GetFloorLabel()->GetString(), "39");
    const auto* list = Find<CScrollView>(m_pRanking, LIST);
    const float rowHeight = second->GetNode()->GetContentSize().height;
    // The scroll height counts the 20 visible rows, not the 25 that exist, and never drops below
    // the view's own height.
    EXPECT_EQ(list->GetInnerContainerSize().height, std::max(20 * rowHeight, list->GetContentSize().height));
    EXPECT_EQ(second->GetNode()->GetParent()->GetContentSize().width, list->GetInnerContainerSize().width);
}

TEST_F(HeavenRoadRankingTest, AFailedAnswerKeepsTheListAndAnEmptyOneHidesEveryRow)
{
    Receive<CS2C_PlayerTiankongtaRanking>(Answer(true, 3));
    Receive<CS2C_PlayerTiankongtaRanking>(Answer(false, 0));
    EXPECT_EQ(TakeNotices(), "Failed\n");
    // The failed answer also carries zero entries, so the flag has to be checked before the count,
    // or the three rows would be hidden.
    EXPECT_EQ(Shown(), std::vector<bool>(3, true));

    Receive<CS2C_PlayerTiankongtaRanking>(Answer(true, 0));
    EXPECT_EQ(Shown(), std::vector<bool>(3, false));
    const auto* list = Find<CScrollView>(m_pRanking, LIST);
    // With no rows the content would be 0 high, so the view's height is the lower bound that
    // applies.
    EXPECT_EQ(list->GetInnerContainerSize().height, list->GetContentSize().height);
}
