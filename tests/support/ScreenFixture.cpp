/*
 * Runs screen tests against the real process-wide singletons, with a fresh scene, a test
 * dictionary and a signed-in main player whose requests are recorded instead of sent. SetUp works
 * in a fixed order: search roots, dictionary file, game data, recorders, scene, then login, which
 * relies on what came before. TearDown undoes this, since singletons outlive a test. In between,
 * tests step time, press and type into widgets found by path, and take what came out; each take of
 * notices, battle log or sounds hands over only what is new since the last.
 */
#include "support/ScreenFixture.h"

#include "app/CGame.h"
#include "uikit/CUIFrame.h"
#include "data/CDictionary.h"
#include "engine/CFileUtils.h"
#include "engine/CFrameDriver.h"
#include "engine/CLookupReport.h"
#include "engine/CSoundPlayer.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "engine/CTouchInput.h"
#include "model/EPlayerEvent.h"
#include "ui/battle/CBattlePage.h"
#include "support/DataSetOwner.h"
#include "support/TempDir.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace {

// The folder of the test's dictionary, searched before the shipped sample.
const CTempDir& TextDir()
{
    // Made on first use and shared by every test of the process, so each dictionary write replaces
    // the one before.
    static const CTempDir s_Dir;
    return s_Dir;
}

std::vector<std::string> DataRoots()
{
    return { TextDir().Path(), std::string(QV_SOURCE_DIR) + "/assets/" };
}

} // namespace

void ScreenFixture::SetUp()
{
    // Kept before the roots are replaced, because TearDown puts them back.
    m_SavedRoots = CFileUtils::Inst().GetSearchRoots();
    CFileUtils::Inst().SetSearchRoots(DataRoots());
    m_Texts.clear();
    WriteDictionary();
    static const char s_Owner = 0;
    // The costly load runs only when another fixture's data set was loaded since; the dictionary
    // below is read for every test, as its file has just changed.
    if (TakeDataSet(&s_Owner))
        CGame::Inst()->InitGlobal(); // as the client loads it
    CDictionary::Inst().Init();

    CLookupReport::Inst().Clear();
    CLookupReport::Inst().SetStrict(true);
    CSoundPlayer::Inst().Reset();
    m_nSoundsTaken = 0;
    TakeNotices();
    TakeBattleLog();
    m_Scene = TRetained<CPanel>(new CPanel());
    m_Scene->SetContentSize(CFrameDriver::Inst().GetVisibleSize());
    CFrameDriver::Inst().RunScene(m_Scene.Get());
    SignIn(StartingPlayer());
}

void ScreenFixture::TearDown()
{
    // The screens go first: they let go of the player's events.
    if (m_Scene)
        m_Scene->RemoveAllChildren();
    CFrameDriver::Inst().Reset();
    SignOut();
    // The next-battle time is the process's, set by any battle's start; tests start without one.
    CBattlePage::SetNextBattleTime(0);
    TakeNotices();
    TakeBattleLog();
    CLookupReport::Inst().SetStrict(false);
    CLookupReport::Inst().Clear();
    CFileUtils::Inst().SetSearchRoots(m_SavedRoots);
}

void ScreenFixture::AddTexts(std::initializer_list<std::pair<const char*, const char*>> texts)
{
    for (const auto& [key, text] : texts)
        m_Texts.emplace_back(key, text);
    WriteDictionary();
    CDictionary::Inst().Init();
}

// Rewrites the whole file from m_Texts. If an earlier test wrote key a and this one has only b
// with text B, the rows are "1, b, B" and "0, a, (empty)".
void ScreenFixture::WriteDictionary() const
{
    std::string rows = "id\tkey\ttext\n";
    for (size_t i = 0; i < m_Texts.size(); ++i)
        rows += std::to_string(i + 1) + "\t" + m_Texts[i].first + "\t" + m_Texts[i].second + "\n";
    // A reload keeps every key read before: those of earlier tests are read again empty.
    static std::set<std::string> s_Written;
    for (const std::string& key : s_Written)
        if (std::none_of(m_Texts.begin(), m_Texts.end(), [&key](const auto& text) { return text.first == key; }))
            rows += "0\t" + key + "\t\n";
    for (const auto& text : m_Texts)
        s_Written.insert(text.first);
    TextDir().Write("config/dictionary.txt", rows);
}

CPlayer* ScreenFixture::SignIn(const PlayerBlock& block)
{
    CPlayer* player = LogInMainPlayer(block, &m_Requests.Conn());
    // Drops what the login itself queued, so a test's first take holds only requests made after
    // it.
    m_Requests.SentBytes();
    return player;
}

void ScreenFixture::SignOut()
{
    CPlayer::DestroyMainPlayer();
}

void ScreenFixture::Frames(int n, float dt)
{
    for (int i = 0; i < n; ++i)
        CFrameDriver::Inst().Frame(dt);
}

void ScreenFixture::Wheel(unsigned ms)
{
    CGame::Inst()->Update(ms);
}

bool ScreenFixture::Click(CWidget* widget)
{
    return CTouchInput::Inst().Click(widget);
}

bool ScreenFixture::Click(CUIFrame* frame, const char* path)
{
    CWidget* widget = Find<CWidget>(frame, path);
    return widget && Click(widget);
}

bool ScreenFixture::Type(CUIFrame* frame, const char* path, const std::string& text)
{
    CTextField* field = Find<CTextField>(frame, path);
    if (!field)
        return false;
    field->TypeText(text);
    return true;
}

CSceneNode* ScreenFixture::At(CUIFrame* frame, const char* path)
{
    return frame && frame->GetNode() ? CUIFrame::GetChildByPath(frame->GetNode(), path) : nullptr;
}

CSceneNode* ScreenFixture::Tagged(CSceneNode* node, std::initializer_list<int> tags)
{
    // Tags {3, 7} mean child 3 of node, then child 7 of that one. A missing step leaves null to
    // the end, and an empty list gives node back.
    for (int tag : tags)
        node = node ? node->GetChildByTag(tag) : nullptr;
    return node;
}

std::string ScreenFixture::LabelText(CUIFrame* frame, const char* path)
{
    const CTextLabel* label = Find<CTextLabel>(frame, path);
    // A missing label reads the same as an empty one.
    return label ? label->GetString() : std::string();
}

std::vector<std::string> ScreenFixture::ChildNames(const CSceneNode* node)
{
    std::vector<std::string> names;
    if (node)
        for (const CSceneNode* child : node->GetChildren())
            names.push_back(child->GetName());
    return names;
}

bool ScreenFixture::HasChild(const CSceneNode* node, const std::string& name)
{
    for (const std::string& n : ChildNames(node))
        if (n == name)
            return true;
    return false;
}

std::string ScreenFixture::TakeNotices()
{
    return CGame::Inst()->TakeLog(CHANNEL_NOTICE);
}

std::string ScreenFixture::TakeBattleLog()
{
    return CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
}

void ScreenFixture::DrainBattleLog()
{
    // The log is taken whole before any event runs, so lines that handlers add wait for the next
    // drain.
    std::istringstream lines(TakeBattleLog());
    std::string line;
    while (std::getline(lines, line)) {
        // Asked anew for each line, since a handler may end the login. The text passed lives only
        // during the call, as line is reused.
        if (CPlayer* player = Player())
            player->Trigger(PLAYER_EVENT_BATTLE_LOG, const_cast<char*>(line.c_str()));
    }
}

std::vector<std::string> ScreenFixture::TakeSounds()
{
    // The sound player keeps its full list and m_nSoundsTaken marks the part already returned:
    // after 3 taken and 2 more played, entries 3 and 4 are returned.
    const std::vector<CSoundPlayer::SEffectCall>& effects = CSoundPlayer::Inst().GetEffects();
    // The recorder was reset since the last take.
    if (m_nSoundsTaken > effects.size())
        m_nSoundsTaken = 0;
    std::vector<std::string> played;
    for (size_t i = m_nSoundsTaken; i < effects.size(); ++i)
        played.push_back(effects[i].path);
    m_nSoundsTaken = effects.size();
    return played;
}

void ScreenFixture::ExpectLayoutComplete()
{
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // missing names. The test goes on after it.
    EXPECT_EQ(CLookupReport::Inst().Misses(), std::vector<std::string>())
        << "widgets the screens looked for and their layouts lack";
}
