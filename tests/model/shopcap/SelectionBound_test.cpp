// Shop tables that can never fill a page: the selections stop after a bounded number of
// passes and keep the shorter list. The rule tables are process-wide, so these tables
// get their own test program.
#include "CommonFile/CBufReader.h"
#include "CommonFile/CReference.h"
#include "CommonFile/SRand.h"
#include "data/CFormula.h"
#include "engine/CFileUtils.h"
#include "model/CConsortia.h"
#include "model/CPropTemplate.h"
#include "model/CStore.h"
#include "support/AssetRoot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SelectionBoundTest : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        static bool s_Loaded = false;
        if (s_Loaded)
            return;
        static CTempDir s_Dir;
        // Goods rows 0-2 of class 0 (one draw each); the only equipment row is the last.
        std::string store = "id\titem\tname\tkind\tclass\tnote\thalf\teighty\tprice\tunit\n";
        for (int row = 0; row <= 36; ++row) {
            if (row < 3)
                store += "1\t1\tStone\t1\t0\t\t0\t0\t2\t1\n";
            else if (row == 36)
                store += "6\t0\tGear\t2\t100\t\t0\t0\t5\t1\n";
            else
                store += "0\t0\tNone\t0\t0\t\t0\t0\t0\t0\n";
        }
        s_Dir.Write("config/Store.txt", store);
        s_Dir.Write("config/ConsortiaStore.txt",
            "id\titem\tname\tprice\tclass\n1\t1\tStone\t10\t100\n2\t1\tStone\t10\t100\n3\t1\tStone\t10\t100"
            "\n");
        auto saved = CFileUtils::Inst().GetSearchRoots();
        CFileUtils::Inst().SetSearchRoots({ s_Dir.Path() });
        CFormula::Inst().Init();
        CFileUtils::Inst().SetSearchRoots(saved);
        s_Loaded = true;
    }

protected:
    void SetUp() override
    {
        m_Root.Write("config/items/material.txt",
            "id\tname\ticon\tdesc\tstack\tprice\tquality\n1\tStone\tstone\tA stone.\t99\t10\t1\n");
        CPropTemplate::InitTemplates();
    }
    void TearDown() override { CPropTemplate::ReleaseTemplates(); }

    CAssetRoot m_Root;
};

uint32_t StateAfter(uint32_t s, int n)
{
    SRand r;
    r.m_State = s;
    for (int i = 0; i < n; ++i)
        r.Rand();
    return r.m_State;
}

TEST_F(SelectionBoundTest, GoodsSelectionGivesUpAfterItsPasses)
{
    CBufReader none(nullptr, 0);
    CReference<CStore> store(new CStore(none));
    SRand::Inst()->m_State = 1;
    store->RefreshWuping();
    EXPECT_LE(store->GetGoodsRows().size(), 3u);
    EXPECT_EQ(store->GetGoodsOffers().size(), store->GetGoodsRows().size());
    // Three draws a pass, and nothing else draws.
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(1, 3 * CStore::MAX_SELECTION_PASSES));
}

TEST_F(SelectionBoundTest, EquipmentRefillEndsWhenTheListEndsAtTheLastRow)
{
    CBufReader none(nullptr, 0);
    CReference<CStore> store(new CStore(none));
    SRand::Inst()->m_State = 1;
    store->RefreshZhuangBei(10);
    EXPECT_EQ(store->GetEquipmentRows(), (std::vector<int> { 36 }));
    EXPECT_TRUE(store->GetEquipmentOffers().empty()); // id 6 finds no purple of level 10
}

TEST_F(SelectionBoundTest, GuildShopKeepsTheRowsItCanList)
{
    CReference<CConsortia> guild(new CConsortia(1, 2));
    SRand::Inst()->m_State = 1;
    guild->RefreshWuping();
    EXPECT_EQ(guild->GetShopRows(), (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ(guild->GetShopOffers().size(), 3u);
    EXPECT_EQ(SRand::Inst()->m_State, 1u);
}

} // namespace
