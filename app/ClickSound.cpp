/*
 * Plays the button click unless the option page has voice switched off; with no option page, sound
 * counts as on.
 */
#include "app/ClickSound.h"

#include "app/COptionPage.h"
#include "engine/CSoundPlayer.h"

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
    const COptionPage* options = COptionPage::Inst();
    return options && options->m_bVoiceOff;
}
