#pragma once
// A small item catalogue written into a temp asset folder and loaded as the game
// loads its own, plus the sample rule tables for the lookups items make (strengthen
// factors, equipment conditions). Every test gets a fresh catalogue.
#include "CommonFile/SRand.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "engine/CFileUtils.h"
#include "model/CPropTemplate.h"
#include "support/AssetRoot.h"
#include "support/DataSetOwner.h"
#include "support/RandState.h"

#include <gtest/gtest.h>

#include <string>

class CItemFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process-wide rule tables from the sample set, again whenever another data
        // set was loaded since.
        static const char s_Owner = 0;
        if (TakeDataSet(&s_Owner)) {
            const auto saved = CFileUtils::Inst().GetSearchRoots();
            CFileUtils::Inst().SetSearchRoots({ std::string(QV_SOURCE_DIR) + "/assets/" });
            CDictionary::Inst().Init();
            CFormula::Inst().Init();
            CFileUtils::Inst().SetSearchRoots(saved);
        }
        m_SavedRand = SRand::Inst()->m_State;
        WriteCatalogue();
        CPropTemplate::InitTemplates();
    }
    void TearDown() override
    {
        CPropTemplate::ReleaseTemplates();
        SRand::Inst()->m_State = m_SavedRand;
    }

    // Materials 1 and 2 stack, 3 does not; gems 20-23 (23 repeats the holes);
    // weapons 30-34 and necklace 40; pet 50.
    virtual void WriteCatalogue()
    {
        m_Root.Write("config/items/material.txt",
            "id\tname\ticon\tdesc\tstack\tprice\tquality\n"
            "1\tStone\tstone\tA stone.\t99\t10\t1\n"
            "2\tDust\tdust\tSome dust.\t99\t5\t0\n"
            "3\tToken\ttoken\tOne of a kind.\t1\t7\t2\n");
        m_Root.Write("config/items/gems.txt",
            "id\tname\ticon\tdesc\tstack\tprice\tquality\tattr\tvalue\tmat\tcnt\tmoney\tlevel\ticon1\n"
            "20\tRuby\tr\td\t99\t1\t1\t0\t10\t0\t0\t0\t1\tr1\n"
            "21\tSapphire\ts\td\t99\t1\t1\t1\t20\t20\t3\t500\t2\ts1\n"
            "22\tEmerald\te\td\t99\t1\t1\t2\t30\t0\t0\t0\t1\te1\n"
            "23\tPrism\tp\td\t99\t1\t4\t35\t5\t0\t0\t0\t3\tp1\n");
        m_Root.Write("config/items/weapon.txt",
            "id\tname\ticon\tquality\tlevel\twork\tmain\tmainv\tapp\tappv\tcnt\tmin\tmax\tsuper\textra\n"
            "30\tBlade\tb\t2\t10\t3\t32\t90\t1\t4\t2\t5\t9\t0\t0\n"
            "31\tBlade\tb\t3\t10\t3\t32\t120\t1\t5\t3\t5\t9\t0\t0\n"
            "32\tOther Blade\tb\t2\t10\t2\t32\t90\t0\t0\t0\t0\t0\t0\t0\n"
            "33\tPlain Blade\tb\t1\t10\t3\t32\t60\t0\t0\t0\t0\t0\t0\t0\n"
            "34\tArtifact\ta\t5\t20\t0\t32\t300\t0\t0\t0\t0\t0\t0\t0\n");
        m_Root.Write("config/items/necklace.txt",
            "id\tname\ticon\tquality\tlevel\twork\tmain\tmainv\tapp\tappv\tcnt\tmin\tmax\tsuper\textra\n"
            "40\tCharm\tc\t5\t20\t0\t4\t50\t0\t0\t0\t0\t0\t0\t0\n");
        m_Root.Write("config/items/pet.txt",
            "id\tname\ticon\tdesc\tquality\thead\tportrait\twork\n"
            "50\tFox\tfox\tA fox.\t2\tfox_h\tfox_p\t11\n");
    }

    CAssetRoot m_Root;
    uint32_t m_SavedRand = 0;
};
