/*
 * Puts the ranking board and the arena on one scene and feeds them server answers written field by
 * field. Each answer method writes its entries into a body; ResponseFor puts that behind the type
 * id of the request it answers and hands it to Receive. Tests then read the filled rows back
 * through Shown, Tagged, Medal and TagText. The order and width of the writes are the message
 * format, so they must change together with the code that reads them.
 */
#pragma once
// The ranking board and the arena on one scene, built as the main screen builds them,
// with the main screen recorded and the server's ranking answers as the game server
// lays them out.
#include "CommonFile/CBufFile.h"
#include "engine/CTextLabel.h"
#include "protocol/ArenaMessages.h"
#include "protocol/GenericMessages.h"
#include "protocol/SocialMessages.h"
#include "support/MessageBody.h"
#include "support/PlayerBlock.h"
#include "support/RecordBytes.h"
#include "support/RecordingMainScreen.h"
#include "support/ScreenFixture.h"
#include "ui/social/COfflinePvPPanel.h"
#include "ui/social/CRankingPanel.h"
#include "ui/social/CRankingPanelItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SRankEntry
{
    uint32_t id;
    const char* name;
    unsigned int ranking;
};

inline void WriteRankInfo(CBufFile& out, uint32_t id, const char* name)
{
    // The type is spelt out because a bare 2 is an int, which has another width. Every entry gets
    // the same 30 and 1234, which tests look for in the rows.
    out.Write(id);
    out.Write<unsigned short>(2);
    out.Write(std::string(name));
    out.Write<unsigned short>(30);
    out.Write<unsigned int>(1234);
    out.Write<unsigned short>(0);
}

// Everything the board and the arena show, built as the main screen builds them.
class ArenaScreenFixture : public ScreenFixture
{
protected:
    static constexpr uint32_t SELF = 7;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        AddTexts({
            { "chongbai_ok", "worshipped %s" },
            { "pvp_record_challenge", "%d/%d/%d %d:%d:%d out" },
            { "pvp_record_challenged", "%d/%d/%d %d:%d:%d in" },
            { "pvp_result_win_challenge", "won" },
            { "pvp_result_lose_challenge", "lost" },
            { "pvp_result_win_challenged", "held" },
            { "pvp_result_lose_challenged", "fell" },
            { "The_package_is_full", "bag full" },
            { "Don't_have_enough_Reputations", "no reputation" },
            { "Requset_failure", "failed" },
        });
        m_pMain = std::make_unique<CRecordingMainScreen>(m_Scene.Get());
        m_pBoard = new CRankingPanel(nullptr, m_Scene.Get());
        m_pArena = new COfflinePvPPanel(nullptr, m_Scene.Get());
        ExpectLayoutComplete();
    }

    // An empty arena shop, so the shop tab has a model.
    PlayerBlock StartingPlayer() const override
    {
        CBufFile tail;
        tail.Write<uint16_t>(0); // no arena section
        // This write and the next three are the shop itself: 0xffff, then the last refresh time,
        // the number of refreshes and the count of goods, all zero.
        tail.Write<uint16_t>(0xffff);
        tail.Write<uint64_t>(0);
        tail.Write<uint16_t>(0);
        tail.Write<uint8_t>(0);
        tail.Write<uint16_t>(0); // no store
        tail.Write<uint16_t>(0); // no rewards
        tail.Write<uint16_t>(0); // no activities
        return PlayerBlock().Id(SELF).Name("Hero").Work(1).Level(20).ExtendedTail(Body(tail));
    }

    void ResponseFor(unsigned short request, const CBufFile& body, unsigned char ok = 1)
    {
        Receive<CS2C_ResponseMsg>(
            CMessageBody(10).Put<unsigned short>(4, request).Put<unsigned char>(6, ok).Tail(body));
    }
    // A ranking list: the own place, the count, then each entry's player and what
    // after writes of it.
    template <class After>
    static void WriteRanking(CBufFile& body, uint32_t own, const std::vector<SRankEntry>& entries, After after)
    {
        body.Write(own);
        body.Write(static_cast<uint16_t>(entries.size()));
        for (const SRankEntry& e : entries) {
            WriteRankInfo(body, e.id, e.name);
            // The callback must write into this same body, right behind the player's fields; a
            // field left out would shift the entries that follow.
            after(e);
        }
    }
    void BoardAnswer(uint32_t own, const std::vector<SRankEntry>& entries)
    {
        CBufFile body;
        WriteRanking(body, own, entries, [&body](const SRankEntry& e) { body.Write(e.ranking); });
        ResponseFor(CC2S_GetPlayerRankingList::GetTypeID(), body);
    }
    void OpponentsAnswer(const std::vector<SRankEntry>& entries)
    {
        CBufFile body;
        // Unlike the two rankings, this answer has no own place and a one-byte count, so it cannot
        // go through WriteRanking and holds at most 255 entries.
        body.Write(static_cast<uint8_t>(entries.size()));
        for (const SRankEntry& e : entries) {
            WriteRankInfo(body, e.id, e.name);
            body.Write(e.ranking);
        }
        ResponseFor(CC2S_RefreshPvPPlayer::GetTypeID(), body);
    }
    void ArenaRankingAnswer(uint32_t own, const std::vector<SRankEntry>& entries)
    {
        CBufFile body;
        // The entry's ranking is not sent here. Rows take their place from the list order, so the
        // second entry shows 2.
        WriteRanking(body, own, entries, [&body](const SRankEntry&) {
            for (int i = 0; i < 3; ++i)
                body.Write<uint32_t>(0);
        });
        ResponseFor(CC2S_OfflinePvPRankingList::GetTypeID(), body);
    }
    static std::vector<CRankingPanelItem*> Shown(const TRowPool<CRankingPanelItem>& rows)
    {
        // The pool keeps its rows: after a list of four, a list of two leaves two hidden ones,
        // which must be left out.
        std::vector<CRankingPanelItem*> shown;
        for (CRankingPanelItem* row : rows)
            if (row->IsVisible())
                shown.push_back(row);
        return shown;
    }
    static CWidget* Tagged(CUIFrame* row, int tag)
    {
        return dynamic_cast<CWidget*>(row->GetNode()->GetChildByTag(tag));
    }
    static std::string Medal(CRankingPanelItem* row)
    {
        // Only for ranking rows: an opponent's row has its challenge button under tag 11 instead
        // of a medal.
        const std::vector<std::string> names = ChildNames(Tagged(row, 11));
        return names.empty() ? "" : names.front();
    }
    static std::string TagText(CRankingPanelItem* row, int tag)
    {
        CSceneNode* node = row->GetNode()->GetChildByTag(tag);
        // Tags 2 and 3 hold their label one level down, as the first child.
        if (tag == 2 || tag == 3)
            node = node->GetFirstChild();
        auto* label = dynamic_cast<CTextLabel*>(node);
        return label ? label->GetString() : "";
    }

    // Owned here, and as a member of the derived class destroyed before the base fixture's scene.
    std::unique_ptr<CRecordingMainScreen> m_pMain;
    CRankingPanel* m_pBoard = nullptr;
    COfflinePvPPanel* m_pArena = nullptr;
};
