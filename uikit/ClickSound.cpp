/*
 * Plays the buttons' shared click and keeps the sound-off flag by pointer, read anew on every
 * query, so a change takes effect at once.
 */
#include "uikit/ClickSound.h"

#include "engine/CSoundPlayer.h"

namespace {

const bool* s_pSoundOff = nullptr;

} // namespace

void PlayClickSound()
{
    static const char* const CLICK = "music/AllButton.wav";
    CSoundPlayer::Inst().PreloadEffect(CLICK);
    if (IsSoundOff())
        return;
    CSoundPlayer::Inst().PlayEffect(CLICK, false, 1.0f, 0.0f, 1.0f);
}

bool IsSoundOff()
{
    return s_pSoundOff && *s_pSoundOff;
}

void SetSoundOffFlag(const bool* flag)
{
    s_pSoundOff = flag;
}
