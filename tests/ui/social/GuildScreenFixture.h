#pragma once
// The guild list and the guild home on one scene, with the main screen recorded and
// the server's guild answers as the game server lays them out.
#include "CommonFile/CBufFile.h"
#include "model/social/GuildBlock.h"
#include "protocol/GenericMessages.h"
#include "support/MessageBody.h"
#include "support/RecordBytes.h"
#include "support/RecordingMainScreen.h"
#include "support/ScreenFixture.h"
#include "ui/social/CConsortiaList.h"
#include "ui/social/CConsortiaPage.h"

#include <memory>
#include <string>
#include <vector>

struct SGuildEntry
{
    unsigned int id;
    const char* name;
    unsigned char level;
    unsigned char population;
    unsigned int minimum;
};

class GuildScreenFixture : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        AddTexts({
            { "Requset_failure", "failed" },
            { "guild_find_join_reject", "cannot join" },
            { "consortia_playerzhanliNo", "too weak" },
            { "You_have_signed_in", "signed already" },
            { "Consortia_Sign_failure", "sign failed" },
        });
        m_pMain = std::make_unique<CRecordingMainScreen>(m_Scene.Get());
        m_pHome = new CConsortiaPage(nullptr, m_Scene.Get());
        m_pList = new CConsortiaList(nullptr, m_Scene.Get());
        ExpectLayoutComplete();
    }
    void TearDown() override
    {
        ScreenFixture::TearDown();
        m_pMain.reset();
    }

    // The answer to the guild list request (76) or the guild ranking request (77): a
    // 16-bit count, then the entries; each guild's second text is its name and " motto".
    void ListAnswer(const std::vector<SGuildEntry>& entries, unsigned short request = 76)
    {
        CBufFile tail;
        tail.Write(static_cast<unsigned short>(entries.size()));
        for (const SGuildEntry& e : entries) {
            tail.Write(e.id);
            tail.Write(std::string(e.name));
            tail.Write<unsigned int>(0);
            tail.Write<unsigned int>(0);
            tail.Write(std::string(e.name) + " motto");
            tail.Write(e.level);
            tail.Write(e.population);
            tail.Write(e.minimum);
        }
        Answer(request, 1, 0, tail);
    }
    // A generic answer to request type request, with a tail.
    void Answer(unsigned short request, unsigned char ok, unsigned short text, const CBufFile& tail = CBufFile())
    {
        Receive<CS2C_ResponseMsg>(CMessageBody(10)
                                      .Put<unsigned short>(4, request)
                                      .Put<unsigned char>(6, ok)
                                      .Put<unsigned short>(8, text)
                                      .Tail(tail));
    }
    // The guild by id (guild 900 "Wolves", level 3, 2 members, experience 1234).
    void GuildAnswer() { Answer(75, 1, 0, GuildBlock(nullptr)); }

    std::unique_ptr<CRecordingMainScreen> m_pMain;
    CConsortiaPage* m_pHome = nullptr;
    CConsortiaList* m_pList = nullptr;
};
