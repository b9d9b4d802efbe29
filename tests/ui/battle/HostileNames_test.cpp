// Names and texts from outside (an enemy's or another player's name, the server's
// notice) reach rich-text labels in several places; a hostile one must show as the
// characters it is, never as colours, line breaks or name buttons. Each place is
// driven through the real handler, and its label is read element by element.
#include "ui/battle/BattlePageWidgets.h"
#include "ui/battle/BattlePageFixture.h"

#include "uikit/CRichTextFormatter.h"
#include "engine/CButton.h"
#include "engine/CRichElement.h"
#include "engine/CRichText.h"
#include "engine/CTextLabel.h"
#include "protocol/GenericMessages.h"
#include "protocol/SceneBattleMessages.h"
#include "support/MessageBody.h"
#include "ui/battle/CBattleRecord.h"
#include "ui/home/CHomePage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// A colour, a line break and a name button; an icon, a countdown, a size and a style push.
const std::string HOSTILE = "#cFFFF0000M#r#nX&";
const std::string ICONS = "#7#t30#s99#[B";

class HostileNamesTest : public BattlePageTest
{
protected:
    void SetUp() override
    {
        BattlePageTest::SetUp();
        CRichTextFormatter::Init(nullptr);
        AddTexts({
            { "battle_find_enemy", "Enemies found" },
            { "battle_enemy", "Enemy: " },
            { "battle_waitting_nextbattle", "Next: " },
        });
    }

    // What a rich-text label shows: the texts of its elements, "<br>" for a line
    // break, "[title]" for a button, "<icon>" for any other node, and "{colour}" before
    // an element whose colour is not the first element's.
    static std::string Shown(const CRichTextFormatter* formatter)
    {
        std::ostringstream shown;
        const CRichText* rich = formatter->GetRichText();
        for (size_t i = 0; i < rich->GetElementCount(); ++i) {
            const CRichElement* e = rich->GetElement(i);
            if (e->GetColor() != rich->GetElement(0)->GetColor())
                shown << "{colour}";
            if (e->GetKind() == ERichElementKind::LineBreak)
                shown << "<br>";
            else if (auto* button = dynamic_cast<const CButton*>(e->GetNode()))
                shown << "[" << button->GetTitleText() << "]";
            else if (e->GetKind() == ERichElementKind::Custom)
                shown << "<icon>";
            else
                shown << e->GetText();
        }
        return shown.str();
    }

    // The battle log's lines as they show, after the lines waiting on the channel.
    std::vector<std::string> LogLines()
    {
        DrainBattleLog();
        std::vector<std::string> lines;
        for (const CRichTextFormatter* line : RecordLines(BattleRecordOf(m_pPage)))
            lines.push_back(Shown(line));
        return lines;
    }

    // Each floating notice as the notice feed shows it: a rich-text label of its own.
    std::vector<std::string> Notices()
    {
        std::vector<std::string> shown;
        std::istringstream lines(TakeNotices());
        for (std::string line; std::getline(lines, line);) {
            auto* label = new CTextLabel();
            m_Scene->AddChild(label);
            auto* formatter = new CRichTextFormatter(label);
            formatter->SetString(line.c_str());
            shown.push_back(Shown(formatter));
        }
        return shown;
    }

    // An idle battle of the player against one fighter of the server's, named name.
    void StartBattleAgainst(const std::string& name)
    {
        CReference<CCharacter> enemy(MakeAttacker(name.c_str(),
            { { CHAR_ATTR_HP, 4000 }, { CHAR_ATTR_ATTACK_MIN, 1 }, { CHAR_ATTR_ATTACK_MAX, 2 },
                { CHAR_ATTR_ACCURACY, 100 } }));
        CBufFile tail;
        tail.Write<unsigned char>(1);
        tail.Write<unsigned char>(0);
        tail.Write<unsigned char>(0);
        tail.Write<unsigned char>(3);
        enemy->Pack(tail);
        Receive<CS2C_StartBattle>(
            CMessageBody(24).Put<unsigned char>(4, 0).Put<unsigned char>(5, 2).Put<unsigned int>(16, 5).Tail(tail));
    }

    // The answer to an arena challenge, with the opponent's stored character renamed.
    void ArenaAnswer(const std::string& name)
    {
        CReference<CCharacter> opponent(Player()->CreateCharacterForBattle(true, 1));
        CBufFile packed;
        opponent->Pack(packed);
        std::string bytes(packed.GetBuffer(), packed.GetBufLen());
        const size_t at = bytes.find(opponent->GetName());
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, CCharacter::NAME_SIZE, name + std::string(CCharacter::NAME_SIZE - name.size(), '\0'));
        CBufFile body;
        body.Write<unsigned char>(0);
        body.Write(bytes.data(), static_cast<unsigned short>(bytes.size()));
        Receive<CS2C_ResponseMsg>(CMessageBody(10).Put<unsigned short>(4, 45).Put<unsigned char>(6, 1).Tail(body));
    }
};

TEST_F(HostileNamesTest, OutsideNamesAndTextsShowAsTheyStandWhereverTheyAreShown)
{
    struct SCase
    {
        const char* place;
        std::function<std::vector<std::string>()> show;
        std::string expected; // one of the shown lines
    };
    const SCase cases[] = {
        { "the battle log's enemy line, at the battle start",
            [this] {
                StartBattleAgainst(HOSTILE);
                return LogLines();
            },
            "Enemy: E:" + HOSTILE },
        { "the battle log's turn lines",
            [this] {
                Wheel(3000);
                std::vector<std::string> hits;
                for (const std::string& line : LogLines())
                    if (line.find(" hits ") != std::string::npos && line.find("E:") != std::string::npos)
                        hits.push_back(line.substr(line.find("E:"), 2 + HOSTILE.size()));
                return hits;
            },
            "E:" + HOSTILE },
        { "the arena opponent's notice",
            [this] {
                ArenaAnswer(ICONS);
                return Notices();
            },
            "Next: " + ICONS },
        // A plain label: the text shows as it stands after the five spaces of the queue.
        { "the home page's notice line",
            [this] {
                CHomePage::m_ptext.clear();
                CHomePage::temp.clear();
                auto* home = new CHomePage(nullptr, m_Scene.Get());
                CBufFile text;
                text.Write(HOSTILE);
                Receive<CS2C_ResponseMsg>(
                    CMessageBody(10).Put<unsigned short>(4, 59).Put<unsigned char>(6, 1).Tail(text));
                auto* label = Find<CTextLabel>(home, "Panel_1:Image_9:ScrollView_2:Text_3");
                for (int i = 0; i < 100 && label->GetString().empty(); ++i)
                    Wheel(20);
                return std::vector<std::string> { label->GetString() };
            },
            "     " + HOSTILE },
    };
    for (const SCase& c : cases) {
        EXPECT_THAT(c.show(), ::testing::Contains(c.expected)) << c.place;
    }
}

} // namespace
