#pragma once
// The fixture every screen test derives from. Before each test:
// - the shipped sample data (assets/: the rule tables, item templates, enemies and
//   scenes), loaded again only when another data set was loaded since (TakeDataSet),
//   with a dictionary of only the texts the test adds (AddTexts);
// - a running scene of the design size, m_Scene, to build the screen under;
// - the main player logged in from StartingPlayer() on a recorded connection;
// - the settings store empty in a fresh folder, no sound played, the channels and the
//   requests empty, and strict lookups on, so ExpectLayoutComplete() names every widget
//   a screen looked for and its layout lacks.
// After each test the scene goes with every screen on it, then the main player and the
// next-battle time.
//
//     class FastBattleTest : public ScreenFixture { };
//     TEST_F(FastBattleTest, ThirtyDiamondsBuyOne)
//     {
//         SignIn(PlayerBlock().Diamonds(30));
//         CRecordingMainScreen main(m_Scene.Get());
//         auto* page = new CBattlePage(nullptr, m_Scene.Get());
//         page->ReInit();
//         ExpectLayoutComplete();
//         ASSERT_TRUE(Click(page, "Panel_1:Image_7:Button_4_0"));
//         main.ConfirmBuy();
//         EXPECT_EQ(Sent<CC2S_FastBattle>().size(), 1u);
//         EXPECT_EQ(TakeSounds(), (std::vector<std::string>(2, "music/AllButton.wav")));
//     }
#include "engine/CPanel.h"
#include "engine/TRetained.h"
#include "model/CPlayer.h"
#include "support/MessageBody.h"
#include "support/PlayerBlock.h"
#include "support/RecordedConnection.h"
#include "support/ScopedSettingsStore.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class CSceneNode;
class CUIFrame;
class CWidget;

class ScreenFixture : public ::testing::Test
{
public:
    // Frames of the frame driver (the scene's actions, callbacks and timers), and the
    // client object's timing wheel, each on its own.
    static void Frames(int n, float dt = 1.0f / 60.0f);
    static void Wheel(unsigned ms);

    // A tap at the widget's centre through the hit test: false, and nothing happens,
    // when the touch would reach another widget or none (hidden, covered, not running).
    static bool Click(CWidget* widget);
    static bool Click(CUIFrame* frame, const char* path);
    // Types into the text field at path (as the keyboard does, up to its length); false
    // when there is no text field there.
    static bool Type(CUIFrame* frame, const char* path, const std::string& text);
    // A node of the frame by path, or null (a test's own lookup).
    template <class T = CWidget> static T* Find(CUIFrame* frame, const char* path)
    {
        return dynamic_cast<T*>(At(frame, path));
    }
    // The kit frame whose root is node (an item icon drawn on its host, a row), or null.
    template <class T> static T* FrameOf(const CSceneNode* node)
    {
        return node ? dynamic_cast<T*>(node->GetUserObject()) : nullptr;
    }
    // The first kit frame of type T among the children of the node at path (a rich text
    // standing in for its label), or null.
    template <class T> static T* FrameIn(CUIFrame* frame, const char* path)
    {
        if (const CSceneNode* parent = At(frame, path))
            for (const CSceneNode* child : parent->GetChildren())
                if (T* found = FrameOf<T>(child))
                    return found;
        return nullptr;
    }
    // Every kit frame of type T among the children of the node at path, in child order
    // (the rows a list holds).
    template <class T> static std::vector<T*> FramesIn(CUIFrame* frame, const char* path)
    {
        std::vector<T*> found;
        if (const CSceneNode* parent = At(frame, path))
            for (const CSceneNode* child : parent->GetChildren())
                if (T* each = FrameOf<T>(child))
                    found.push_back(each);
        return found;
    }
    // The rows of type T a row pool made in the list at path, in the order made: each
    // row's frame is on the first child of its layout clone.
    template <class T> static std::vector<T*> PooledRows(CUIFrame* frame, const char* path)
    {
        std::vector<T*> rows;
        if (const CSceneNode* list = At(frame, path))
            for (const CSceneNode* clone : list->GetChildren())
                if (T* row = FrameOf<T>(clone->GetFirstChild()))
                    rows.push_back(row);
        return rows;
    }
    // The child of node by each tag in turn, or null.
    static CSceneNode* Tagged(CSceneNode* node, std::initializer_list<int> tags);
    // The text of the label at path; "" without one.
    static std::string LabelText(CUIFrame* frame, const char* path);
    // The names of node's children, in order (an effect is named after its file).
    static std::vector<std::string> ChildNames(const CSceneNode* node);
    static bool HasChild(const CSceneNode* node, const std::string& name);

    // The channels' lines since the last take.
    static std::string TakeNotices();
    static std::string TakeBattleLog();
    // Every battle-log line handed to the main player, one by one, as the frame loop hands them.
    static void DrainBattleLog();

    // No lookup of any screen has missed since the test began.
    static void ExpectLayoutComplete();

    static CPlayer* Player() { return CPlayer::GetMainPlayer(); }
    // No main player from here on.
    static void SignOut();

protected:
    void SetUp() override;
    void TearDown() override;

    // The block SetUp logs the main player in with; a fixture overrides it for its own.
    virtual PlayerBlock StartingPlayer() const { return PlayerBlock(); }

    // Adds texts by key to the dictionary for this test (ids count up from 1 in the
    // order added) and reads it again.
    void AddTexts(std::initializer_list<std::pair<const char*, const char*>> texts);

    // A new main player logged in from the block on the recorded connection, as a login
    // answer does it (InitFromData, OnLoginOK); its login's lines and requests are taken.
    CPlayer* SignIn(const PlayerBlock& block);

    // The requests the main player queued since the last take (see CRecordedConnection):
    // typed records of T (others dropped), their type ids, or all the bytes.
    template <class T> std::vector<T> Sent() { return m_Requests.Sent<T>(); }
    std::vector<unsigned short> SentTypes() { return m_Requests.SentTypes(); }
    std::string SentBytes() { return m_Requests.SentBytes(); }

    // A server message of type T with that body (the bytes after the header, see
    // CMessageBody) through the main player's handler table, as the connection hands it;
    // there must be a main player.
    template <class T> static void Receive(const std::string& body) { Deliver<T>(*Player(), body); }

    // The sound effects played since the last take, by file.
    std::vector<std::string> TakeSounds();

    CScopedSettingsStore m_Settings;
    TRetained<CPanel> m_Scene;
    CRecordedConnection m_Requests;

private:
    static CSceneNode* At(CUIFrame* frame, const char* path);
    void WriteDictionary() const;

    std::vector<std::pair<std::string, std::string>> m_Texts;
    std::vector<std::string> m_SavedRoots;
    size_t m_nSoundsTaken = 0;
};
