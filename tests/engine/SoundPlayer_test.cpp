/*
 * Plays music and effects through the shared sound player and reads back what it recorded. Being
 * one instance for the process, the player is reset before use and again at the end, so that no
 * test sees another's calls.
 */
#include "engine/CSoundPlayer.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundPlayerTest, RecordsMusicAndEffectsWithTheButtonSoundsDefaults)
{
    CSoundPlayer& sound = CSoundPlayer::Inst();
    sound.Reset();
    sound.PreloadBackgroundMusic("music/main.mp3");
    sound.PlayBackgroundMusic("music/main.mp3", true);
    EXPECT_TRUE(sound.IsBackgroundMusicPlaying());
    EXPECT_TRUE(sound.IsBackgroundMusicLooping());
    // Stopping keeps the data, so the same music can start again without a load.
    sound.StopBackgroundMusic();
    EXPECT_FALSE(sound.IsBackgroundMusicPlaying());
    EXPECT_EQ(sound.GetBackgroundMusic(), "music/main.mp3");
    EXPECT_EQ(sound.GetMusicStopCount(), 1u);

    sound.PreloadEffect("music/AllButton.wav");
    // The results are running numbers from 1, while the recorded calls are indexed from 0: effect
    // 2 is entry 1.
    EXPECT_EQ(sound.PlayEffect("music/AllButton.wav"), 1u);
    EXPECT_EQ(sound.PlayEffect("music/coin.wav", true, 0.5f, -1.0f, 0.25f), 2u);
    ASSERT_EQ(sound.GetEffects().size(), 2u);
    // This call named only the file, so the entry shows the defaults: no loop, pitch and gain 1,
    // pan 0.
    const CSoundPlayer::SEffectCall& button = sound.GetEffects()[0];
    EXPECT_FALSE(button.bLoop);
    EXPECT_EQ(button.fPitch, 1.0f);
    EXPECT_EQ(button.fPan, 0.0f);
    EXPECT_EQ(button.fGain, 1.0f);
    EXPECT_EQ(sound.GetEffects()[1].fPan, -1.0f);
    EXPECT_EQ(sound.GetEffectPreloads(), (std::vector<std::string> { "music/AllButton.wav" }));
    sound.Reset();
    EXPECT_TRUE(sound.GetEffects().empty());
}

} // namespace
