#pragma once
// The battle page with its chat bar and the chat target chooser beside it, for Ann
// (id 5, profession 2, level 30, guild 4660), with the chat's texts and the expression
// icons loaded.
#include "uikit/CRichTextFormatter.h"
#include "uikit/CRichTextLog.h"
#include "engine/CButton.h"
#include "engine/CRichElement.h"
#include "engine/CRichText.h"
#include "protocol/ChatMessages.h"
#include "protocol/SPlayerInfoData.h"
#include "engine/CTextField.h"
#include "support/MessageBody.h"
#include "ui/battle/BattlePageFixture.h"
#include "ui/battle/InformationBox.h"

#include <string>
#include <utility>
#include <vector>

// The chat page's text field.
inline const char* const CHAT_INPUT = "Panel_1:Image_3:Image_5:Image_4:Panel_1:TextField_1";

class ChatTest : public BattlePageTest
{
protected:
    static constexpr uint32_t ANN = 5;
    static constexpr uint32_t GUILD = 4660;

    void SetUp() override
    {
        BattlePageTest::SetUp();
        CRichTextFormatter::Init(nullptr);
        AddTexts({
            { "gr", "[Private]" },
            { "gh", "[Guild]" },
            { "sj", "[World]" },
            { "world_chat", "To everyone" },
            { "consortia_chat", "To the guild" },
            { "input_emputy", "Type something" },
            { "no_consortia", "No guild" },
            { "chat_text_too_long", "Too long" },
            { "Requset_failure", "Failed" },
        });
        m_pBox = new InformationBox(nullptr, m_Scene.Get());
        TakeSounds();
    }

    PlayerBlock StartingPlayer() const override
    {
        PlayerBlock block;
        block.Id(ANN).Name("Ann").Work(2).Level(30).Diamonds(100);
        block.Record().m_nConsortiaID = GUILD;
        return block;
    }

    // A chat message from the server, through the real handler.
    static void ReceiveChat(uint32_t id, unsigned char channel, const std::string& name,
        const std::string& text, unsigned short work = 2, unsigned short level = 9)
    {
        CBufFile tail;
        tail.Write(name + text);
        Receive<CS2C_SendTextMsg>(CMessageBody(16)
                                      .Put<unsigned int>(4, id)
                                      .Put<unsigned char>(9, channel)
                                      .Put<unsigned char>(10, static_cast<unsigned char>(name.size()))
                                      .Put<unsigned short>(12, work)
                                      .Put<unsigned short>(14, level)
                                      .Tail(tail));
    }

    // The friend list answer for the chooser.
    static void ReceiveFriends(const std::vector<SPlayerInfoData>& friends)
    {
        CBufFile tail;
        tail.Write(static_cast<uint16_t>(friends.size()));
        for (const SPlayerInfoData& f : friends)
            f.Write(tail);
        Receive<CS2C_GetRelationPlayers>(CMessageBody(12)
                                             .Put<unsigned char>(4, 1)
                                             .Put<unsigned char>(5, 1)
                                             .Put<unsigned int>(8, 2)
                                             .Tail(tail));
    }

    static SPlayerInfoData Entry(uint32_t id, const char* name, unsigned short work = 1)
    {
        SPlayerInfoData entry;
        entry.m_nPlayerID = id;
        entry.m_nWorkID = work;
        entry.m_strName = name;
        entry.m_nLevel = 7;
        return entry;
    }

    // What a chat line shows, one entry per element: its text, "[name]" for a name
    // button, "<icon>" for an expression, "<br>" for a line break.
    static std::vector<std::string> Shown(const CRichTextFormatter* line)
    {
        std::vector<std::string> shown;
        const CRichText* rich = line->GetRichText();
        for (size_t i = 0; i < rich->GetElementCount(); ++i) {
            const CRichElement* e = rich->GetElement(i);
            if (e->GetKind() == ERichElementKind::LineBreak)
                shown.push_back("<br>");
            else if (auto* button = dynamic_cast<const CButton*>(e->GetNode()))
                shown.push_back("[" + button->GetTitleText() + "]");
            else if (e->GetKind() == ERichElementKind::Custom)
                shown.push_back("<icon>");
            else
                shown.push_back(e->GetText());
        }
        return shown;
    }

    const CRichTextLog& Log(int viewIndex) const { return *m_pPage->GetChatLog(viewIndex); }
    CTextField* Input() const { return Find<CTextField>(m_pPage, CHAT_INPUT); }

    // The (channel, target) of each chat line requested since the last take.
    using Channels = std::vector<std::pair<int, int>>;
    Channels SentChannels()
    {
        Channels sent;
        for (const CC2S_SendTextMsg& msg : Sent<CC2S_SendTextMsg>())
            sent.emplace_back(msg.m_nChannel, msg.m_nTarget);
        return sent;
    }
    // Where the next line goes: one line through the page's send, as its button sends
    // it (a collapsed bar's button cannot be tapped), taken from the request.
    Channels SendOneLine()
    {
        SentBytes();
        Input()->SetString("x");
        m_pPage->Send(nullptr);
        return SentChannels();
    }

    InformationBox* m_pBox = nullptr;
};
