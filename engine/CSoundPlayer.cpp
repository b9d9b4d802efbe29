/*
 * Keeps the sound state in one shared instance: music calls overwrite the current track and its
 * flags, while effect calls pile up in a list whose length serves as the id.
 */
#include "engine/CSoundPlayer.h"

CSoundPlayer& CSoundPlayer::Inst()
{
    static CSoundPlayer s_Inst;
    return s_Inst;
}

void CSoundPlayer::PlayBackgroundMusic(const std::string& path, bool loop)
{
    m_Music = path;
    m_bMusicLoop = loop;
    m_bMusicPlaying = true;
}

void CSoundPlayer::StopBackgroundMusic(bool releaseData)
{
    // Stops asked for while nothing plays count too.
    ++m_nStops;
    m_bMusicPlaying = false;
    if (releaseData)
        m_Music.clear();
}

unsigned CSoundPlayer::PlayEffect(const std::string& path, bool loop, float pitch, float pan, float gain)
{
    m_Effects.push_back({ path, loop, pitch, pan, gain });
    return static_cast<unsigned>(m_Effects.size());
}

void CSoundPlayer::Reset()
{
    *this = CSoundPlayer();
}
