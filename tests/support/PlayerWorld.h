#pragma once
// The game data a player needs, loaded once: the sample rule tables, a small
// dictionary whose texts show every value, and a few item templates. Also a
// recorder of player events and helpers to build players from a data block.
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "CommonFile/CTabFile.h"
#include "CommonFile/CTrigger.h"
#include "app/CGame.h"
#include "battle/CPlayerCharacter.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "engine/CFileUtils.h"
#include "model/CPlayer.h"
#include "model/CPropTemplate.h"
#include "model/CPropTemplateEquipment.h"
#include "model/CPropTemplatePet.h"
#include "model/SPropChangeEvent.h"
#include "support/DataSetOwner.h"
#include "support/PlayerBlock.h"
#include "support/TempDir.h"

#include <memory>
#include <string>
#include <vector>

// Template ids of the test items.
enum ETestItem : unsigned short
{
    ITEM_ORE = 1, // material, stacks of 99, price 2
    ITEM_HERB = 2, // material, stacks of 99, price 3
    ITEM_STONE = 3, // goods that do not stack, price 4
    ITEM_BIG_ORE = 4, // material, stacks of 65535
    ITEM_WEAPON = 10, // blue weapon, level 1, any profession, price 100
    ITEM_HIGH_WEAPON = 11, // level 6
    ITEM_FOREIGN_HELM = 12, // head, profession 2
    ITEM_ARTIFACT_BODY = 13, // body of quality 5
    ITEM_PET = 20,
    ITEM_TOWER_TOKEN = 101, // the sample sky tower's floor reward
    ITEM_GIFT = 502 // the fixed welfare gift
};

// How often the player's data was loaded: what a test adds on top of it is lost with
// each load.
inline unsigned& PlayerDataLoads()
{
    static unsigned s_nLoads = 0;
    return s_nLoads;
}

// Loads the player's data whatever another fixture loaded before (see LoadPlayerData).
inline void ReloadPlayerData()
{
    ++PlayerDataLoads();
    static CTempDir s_Dir;
    static const bool s_Written = [] {
        s_Dir.Write("config/dictionary.txt",
            "id\tkey\ttext\n"
            "1\tbattle_get_money\tMoney+\n"
            "2\tbattle_get_exp\tExp+\n"
            "3\tbattle_get_diamond\tDiamond+\n"
            "4\tbattle_get_ronglianzhi\tSmelt+\n"
            "5\tbattle_get_achievement\tAchievement+\n"
            "6\tbattle_get_military\tMilitary+\n"
            "7\tbattle_get_reputation\tReputation+\n"
            "8\tlevel_up\tLevel %d!\n"
            "9\tbattle_get_prop\tGot:\n"
            "10\tbattle_result\tResult\n"
            "11\tlevel_not_enough\tLevel too low\n"
            "12\tequip_error_work\tWrong profession\n"
            "13\tchallenge_count_full\tNothing to buy\n"
            "14\tnot_enough_buy_count\tNo purchases left\n"
            "15\tgeneral_info_lack_dimond\tNot enough diamonds\n"
            "16\ttiankongta_level_passed\tFloor %d passed\n"
            "100\tattr_str\tA0\n"
            "101\tattr_1\tA1\n"
            "102\tattr_2\tA2\n"
            "103\tattr_3\tA3\n"
            "104\tattr_4\tA4\n"
            "105\tattr_5\tA5\n"
            "106\tattr_6\tA6\n"
            "107\tattr_7\tA7\n"
            "108\tattr_8\tA8\n"
            "109\tattr_9\tA9\n"
            "110\tattr_10\tA10\n"
            "111\tattr_11\tA11\n"
            "112\tattr_12\tA12\n"
            "113\tattr_13\tA13\n"
            "114\tattr_14\tA14\n"
            "115\tattr_15\tA15\n");
        s_Dir.Write("equipment.txt",
            "id\tname\ticon\tquality\tlevel\twork\tmain\tmainv\tapp\tappv\tn\tmin\tmax\tsuper\textra\n"
            "10\tSword\ts\t2\t1\t0\t6\t5\t0\t0\t0\t0\t0\t0\t0\n"
            "11\tHigh Sword\ts\t2\t6\t0\t6\t5\t0\t0\t0\t0\t0\t0\t0\n"
            "12\tHelm\th\t1\t1\t2\t8\t5\t0\t0\t0\t0\t0\t0\t0\n"
            "13\tArmour\tb\t5\t1\t0\t8\t5\t0\t0\t0\t0\t0\t0\t0\n");
        s_Dir.Write("pet.txt",
            "id\tname\ticon\tdesc\tquality\thead\tportrait\twork\n"
            "20\tWolf\tw\tA wolf\t1\th\tp\t1\n");
        return true;
    }();
    (void)s_Written;
    CFileUtils::Inst().SetSearchRoots({ s_Dir.Path(), std::string(QV_SOURCE_DIR) + "/assets/" });
    // The login writes the idle settings; keep them out of the shared folder.
    CFileUtils::Inst().SetWritablePath(s_Dir.Path() + "writable/");
    CDictionary::Inst().Init();
    CFormula::Inst().Init();
    CPropTemplate::ReleaseTemplates();

    auto material = [](unsigned short id, const char* name, unsigned int stack, unsigned int price) {
        auto* t = new CPropTemplate();
        t->SetBase(id, 0, name, "", "", 0, stack, price);
        CPropTemplate::AddTemplate(t);
    };
    material(ITEM_ORE, "Ore", 99, 2);
    material(ITEM_HERB, "Herb", 99, 3);
    material(ITEM_STONE, "Stone", 1, 4);
    material(ITEM_BIG_ORE, "Big Ore", 65535, 1);
    material(ITEM_GIFT, "Gift", 99, 1);
    material(ITEM_TOWER_TOKEN, "Token", 99, 1);
    CTabFile equipment;
    equipment.Load("equipment.txt");
    const unsigned short types[] = { 4, 4, 6, 8 };
    for (unsigned int row = 0; row < equipment.GetRowCount(); ++row) {
        auto* t = new CPropTemplateEquipment();
        t->ReadRow(equipment, row, types[row]);
        t->SetBase(t->GetID(), types[row], t->GetPropName(), "", "", t->GetQuality(), 1, 100);
        CPropTemplate::AddTemplate(t);
    }
    CTabFile pets;
    pets.Load("pet.txt");
    auto* pet = new CPropTemplatePet();
    pet->ReadRow(pets, 0);
    CPropTemplate::AddTemplate(pet);
}

// The player's data, loaded again only when another data set was loaded since.
inline void LoadPlayerData()
{
    static const char s_Owner = 0;
    if (TakeDataSet(&s_Owner))
        ReloadPlayerData();
}

inline CProp* MakeItem(unsigned short id, unsigned int count = 1)
{
    CProp* prop = CPropTemplate::GetTemplateByID(id)->CreateProp();
    prop->SetStackCount(count);
    return prop;
}

// The block of a profession-1 player at the given level who has reached scene 1.
inline PlayerBlock HeroBlock(unsigned short level = 1)
{
    return PlayerBlock().Level(level).MaxScene(1);
}

// A logged-in player read from the block.
inline std::unique_ptr<CPlayer> MakePlayer(const PlayerBlock& block)
{
    LoadPlayerData();
    return LoggedInPlayer(block);
}

inline std::unique_ptr<CPlayer> MakePlayer(unsigned short level = 1)
{
    return MakePlayer(HeroBlock(level));
}

// A logged-in player read from bytes a player wrote (PackData).
inline std::unique_ptr<CPlayer> MakePlayerFromBlock(const CBufFile& written)
{
    LoadPlayerData();
    return LoggedInPlayer(std::string(written.GetBuffer(), written.GetBufLen()));
}

// Writes down every player event as "slot" or "slot:argument".
class CPlayerEventLog
{
public:
    explicit CPlayerEventLog(CPlayer& player)
    {
        for (int slot = 0; slot < PLAYER_EVENT_COUNT; ++slot) {
            m_Triggers.push_back(std::make_unique<CRecorder>(this, slot));
            player.Register(slot, m_Triggers.back().get());
        }
    }

    std::vector<std::string> m_Events;
    std::vector<SPropChangeEvent> m_PropEvents; // the item pointers may be gone afterwards
    std::vector<unsigned short> m_PropIDs;

private:
    class CRecorder : public CTrigger
    {
    public:
        CRecorder(CPlayerEventLog* log, int slot)
            : m_pLog(log)
            , m_nSlot(slot)
        {
        }
        void Run(void* data) override
        {
            std::string text = std::to_string(m_nSlot);
            if (m_nSlot == PLAYER_EVENT_PROP_CHANGED || m_nSlot == PLAYER_EVENT_GEM_TAKEN_OFF) {
                auto* e = static_cast<SPropChangeEvent*>(data);
                m_pLog->m_PropEvents.push_back(*e);
                // Read during the event: the item must be alive while it runs.
                m_pLog->m_PropIDs.push_back(e->m_pProp->GetID());
                text += ":" + std::to_string(e->m_nKind) + "/" + std::to_string(e->m_nSource);
            } else if (m_nSlot >= PLAYER_EVENT_EXP && m_nSlot != PLAYER_EVENT_ATTRS) {
                text += ":" + std::to_string(static_cast<long long>(reinterpret_cast<intptr_t>(data)));
            }
            m_pLog->m_Events.push_back(text);
        }

    private:
        CPlayerEventLog* m_pLog;
        int m_nSlot;
    };

    std::vector<std::unique_ptr<CRecorder>> m_Triggers;
};
