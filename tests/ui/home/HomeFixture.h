#pragma once
// The home screens under the screen fixture, with a main screen that writes down the
// backgrounds and pages they ask for and carries the dimming overlay, and the texts
// they show: every notice says which text it is.
#include "battle/CPlayerCharacter.h"
#include "engine/CTouchInput.h"
#include "model/InstituteData.h"
#include "model/PlayerOnceProperty.h"
#include "support/PlayerBlock.h"
#include "support/RecordBytes.h"
#include "support/ScreenFixture.h"
#include "support/RecordingMainScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class HomeTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        AddTexts({
            { "zhanli_not_enough", "low combat power" },
            { "level_not_enough", "low level" },
            { "The_package_is_full", "bag full" },
            { "general_info_lack_achive", "title refused" },
            { "general_info_lack_PVP", "rank refused" },
            { "vip_TiSheng_failure", "vip refused" },
            { "general_info_lack_dimond", "no diamonds" },
            { "new_player_prompt", "Guide" },
            { "first_arena", "arena guide" },
            { "arena_prompt", "Arena" },
            { "first_consortia", "guild guide" },
            { "consortia_prompt", "Guild" },
        });
        m_pMain = new CRecordingMainScreen(m_Scene.Get());
    }

    void TearDown() override
    {
        ScreenFixture::TearDown();
        delete m_pMain;
    }

    // Diamonds and money of their own, so a label shows which it is.
    PlayerBlock StartingPlayer() const override { return Account(); }
    static PlayerBlock Account() { return PlayerBlock().Diamonds(500).Money(700); }
    // The first-visit flag of that name already set.
    static PlayerOnceProperty Visited(const char* flag)
    {
        PlayerOnceProperty flags;
        flags.ChangePropertyValue(flag, true);
        return flags;
    }

    template <class T> T* Build() { return new T(nullptr, m_Scene.Get()); }
    // A screen gone, as if it had never been built.
    void Discard(CUIFrame* frame)
    {
        if (!frame)
            return;
        if (m_pMain->GetCurPage() == frame)
            m_pMain->ShowFullScreenPage(nullptr);
        frame->GetNode()->RemoveFromParent();
    }

    // Combat power weighs the minimum attack by 1, so the character can be given any.
    static void SetZhanli(uint32_t zhanli)
    {
        const int delta = static_cast<int>(zhanli) - static_cast<int>(Player()->GetZhanli());
        Player()->GetCharacter()->ModifyOrigAttr(CHAR_ATTR_ATTACK_MIN, delta);
        TakeNotices();
        ASSERT_EQ(Player()->GetZhanli(), zhanli);
    }

    // The click sounds played since the last take.
    int TakeClickSounds()
    {
        int n = 0;
        for (const std::string& sound : TakeSounds())
            n += sound == "music/AllButton.wav" ? 1 : 0;
        return n;
    }

    static int CountChildren(const CSceneNode* node, const std::string& name)
    {
        int n = 0;
        for (const std::string& child : ChildNames(node))
            n += child == name ? 1 : 0;
        return n;
    }

    CRecordingMainScreen* m_pMain = nullptr;
};
