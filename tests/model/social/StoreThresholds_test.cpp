// The random store's draws n = Rand() % 100 + 1 on the edges of their bands: the
// offer class (10 for n up to 10) and the sale mark (10 up to 10, 20 up to 30).
#include "model/CStore.h"

#include "HeapBytes.h"
#include "SocialWorld.h"

#include <gtest/gtest.h>

namespace {

class StoreThresholdsTest : public CSocialWorld
{
};

TEST_F(StoreThresholdsTest, TheOfferClassBandEndsAtTen)
{
    // Row 1 has class 10, row 2 class 0. From state 83 the draw is n = 10, from 22 n = 11.
    struct SCase
    {
        uint32_t state;
        int n;
        bool classTen;
    };
    for (const SCase& c : { SCase { 83, 10, true }, SCase { 22, 11, false } }) {
        SRand::Inst()->m_State = c.state;
        EXPECT_EQ(CStore::FindWuping(1), c.classTen) << "n = " << c.n;
        SRand::Inst()->m_State = c.state;
        EXPECT_EQ(CStore::FindWuping(2), !c.classTen) << "n = " << c.n;
    }
}

TEST_F(StoreThresholdsTest, TheSaleMarkBandsEndAtTenAndThirty)
{
    // Each state draws n > 10 for row 1 (class 10: not offered), n > 10 for row 2
    // (class 0: offered), n > 10 for row 4 (not offered) and n <= 10 for row 5 (class 0:
    // not offered), so the goods are rows 0, 2 and 6 to 13; the fifth draw is the sale
    // mark of row 2, whose half-price mark is 10 and 0.8-price mark 20.
    struct SCase
    {
        uint32_t state;
        int n;
        float factor;
    };
    const SCase cases[] = {
        { 1146, 10, 0.5f },
        { 562, 11, 0.8f },
        { 24, 30, 0.8f },
        { 76, 31, 1.0f },
    };
    for (const SCase& c : cases) {
        SRand::Inst()->m_State = c.state;
        CHeapBytes bytes(CBufFile {});
        CBufReader in = bytes.Reader();
        CReference<CStore> store(new CStore(in));
        store->RefreshWuping();
        ASSERT_EQ(store->GetGoodsRows(), (std::vector<int> { 0, 2, 6, 7, 8, 9, 10, 11, 12, 13 })) << c.n;
        ASSERT_GE(store->GetGoodsOffers().size(), 2u) << c.n;
        EXPECT_EQ(store->GetGoodsOffers()[1].m_nTemplateID, 3u) << c.n;
        EXPECT_FLOAT_EQ(store->GetGoodsOffers()[1].m_fSaleFactor, c.factor) << "n = " << c.n;
    }
}

} // namespace
