/*
 * Feeds events to fighters by hand and checks how their head frames react with bars, numbers,
 * effects and the shake. A frame listens to the fighter it is bound to, so tests change an
 * attribute and then trigger the matching event, or trigger an attack with a context built for the
 * purpose. Effects go on the child node "2", damage numbers on the HP bar, and the shake moves the
 * child node "1".
 */
#include "ui/battle/BattlePageWidgets.h"
#include "ui/battle/BattlePageFixture.h"

#include "battle/ECharEvent.h"
#include "battle/SMagicEffectContext.h"
#include "engine/CBitmapText.h"
#include "engine/CLoadingBar.h"
#include "engine/CTextLabel.h"
#include "ui/battle/CCharHeadFrame.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a page bound to Ann in slot 0 and Xan in slot 3. The battle is not begun here,
// so the hits come from the tests alone.
class CharHeadFrameTest : public BattlePageTest
{
protected:
    void SetUp() override
    {
        // Has to come first: the page used below belongs to the base fixture.
        BattlePageTest::SetUp();
        m_pBattle = NewBattle({ Fighter("Ann", 500), nullptr, nullptr, Fighter("Xan", 500) }, 9);
        m_pBattle->GetCharacter(0)->OnEnterBattle(m_pBattle.GetPtr(), 0);
        m_pBattle->GetCharacter(3)->OnEnterBattle(m_pBattle.GetPtr(), 3);
        m_pPage->OnBattleBegin(m_pBattle.GetPtr());
    }

    static CCharacter* Fighter(const char* name, int hp)
    {
        return MakeFighter(name, { { CHAR_ATTR_HP, hp }, { CHAR_ATTR_MP, 80 } });
    }

    CCharHeadFrame* Frame(int slot) const { return HeadFrameOf(m_pPage, slot); }
    static CSceneNode* At(CCharHeadFrame* f, const char* path)
    {
        return CUIFrame::GetChildByPath(f->GetNode(), path);
    }
    // The path must lead to a text label, since the result of the cast is used unchecked; the same
    // goes for Bar and a loading bar.
    static std::string Text(CCharHeadFrame* f, const char* path)
    {
        return dynamic_cast<CTextLabel*>(At(f, path))->GetString();
    }
    static float Bar(CCharHeadFrame* f, const char* path)
    {
        return dynamic_cast<CLoadingBar*>(At(f, path))->GetPercent();
    }

    // Reports a hit without changing any HP. The context lives on the stack, so it is valid only
    // for the duration of Trigger.
    static void Hit(CCharacter* c, uint32_t flags, int32_t value)
    {
        SMagicEffectContext ctx;
        ctx.m_nResultFlags = flags;
        ctx.m_nResultValue = value;
        c->Trigger(CHAR_EVENT_ATTACKED, &ctx);
    }

    // Keeps the battle alive for as long as the test uses its fighters.
    CReference<CBattle> m_pBattle;
};

TEST_F(CharHeadFrameTest, TheBarsShowTheShareAndTheNumbers)
{
    struct SCase
    {
        int32_t hp; // offset from the maximum of 500
        float percent;
        const char* text;
    };
    const SCase cases[] = {
        { 0, 100.0f, "500/500" },
        { -250, 50.0f, "250/500" },
        { -500, 0.0f, "0/500" },
        { -650, 0.0f, "0/500" },
    };
    CCharacter* ann = m_pBattle->GetCharacter(0);
    for (const SCase& c : cases) {
        // The offset is written straight into the attribute, which tells nobody; the frame learns
        // of it from the event on the next line.
        ann->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = c.hp;
        ann->Trigger(CHAR_EVENT_HP_CHANGED, nullptr);
        EXPECT_FLOAT_EQ(Bar(Frame(0), "1:hp"), c.percent) << c.hp;
        EXPECT_EQ(Text(Frame(0), "1:hp:text"), c.text) << c.hp;
    }
    EXPECT_EQ(Text(Frame(0), "1:mp:text"), "80/80");
}

TEST_F(CharHeadFrameTest, AFighterWithoutMaximumShowsAnEmptyBar)
{
    CReference<CBattle> battle(NewBattle({ MakeFighter("Empty", { { CHAR_ATTR_HP, 0 } }) }, 1));
    CCharacter* empty = battle->GetCharacter(0);
    // Slot 1 is empty in the fixture's battle, so its frame is free to be bound directly.
    Frame(1)->SetCharacter(empty);
    EXPECT_FLOAT_EQ(Bar(Frame(1), "1:hp"), 0.0f);
    EXPECT_EQ(Text(Frame(1), "1:hp:text"), "0/0");
    // Current above a zero maximum: still empty, not infinite.
    empty->GetAllAttrs()[CHAR_ATTR_MP].CurOffset = 40;
    empty->Trigger(CHAR_EVENT_MP_CHANGED, nullptr);
    EXPECT_FLOAT_EQ(Bar(Frame(1), "1:mp"), 0.0f);
    // Unbinding lets go of the fighter and hides the frame.
    Frame(1)->SetCharacter(nullptr);
    EXPECT_FALSE(Frame(1)->GetNode()->IsVisible());
}

TEST_F(CharHeadFrameTest, AHitPlaysItsEffectsTheNumberAndTheShake)
{
    struct SCase
    {
        uint32_t flags;
        std::vector<std::string> anchor;
        bool number;
    };
    // A dodge outranks the rest: with all three flags set only "shanbi" plays, without number or
    // shake. Critical and block can go together, in that order, and still show the damage.
    const SCase cases[] = {
        { 0, {}, true },
        { ATTACK_FLAG_HIT_TEST | ATTACK_FLAG_CRITICAL_TEST | ATTACK_FLAG_BLOCK_TEST, { "shanbi" }, false },
        { ATTACK_FLAG_CRITICAL_TEST, { "baoji" }, true },
        { ATTACK_FLAG_CRITICAL_TEST | ATTACK_FLAG_BLOCK_TEST, { "baoji", "gedang" }, true },
    };
    CCharacter* xan = m_pBattle->GetCharacter(3);
    CSceneNode* anchor = At(Frame(3), "2");
    CSceneNode* hpBar = At(Frame(3), "1:hp");
    CSceneNode* inner = At(Frame(3), "1");
    for (const SCase& c : cases) {
        anchor->RemoveAllChildren();
        hpBar->RemoveChildByTag(-1);
        // Walks a copy of the list, because RemoveFromParent changes the original during the loop.
        for (CSceneNode* child : std::vector<CSceneNode*>(hpBar->GetChildren()))
            if (child->GetName() == "damage")
                child->RemoveFromParent();
        // A shake from the case before would otherwise be counted as this hit's action.
        inner->StopAllActions();
        inner->SetPosition(0, 0);
        Hit(xan, c.flags, 123);
        EXPECT_EQ(ChildNames(anchor), c.anchor) << c.flags;
        EXPECT_EQ(HasChild(hpBar, "damage"), c.number) << c.flags;
        // Number and shake go together: a hit that shows its damage starts exactly one action.
        EXPECT_EQ(inner->GetActionCount(), c.number ? 1u : 0u) << c.flags;
        if (c.number) {
            CSceneNode* fx = hpBar->GetChildByName("damage");
            EXPECT_EQ(dynamic_cast<CBitmapText*>(fx->GetChildByTag(0))->GetString(), "123");
        }
    }
    // A hit without its context shows nothing.
    anchor->RemoveAllChildren();
    xan->Trigger(CHAR_EVENT_ATTACKED, nullptr);
    EXPECT_TRUE(anchor->GetChildren().empty());
}

TEST_F(CharHeadFrameTest, TheShakeGoesTowardsTheFightersSideAndABackToBackHitRestartsIt)
{
    struct SCase
    {
        int slot;
        float dx;
    };
    for (const SCase& c : { SCase { 3, 50.0f }, SCase { 0, -50.0f } }) {
        CSceneNode* inner = At(Frame(c.slot), "1");
        Hit(m_pBattle->GetCharacter(static_cast<unsigned char>(c.slot)), 0, 5);
        Frames(12); // 0.2 s: the eased run is past its turning point
        const float out = inner->GetPositionX();
        // The product is positive when both have the same sign, so one check serves both
        // directions: an offset of -20 in slot 0 gives -20 * -50 = 1000.
        EXPECT_GT(out * c.dx, 0.0f) << c.slot;
        // A second hit mid-shake starts over from the rest position.
        Hit(m_pBattle->GetCharacter(static_cast<unsigned char>(c.slot)), 0, 5);
        // Without the return to rest, the second shake would start from the displaced position and
        // the frame could end up away from its place.
        EXPECT_EQ(inner->GetPositionX(), 0.0f);
        Frames(30);
        EXPECT_NEAR(inner->GetPositionX(), 0.0f, 1e-3f) << c.slot;
        // The shake has ended by itself, so nothing is left that could still move the frame.
        EXPECT_EQ(inner->GetActionCount(), 0u);
    }
}

TEST_F(CharHeadFrameTest, TheSingleEventEffectsPlayOnTheAnchor)
{
    struct SCase
    {
        int event;
        const char* fx;
    };
    const SCase cases[] = {
        { CHAR_EVENT_LIFE_LEECH, "xixue" },
        { CHAR_EVENT_REFLECTED, "fantan" },
        { CHAR_EVENT_COUNTERATTACK, "fanji" },
        { CHAR_EVENT_DOUBLE_CAST, "lianji" },
    };
    CSceneNode* anchor = At(Frame(0), "2");
    for (const SCase& c : cases) {
        anchor->RemoveAllChildren();
        // These events need no context, unlike the attack, which shows nothing without one.
        m_pBattle->GetCharacter(0)->Trigger(c.event, nullptr);
        EXPECT_EQ(ChildNames(anchor), std::vector<std::string> { c.fx }) << c.event;
    }
    // The effects remove themselves at the end of their timelines.
    Frames(40);
    EXPECT_TRUE(anchor->GetChildren().empty());
}

TEST_F(CharHeadFrameTest, AReboundFrameNoLongerHearsTheOldFighter)
{
    // An own reference, so that the old fighter can still send events after its battle has been
    // let go.
    CReference<CCharacter> old(m_pBattle->GetCharacter(0));
    CReference<CBattle> next(NewBattle({ Fighter("New", 300) }, 3));
    next->GetCharacter(0)->OnEnterBattle(next.GetPtr(), 0);
    m_pPage->OnBattleBegin(next.GetPtr());
    // The old battle may go; the frame holds no reference that needs it.
    m_pBattle = nullptr;
    EXPECT_EQ(Text(Frame(0), "1:name"), "New");
    old->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = -400;
    old->Trigger(CHAR_EVENT_HP_CHANGED, nullptr);
    // Both kinds of event come from the old fighter, and neither the HP text, the anchor nor the
    // bar may change.
    Hit(old.GetPtr(), 0, 9);
    EXPECT_EQ(Text(Frame(0), "1:hp:text"), "300/300");
    EXPECT_TRUE(At(Frame(0), "2")->GetChildren().empty());
    EXPECT_FALSE(HasChild(At(Frame(0), "1:hp"), "damage"));
    // Frames of empty slots are hidden.
    for (int i = 1; i < CBattlePage::HEAD_FRAMES; ++i)
        EXPECT_FALSE(Frame(i)->GetNode()->IsVisible()) << i;
}

TEST_F(CharHeadFrameTest, AnIconLayoutIsLoadedOnceAndClonedForEveryFrame)
{
    // Static like its path's place in the search roots, which this body does not undo.
    static CTempDir s_Icons;
    std::vector<std::string> roots = CFileUtils::Inst().GetSearchRoots();
    roots.insert(roots.begin(), s_Icons.Path());
    CFileUtils::Inst().SetSearchRoots(roots);
    // The image sits inside another node and away from the origin. The icon returned is the image
    // alone, moved to 0, so the caller can place it freely.
    s_Icons.Write(
        "icons/test_head", "<Layout><Node name=\"n\"><Image name=\"face\" x=\"9\" y=\"9\"/></Node></Layout>");
    CWidget* first = CCharHeadFrame::GetIconRes("icons/test_head");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "face");
    EXPECT_EQ(first->GetPosition().x, 0.0f);
    // Gone from disk: later requests still clone the kept template.
    s_Icons.Write("icons/test_head", "not a layout");
    // Keeps the first icon alive while the second is made, so that the two addresses can be told
    // apart.
    TRetained<CWidget> hold(first);
    CWidget* second = CCharHeadFrame::GetIconRes("icons/test_head");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    TRetained<CWidget> hold2(second);
    // No name, an empty name and a name without a file all give null, which callers have to
    // expect.
    EXPECT_EQ(CCharHeadFrame::GetIconRes(nullptr), nullptr);
    EXPECT_EQ(CCharHeadFrame::GetIconRes(""), nullptr);
    EXPECT_EQ(CCharHeadFrame::GetIconRes("icons/none"), nullptr);
}

} // namespace
