#pragma once
// The audio engine, headless: it plays nothing and records every call, so tests
// can read which music runs and which effects were played. Main thread only.
#include <string>
#include <vector>

class CSoundPlayer
{
public:
    struct SEffectCall
    {
        std::string path;
        bool bLoop = false;
        float fPitch = 1.0f;
        float fPan = 0.0f;
        float fGain = 1.0f;
    };

    static CSoundPlayer& Inst();

    void PreloadBackgroundMusic(const std::string& path) { m_MusicPreloads.push_back(path); }
    void PlayBackgroundMusic(const std::string& path, bool loop);
    // The music data stays loaded unless releaseData.
    void StopBackgroundMusic(bool releaseData = false);
    bool IsBackgroundMusicPlaying() const { return m_bMusicPlaying; }
    const std::string& GetBackgroundMusic() const { return m_Music; }
    bool IsBackgroundMusicLooping() const { return m_bMusicLoop; }
    size_t GetMusicStopCount() const { return m_nStops; }

    void PreloadEffect(const std::string& path) { m_EffectPreloads.push_back(path); }
    // Returns an id for the played sound, counting from 1.
    unsigned PlayEffect(
        const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);

    const std::vector<std::string>& GetEffectPreloads() const { return m_EffectPreloads; }
    const std::vector<SEffectCall>& GetEffects() const { return m_Effects; }

    // For tests: forgets everything.
    void Reset();

private:
    CSoundPlayer() = default;

    std::vector<std::string> m_MusicPreloads;
    std::vector<std::string> m_EffectPreloads;
    std::vector<SEffectCall> m_Effects;
    std::string m_Music;
    bool m_bMusicLoop = false;
    bool m_bMusicPlaying = false;
    size_t m_nStops = 0;
};
