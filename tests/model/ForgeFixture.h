#pragma once
// A player with a small item catalogue for the forge, pet and drop operations,
// over the sample rule tables (strengthen, append, foster, advance, inherit,
// decompose, holes, artifacts, cloak, pet foster and pet stars).
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "app/CGame.h"
#include "battle/CPlayerCharacter.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/CPropPet.h"
#include "model/ItemFixture.h"
#include "support/PlayerWorld.h"
#include "support/PropRecordBytes.h"

#include <array>
#include <memory>
#include <string>

// Template ids of the catalogue.
enum EForgeItem : unsigned short
{
    FORGE_IRON = 101, // strengthen material
    FORGE_SILK = 102, // append material
    FORGE_ESSENCE = 103, // foster material
    FORGE_WARD = 104, // strengthen protection
    FORGE_THREAD = 106, // cloak material
    FORGE_DRILL = 107, // hole material
    FORGE_KEY = 121,
    FORGE_FRAGMENT = 301,
    FORGE_LONE_TOKEN = 302, // does not stack
    FORGE_RUBY = 20, // gem of attribute 0, value 10
    FORGE_SAPPHIRE = 21, // gem of attribute 1, value 20; composed from 3 rubies and 500 money
    FORGE_EMERALD = 22, // gem of attribute 2, value 30
    FORGE_BIG_RUBY = 23, // gem of attribute 0, value 15
    FORGE_BOOK = 60, // pet advance book of 150 experience
    FORGE_AURA = 70, // aura of 500 on attribute 4
    FORGE_AURA2 = 71, // aura of 300 on attribute 5
    FORGE_BLADE = 30, // weapon, quality 2, level 10, two added values of 5 to 9
    FORGE_GOOD_BLADE = 31, // the same one quality up, three added values
    FORGE_OLD_RELIC = 34, // weapon, quality 4, level 20
    FORGE_RELIC = 35, // the same at quality 5
    FORGE_CHARM = 40, // necklace, quality 5, level 20
    FORGE_FOX = 50,
    FORGE_MONEY_BAG = 991,
    FORGE_SURE_BOX = 801, // relative: always a money bag
    FORGE_IRON_BOX = 802, // absolute: 2 to 4 iron
    FORGE_EMPTY_BOX = 803,
    FORGE_MERIT_BOX = 804, // relative: five merit items
    FORGE_HONOUR_BOX = 805, // relative: seven achievement items
    FORGE_GROUP = 901, // relative: iron 3, silk 7
    FORGE_CHEST = 701 // needs a key, drops one iron
};

// Rolled plus fostered value of attributes 0 to 3.
inline std::array<int, 4> AddedValues(const CPropEquipment& e)
{
    return { e.GetAddAttr(0), e.GetAddAttr(1), e.GetAddAttr(2), e.GetAddAttr(3) };
}

class CForgeFixture : public CItemFixture
{
protected:
    void SetUp() override
    {
        CItemFixture::SetUp();
        SRand::Inst()->m_State = 1;
        m_Player = LoggedInPlayer(ForgeBlock(30));
    }
    void TearDown() override
    {
        m_Player.reset();
        CItemFixture::TearDown();
    }

    void WriteCatalogue() override
    {
        m_Root.Write("config/items/material.txt",
            "id\tname\ticon\tdesc\tstack\tprice\tquality\n"
            "101\tIron\ti\td\t99\t1\t0\n"
            "102\tSilk\ts\td\t99\t1\t0\n"
            "103\tEssence\te\td\t99\t1\t1\n"
            "104\tWard\tw\td\t99\t1\t1\n"
            "106\tThread\tt\td\t99\t1\t1\n"
            "107\tDrill\tr\td\t99\t1\t1\n"
            "121\tKey\tk\td\t99\t1\t1\n"
            "301\tFragment\tf\td\t99\t1\t4\n"
            "302\tToken\tt\td\t1\t1\t0\n");
        m_Root.Write("config/items/pseudoitems.txt",
            "id\tname\ticon\tquality\tdesc\n"
            "991\tMoney Bag\tm\t4\tOne million money.\n"
            "993\tMerit\tm\t3\tMerit.\n"
            "994\tHonour\th\t3\tAchievement.\n");
        m_Root.Write("config/items/gems.txt",
            "id\tname\ticon\tdesc\tstack\tprice\tquality\tattr\tvalue\tmat\tcnt\tmoney\tlevel\ticon1\n"
            "20\tRuby\tr\td\t99\t1\t1\t0\t10\t0\t0\t0\t1\tr1\n"
            "21\tSapphire\ts\td\t99\t1\t1\t1\t20\t20\t3\t500\t2\ts1\n"
            "22\tEmerald\te\td\t99\t1\t1\t2\t30\t0\t0\t0\t1\te1\n"
            "23\tBig Ruby\tb\td\t99\t1\t2\t0\t15\t0\t0\t0\t2\tb1\n");
        m_Root.Write("config/items/petadvancebook.txt",
            "id\tname\ticon\tdesc\tstack\tprice\tquality\texp\tmat\tcnt\tmoney\n"
            "60\tBook\tb\td\t99\t1\t1\t150\t0\t0\t0\n");
        m_Root.Write("config/items/petaura.txt",
            "id\tname\ticon\tdesc\tstack\tprice\tquality\tattr\tpercent\n"
            "70\tAura\ta\td\t99\t1\t1\t4\t500\n"
            "71\tAura Two\ta\td\t99\t1\t1\t5\t300\n");
        m_Root.Write("config/items/weapon.txt",
            "id\tname\ticon\tquality\tlevel\twork\tmain\tmainv\tapp\tappv\tcnt\tmin\tmax\tsuper\textra\n"
            "30\tBlade\tb\t2\t10\t0\t32\t90\t1\t4\t2\t5\t9\t0\t0\n"
            "31\tBlade\tb\t3\t10\t0\t32\t120\t1\t5\t3\t5\t9\t0\t0\n"
            "34\tRelic\tr\t4\t20\t0\t32\t200\t0\t0\t0\t0\t0\t0\t0\n"
            "35\tRelic\tr\t5\t20\t0\t32\t300\t0\t0\t0\t0\t0\t0\t0\n");
        m_Root.Write("config/items/necklace.txt",
            "id\tname\ticon\tquality\tlevel\twork\tmain\tmainv\tapp\tappv\tcnt\tmin\tmax\tsuper\textra\n"
            "40\tCharm\tc\t5\t20\t0\t4\t50\t0\t0\t0\t0\t0\t0\t0\n");
        m_Root.Write("config/items/pet.txt",
            "id\tname\ticon\tdesc\tquality\thead\tportrait\twork\n"
            "50\tFox\tfox\tA fox.\t2\tfox_h\tfox_p\t11\n");
        m_Root.Write("config/items/giftbox.xml",
            "<giftboxes>"
            "<group id=\"801\" name=\"Sure\" stackcount=\"99\" relative=\"1\"><item id=\"991\" "
            "rate=\"1\"/></group>"
            "<group id=\"802\" name=\"Iron\" stackcount=\"99\"><item id=\"101\" rate=\"10000\" min=\"2\" "
            "max=\"4\"/></group>"
            "<group id=\"803\" name=\"Empty\" stackcount=\"99\"><item id=\"101\" rate=\"0\"/></group>"
            "<group id=\"804\" name=\"Merit\" stackcount=\"99\" relative=\"1\">"
            "<item id=\"993\" rate=\"1\" min=\"5\" max=\"5\"/></group>"
            "<group id=\"805\" name=\"Honour\" stackcount=\"99\" relative=\"1\">"
            "<item id=\"994\" rate=\"1\" min=\"7\" max=\"7\"/></group>"
            "</giftboxes>");
        m_Root.Write("config/items/dropgroup.xml",
            "<dropgroups><group id=\"901\" relative=\"1\">"
            "<item id=\"101\" rate=\"3\"/><item id=\"102\" rate=\"7\"/></group></dropgroups>");
        m_Root.Write("config/items/treasurechest.xml",
            "<treasurechests><treasurechest id=\"701\" needkey=\"121\" name=\"Chest\" quality=\"3\" "
            "relative=\"1\">"
            "<item id=\"101\" rate=\"1\"/></treasurechest></treasurechests>");
    }

    // A player of that level with money and 1000 diamonds.
    static PlayerBlock ForgeBlock(unsigned short level, uint32_t money = 1000000)
    {
        return HeroBlock(level).Money(money).Diamonds(1000);
    }

    CProp* Make(unsigned short id, unsigned int count = 1)
    {
        CProp* prop = CPropTemplate::GetTemplateByID(id)->CreateProp();
        prop->SetStackCount(count);
        return prop;
    }
    // Into the player's bags, lines drained.
    void Give(unsigned short id, unsigned int count = 1)
    {
        m_Player->PickUpProp(Make(id, count), false);
        TakeLines();
    }
    // A new piece in the equipment bag, held.
    CReference<CPropEquipment> GiveEquipment(unsigned short id)
    {
        CReference<CPropEquipment> item(static_cast<CPropEquipment*>(Make(id)));
        m_Player->PickUpProp(item, false);
        TakeLines();
        return item;
    }
    // A piece read from its record, in the equipment bag.
    CReference<CPropEquipment> GivePiece(const SPiece& p)
    {
        CReference<CPropEquipment> item = ReadPiece(p);
        m_Player->PickUpProp(item, false);
        TakeLines();
        return item;
    }
    // The same, worn by the player.
    CReference<CPropEquipment> WearPiece(const SPiece& p)
    {
        CReference<CPropEquipment> item = GivePiece(p);
        m_Player->Equip(item, nullptr);
        TakeLines();
        return item;
    }
    // A fox record: star, four fostered values, skills 7, 8, 0, 9 with the given
    // selections, slots (empty text: none) and auras.
    static std::string FoxRecord(uint8_t star, std::array<int32_t, 4> fostered,
        std::array<uint8_t, 4> selected, const std::string& weapon = "", std::array<uint16_t, 4> auras = {})
    {
        CRecordBytes r;
        r.Put<uint16_t>(FORGE_FOX).Put<uint32_t>(1).Put<uint32_t>(0).Put<uint8_t>(star);
        for (int32_t v : fostered)
            r.Put(v);
        const uint16_t skills[4] = { 7, 8, 0, 9 };
        for (int i = 0; i < 4; ++i)
            r.Put(skills[i]).Put(selected[i]);
        if (weapon.empty())
            r.Put<uint16_t>(0);
        else
            r.Append(weapon);
        for (int i = 1; i < 10; ++i)
            r.Put<uint16_t>(0);
        for (uint16_t a : auras)
            r.Put(a);
        return r.Str();
    }
    static CReference<CPropPet> ReadPet(const std::string& bytes)
    {
        CBufReader in(bytes.data(), static_cast<unsigned int>(bytes.size()));
        return CReference<CPropPet>(static_cast<CPropPet*>(CProp::CreatePropFromBuf(in)));
    }
    // The pet read from its record, picked up into the pet bag.
    CReference<CPropPet> GivePet(const std::string& bytes)
    {
        CReference<CPropPet> pet = ReadPet(bytes);
        m_Player->PickUpProp(pet, false);
        TakeLines();
        return pet;
    }
    uint16_t Count(unsigned short id) { return m_Player->GetPropCount(PLAYER_INVENTORY_GOODS, id); }
    int Attr(ECharAttribute a) const { return m_Player->GetCharacter()->GetAttr(a); }

    static std::string TakeLines()
    {
        CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
        return CGame::Inst()->TakeLog(CHANNEL_NOTICE);
    }
    static std::string Notice(const char* key)
    {
        return std::string(CDictionary::Inst().GetValueByKey(key)) + "\n";
    }

    std::unique_ptr<CPlayer> m_Player;
};
