#pragma once

// The buttons' click sound, unless the settings page has the sound off. Before
// the settings page exists (pre-game screens, early screens) the sound is on.
void PlayClickSound();

// The settings page's sound-off flag; false before the page exists.
bool IsSoundOff();

// The settings page hands its sound-off flag once built and takes it back (null)
// when it goes.
void SetSoundOffFlag(const bool* flag);
