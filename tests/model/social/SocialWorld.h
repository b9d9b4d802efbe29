#pragma once
// Rule tables and an item catalogue shaped for the shop, guild and mail tests. The rule
// tables are process-wide and read once, so this folder is its own test program and
// every test here sees the same tables; the catalogue is reloaded for each test.
#include "CommonFile/SRand.h"
#include "app/CGame.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "engine/CFileUtils.h"
#include "engine/CSettingsStore.h"
#include "model/CPlayer.h"
#include "model/CPropTemplate.h"
#include "protocol/CPackageCopy.h"
#include "support/AssetRoot.h"
#include "support/MessageBody.h"
#include "support/PackageBytes.h"
#include "support/PlayerWorld.h"
#include "support/RandState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Store rows (index: id item kind class half eighty price unit):
//  0: 1  1 goods 100   0  0  2 '1'
//  1: 2  2 goods 10   10 20  3 '2'
//  2: 3  3 goods 0    10 20  4 '1'
//  3: 6  0 equip 100  (step 0, any type, purple)
//  4: 5  2 goods 10   10 20
//  5: 4  1 goods 0    10 20
//  6-13: goods 100 with marks as listed in StoreRows(); 7 offers the weapon 30
//  14-30: nothing; 31: 20 0 equip 100 (step 0, hand, purple); 32-36: nothing
//  37-50: materials, 100 on the even rows, 0 on the odd ones
inline std::vector<std::string> StoreRows()
{
    std::vector<std::string> rows = {
        "id\titem\tname\tkind\tclass\tnote\thalf\teighty\tprice\tunit",
        "1\t1\tStone\t1\t100\t\t0\t0\t2\t1",
        "2\t2\tDust\t1\t10\t\t10\t20\t3\t2",
        "3\t3\tToken\t1\t0\t\t10\t20\t4\t1",
        "6\t0\tPurple Gear\t2\t100\t\t10\t20\t5\t1",
        "5\t2\tDust\t1\t10\t\t10\t20\t3\t2",
        "4\t1\tStone\t1\t0\t\t10\t20\t2\t1",
        "7\t1\tStone\t1\t100\t\t20\t10\t2\t1",
        "8\t30\tBlade\t1\t100\t\t10\t20\t50\t2",
        "9\t1\tStone\t1\t100\t\t10\t0\t2\t1",
        "10\t2\tDust\t1\t100\t\t20\t10\t3\t1",
        "11\t2\tDust\t1\t100\t\t20\t10\t3\t1",
        "12\t3\tToken\t1\t100\t\t10\t20\t4\t1",
        "13\t1\tStone\t1\t100\t\t0\t0\t2\t1",
        "14\t2\tDust\t1\t100\t\t0\t0\t3\t1",
    };
    for (int row = 14; row <= 30; ++row)
        rows.push_back("0\t0\tNone\t0\t0\t\t0\t0\t0\t0");
    rows.push_back("20\t0\tPurple Gloves\t2\t100\t\t0\t0\t5\t1");
    for (int row = 32; row <= 36; ++row)
        rows.push_back("0\t0\tNone\t0\t0\t\t0\t0\t0\t0");
    for (int row = 37; row <= 50; ++row)
        rows.push_back(std::to_string(row) + "\t" + (row % 2 == 0 ? "1" : "2") + "\tMaterial\t3\t"
            + (row % 2 == 0 ? "100" : "0") + "\t\t0\t0\t7\t2");
    return rows;
}

// Guild shop rows 0-12 by class: 100 10 0 100 0 100 0 10 100 0 100 0 100; the items
// cycle through the materials 1, 2, 3.
inline std::vector<std::string> ConsortiaStoreRows()
{
    const char* classes[13]
        = { "100", "10", "0", "100", "0", "100", "0", "10", "100", "0", "100", "0", "100" };
    std::vector<std::string> rows = { "id\titem\tname\tprice\tclass" };
    for (int row = 0; row < 13; ++row)
        rows.push_back(std::to_string(row + 1) + "\t" + std::to_string(row % 3 + 1) + "\tGood\t"
            + std::to_string(10 * (row + 1)) + "\t" + classes[row]);
    return rows;
}

inline std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class CSocialWorld : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        static bool s_Loaded = false;
        if (s_Loaded)
            return;
        // Files here come first; the profession and level tables a player needs come
        // from the sample set.
        static CTempDir s_Dir;
        CTempDir& root = s_Dir;
        root.Write("config/dictionary.txt",
            "id\tkey\ttext\n"
            "1\tRequset_failure\tRequest failed\n"
            "2\tCreateConsortia_yiyou\tAlready in a guild\n"
            "3\tCreateConsortia_failure\tGuild not created\n"
            "4\tConsortia_Sign_failure\tSign-in failed\n"
            "5\tYou_have_signed_in\tSigned in already\n"
            "6\tSet_up_the_success\tSet\n"
            "7\tAdd_successfully\tAdded\n"
            "8\tDelete_successfully\tDeleted\n"
            "9\tgr\tPrivate\n"
            "10\tgh\tGuild\n"
            "11\tsj\tWorld\n"
            "12\tActivity_has_ended\tEnded\n"
            "13\tPurchase_number_or_Diamond_not\tLimit reached\n"
            "14\tResearch_finish\tResearch done\n"
            "15\tHave_speeduped\tSped up already\n"
            "16\tbattle_get_money\tMoney+\n"
            "17\tbattle_get_diamond\tDiamond+\n"
            "18\tbattle_get_prop\tGot:\n"
            "19\tbattle_get_reputation\tReputation+\n");
        root.Write("config/Store.txt", JoinLines(StoreRows()));
        root.Write("config/ConsortiaStore.txt", JoinLines(ConsortiaStoreRows()));
        root.Write("config/gonghuiboss.txt",
            "guildlevel\tbosslevel\tname\tpicture\tv1\thp\tshown\tv4\tv5\tv6\n"
            "1\t15\tGuardian\tg.png\t0\t100000\t1000\t0\t0\t0\n"
            "3\t25\tGuardian\tg.png\t0\t300000\t3000\t0\t0\t0\n");
        auto saved = CFileUtils::Inst().GetSearchRoots();
        CFileUtils::Inst().SetSearchRoots({ s_Dir.Path(), std::string(QV_SOURCE_DIR) + "/assets/" });
        CDictionary::Inst().Init();
        CFormula::Inst().Init();
        CFileUtils::Inst().SetSearchRoots(saved);
        s_Loaded = true;
    }

protected:
    void SetUp() override
    {
        m_SavedRand = SRand::Inst()->m_State;
        const char* header
            = "id\tname\ticon\tquality\tlevel\twork\tmain\tmainv\tapp\tappv\tcnt\tmin\tmax\tsuper\textra\n";
        m_Root.Write("config/items/material.txt",
            "id\tname\ticon\tdesc\tstack\tprice\tquality\n"
            "1\tStone\tstone\tA stone.\t99\t10\t1\n"
            "2\tDust\tdust\tSome dust.\t99\t5\t0\n"
            "3\tToken\ttoken\tOne of a kind.\t1\t7\t2\n");
        // 30 draws four numbers when made (no added values); 31 seven (three added).
        m_Root.Write("config/items/weapon.txt",
            std::string(header) + "30\tBlade\tb\t2\t10\t3\t32\t90\t0\t0\t0\t0\t0\t0\t0\n"
                + "31\tBlade\tb\t3\t10\t3\t32\t120\t1\t5\t3\t5\t9\t0\t0\n"
                + "35\tRelic Blade\tb\t5\t30\t0\t32\t300\t0\t0\t0\t0\t0\t0\t0\n");
        m_Root.Write("config/items/necklace.txt",
            std::string(header) + "41\tRelic Charm\tc\t5\t30\t0\t4\t50\t0\t0\t0\t0\t0\t0\t0\n");
        m_Root.Write("config/items/hand.txt",
            std::string(header) + "60\tGloves\tg\t3\t10\t0\t4\t50\t0\t0\t0\t0\t0\t0\t0\n");
        CPropTemplate::InitTemplates();
    }
    // A logged-in player of level 10 with no channel lines pending.
    std::unique_ptr<CPlayer> MakeSocialPlayer() { return LoggedInPlayer(HeroBlock(10)); }
    // The notice lines written since the last call.
    static std::string Notices() { return CGame::Inst()->TakeLog(CHANNEL_NOTICE); }

    void TearDown() override
    {
        CPropTemplate::ReleaseTemplates();
        SRand::Inst()->m_State = m_SavedRand;
    }

    CAssetRoot m_Root;
    uint32_t m_SavedRand = 0;
};

// Points the settings store at a fresh writable folder for one test, and back.
class CSettingsScope
{
public:
    CSettingsScope()
        : m_Saved(CFileUtils::Inst().GetWritablePath())
    {
        CFileUtils::Inst().SetWritablePath(m_Dir.Path());
        CSettingsStore::Inst().Reset();
    }
    ~CSettingsScope()
    {
        CSettingsStore::Inst().Reset();
        CFileUtils::Inst().SetWritablePath(m_Saved);
    }
    CSettingsScope(const CSettingsScope&) = delete;
    CSettingsScope& operator=(const CSettingsScope&) = delete;
    std::string Path() const { return m_Dir.Path(); }

private:
    CTempDir m_Dir;
    std::string m_Saved;
};

// A relation list: u16 count and the summaries of players "P" + id.
inline CBufFile RelationList(std::initializer_list<unsigned int> ids)
{
    CBufFile buf;
    buf.Write(static_cast<unsigned short>(ids.size()));
    for (unsigned int id : ids) {
        buf.Write(id);
        buf.Write<unsigned short>(3);
        buf.Write("P" + std::to_string(id));
        buf.Write<unsigned short>(45);
        buf.Write<unsigned int>(1000);
        buf.Write<unsigned short>(2);
    }
    return buf;
}

inline std::vector<unsigned int> Ids(const std::vector<SPlayerInfoData>& list)
{
    std::vector<unsigned int> ids;
    for (const SPlayerInfoData& p : list)
        ids.push_back(p.m_nPlayerID);
    return ids;
}
