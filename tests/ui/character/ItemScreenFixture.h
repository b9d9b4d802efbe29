#pragma once
// The item screens on a running scene, with the shipped sample data (dictionary, rule
// tables, item templates) loaded once, and a signed-in main player of profession 2 at
// level 20 on a connection whose sends are recorded. Items are given to the player as
// the server's records would make them.
#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "CommonFile/CPackageConn.h"
#include "app/CGame.h"
#include "app/uikit/CRichTextFormatter.h"
#include "app/uikit/FindChild.h"
#include "engine/CFileUtils.h"
#include "engine/CRichText.h"
#include "engine/CSoundPlayer.h"
#include "engine/CTouchInput.h"
#include "engine/SceneFixture.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/CPropTemplate.h"
#include "model/SPlayerPackData.h"
#include "protocol/FixedText.h"
#include "support/FakeConnection.h"
#include "support/MessageBody.h"
#include "support/TempDir.h"
#include "ui/character/CEquipmentChangePanel.h"
#include "ui/character/CEquipmentInfoItem.h"

#include <cstring>
#include <string>
#include <vector>

inline void LoadItemScreenData()
{
    static const bool s_Loaded = [] {
        static CTempDir s_Dir;
        CFileUtils::Inst().SetSearchRoots({ std::string(QV_SOURCE_DIR) + "/assets/" });
        CFileUtils::Inst().SetWritablePath(s_Dir.Path());
        CGame::Inst()->InitGlobal();
        return true;
    }();
    (void)s_Loaded;
}

// One equipment record as the server writes it: template, levels, added values
// (rolled, fostered) and the five holes' gems (a hole with a gem is open).
struct SEquipmentRecord
{
    uint16_t ID = 0;
    uint8_t Strengthen = 0;
    uint8_t Append = 0;
    uint8_t ArtifactLV1 = 0;
    uint8_t ArtifactLV2 = 0;
    uint8_t Special = 0;
    int32_t Rolled[4] = {};
    int32_t Fostered[4] = {};
    uint16_t Gems[5] = {};

    std::string Bytes() const
    {
        CBufFile out;
        out.Write<uint16_t>(ID);
        out.Write<uint32_t>(1);
        for (uint8_t v : { Strengthen, Append, ArtifactLV1, ArtifactLV2, uint8_t(0), uint8_t(0), Special })
            out.Write(v);
        for (int32_t v : Rolled)
            out.Write(v);
        for (int32_t v : Fostered)
            out.Write(v);
        for (uint16_t gem : Gems) {
            out.Write<uint8_t>(gem != 0 ? 1 : 0);
            out.Write(gem);
        }
        return Body(out);
    }
};

// A piece with nothing done to it but its artifact levels.
inline SEquipmentRecord Piece(uint16_t id, uint8_t lv1 = 0, uint8_t lv2 = 0)
{
    SEquipmentRecord r;
    r.ID = id;
    r.ArtifactLV1 = lv1;
    r.ArtifactLV2 = lv2;
    return r;
}

class ItemScreenTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        LoadItemScreenData();
        m_Conn.Accept(&m_Transport);
        SPlayerPackData d;
        std::memset(&d, 0, sizeof(d));
        d.m_nPlayerID = 4242;
        d.m_nWorkID = 2;
        SetFixedText(d.m_szName, "Hero");
        d.m_nLevel = 20;
        d.m_nMoney = 100000;
        for (auto& page : d.m_nSkillPages)
            for (auto& slot : page)
                slot = 0xffff;
        CBufFile block;
        block.Write(d);
        m_pPlayer = CPlayer::CreateMainPlayer(&m_Conn);
        CBufReader reader(block.GetBuffer(), block.GetBufLen());
        ASSERT_TRUE(m_pPlayer->InitFromData(reader, PLAYER_BATTLE_TYPE_PLAYING));
        m_pPlayer->OnLoginOK();
        TakeLines();
        Sent();
        CSoundPlayer::Inst().Reset();
    }

    void TearDown() override
    {
        m_Conn.Close();
        CPlayer::DestroyMainPlayer();
        TakeLines();
        CSoundPlayer::Inst().Reset();
        SceneFixture::TearDown();
    }

    // A piece made from its record; not in any bag yet (count 0).
    static CPropEquipment* MakeEquipment(const SEquipmentRecord& record)
    {
        const std::string bytes = record.Bytes();
        CBufReader in(bytes.data(), static_cast<unsigned short>(bytes.size()));
        return dynamic_cast<CPropEquipment*>(CProp::CreatePropFromBuf(in));
    }

    // A piece put into the equipment bag; the bag holds it.
    CPropEquipment* GiveEquipment(const SEquipmentRecord& record)
    {
        CPropEquipment* item = MakeEquipment(record);
        EXPECT_TRUE(m_pPlayer->PickUpProp(item, false));
        TakeLines();
        return item;
    }

    // count of the goods item, stacked into the goods bag; the bag's item.
    CProp* GiveGoods(unsigned short id, unsigned int count)
    {
        CReference<CProp> item(CPropTemplate::GetTemplateByID(id)->CreateProp());
        item->SetStackCount(count);
        m_pPlayer->PickUpProp(item, false);
        TakeLines();
        CInventory* goods = m_pPlayer->GetInventory(PLAYER_INVENTORY_GOODS);
        for (unsigned short i = 0; i < goods->GetSize(); ++i)
            if (CProp* held = goods->GetProp(i); held && held->GetID() == id)
                return held;
        return nullptr;
    }

    // Every byte the player queued since the last call.
    std::string Sent()
    {
        m_Transport.Writes.clear();
        m_Conn.FlushSendBuf();
        std::string all;
        for (const std::string& w : m_Transport.Writes)
            all += w;
        return all;
    }

    // The wire bytes of a request record.
    template <class T> static std::string Bytes(const T& record)
    {
        return std::string(reinterpret_cast<const char*>(&record), sizeof(T));
    }

    static std::string Notices() { return CGame::Inst()->TakeLog(CHANNEL_NOTICE); }
    static void TakeLines()
    {
        CGame::Inst()->TakeLog(CHANNEL_NOTICE);
        CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    }
    static void Wheel(unsigned ms) { CGame::Inst()->Update(ms); }

    // The sounds played since the last reset, by file.
    static std::vector<std::string> Sounds()
    {
        std::vector<std::string> files;
        for (const auto& call : CSoundPlayer::Inst().GetEffects())
            files.push_back(call.path);
        return files;
    }

    static bool Click(CWidget* widget) { return widget && CTouchInput::Inst().Click(widget); }

    // What a rich text shows: its texts, a line break as '\n'.
    static std::string Shown(const CRichTextFormatter* formatter)
    {
        std::string text;
        const CRichText* rich = formatter ? formatter->GetRichText() : nullptr;
        for (size_t i = 0; rich && i < rich->GetElementCount(); ++i)
            text += rich->GetElement(i)->GetKind() == ERichElementKind::LineBreak
                ? std::string("\n")
                : rich->GetElement(i)->GetText();
        return text;
    }

    CPackageConn m_Conn { 1 };
    CFakeConnection m_Transport;
    CPlayer* m_pPlayer = nullptr;
};

// The equipment picker on the same scene.
class PickerTest : public ItemScreenTest
{
protected:
    void SetUp() override
    {
        ItemScreenTest::SetUp();
        m_pPicker = new CEquipmentChangePanel(nullptr, m_Scene.Get());
    }

    // A widget of a candidate row, by its path in the row.
    CWidget* RowWidget(size_t row, const char* path) const
    {
        return FindChild<CWidget>(m_pPicker->GetRows().at(row)->GetNode(), path);
    }

    CEquipmentChangePanel* m_pPicker = nullptr;
};
