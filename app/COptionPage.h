#pragma once

// The settings page, for now only what the click sound asks of it: the
// program's sound-off flag. Inst() is null until the page is built.
class COptionPage
{
public:
    static COptionPage* Inst() { return s_pOptionPage; }

    bool m_bVoiceOff = false;

private:
    static inline COptionPage* s_pOptionPage = nullptr;
};
