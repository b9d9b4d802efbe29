#pragma once
// Stand-in for the idle-battle page (tab 2) until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

#include <string>

class CCharacter;

class CBattlePage : public CPlaceholderFrame
{
public:
    CBattlePage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CBattlePage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CBattlePage* Inst() { return s_pInst; }

    void PlayFx(CCharacter*, CCharacter*, const char*) { }
    void PlayBoltFx(CCharacter*, CCharacter*, const char*, unsigned int) { }
    unsigned int PlayBigFx(CCharacter*, const char*) { return 0; }
    // The chat view: one line of markup on channel 1 private, 2 guild or 3 world.
    void ShowContext(const std::string&, int) { }
    // The unread marker of channel index 0 to 2.
    void NewMsgFx(int) { }
    // Binds the page to the current main player.
    void ReInit() { }
    // The connection is gone: no battle counts as shown.
    void Reset() { }
    void ShowMapPrompt() { }
    void OnBattleEnd(bool) { }
    void SetNextBattleTime(unsigned long long) { }

private:
    static inline CBattlePage* s_pInst = nullptr;
};
