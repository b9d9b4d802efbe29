#pragma once
// The battle page built from the client's own layouts and effects on the screen
// fixture, for a main player with 100 diamonds. The dictionary holds the texts the page
// shows, each showing its values.
#include "battle/CBattle.h"
#include "support/BattleWorld.h"
#include "support/ScreenFixture.h"
#include "ui/battle/CBattlePage.h"

class BattlePageTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        // Before the screen data: the battle helpers load their own dictionary once.
        LoadBattleData();
        ScreenFixture::SetUp();
        AddTexts({
            { "battle_info_attack", "%s hits %s for %d" },
            { "battle_info_dodged", "dodged" },
            { "battle_info_crit", "critical" },
            { "battle_friend_color", "F:" },
            { "battle_enemy_color", "E:" },
            { "waiting_for_battle_start", "wait %d" },
            { "new_player_scene", "Training" },
            { "buy_fast_battle", "Buy a fast battle?" },
            { "general_info_lack_dimond", "No diamonds" },
            { "not_enough_challenge_count", "No fast battles" },
        });
        m_pPage = new CBattlePage(nullptr, m_Scene.Get());
        m_pPage->ReInit();
        TakeNotices();
        SentBytes();
    }

    PlayerBlock StartingPlayer() const override { return PlayerBlock().Diamonds(100); }

    CBattlePage* m_pPage = nullptr;
};
