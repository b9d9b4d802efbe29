#pragma once
// The idle-battle screen as the battle reaches it. The screen itself is not built
// yet, so Inst() stays null and the battle's effect hooks show nothing.
#include <string>

class CCharacter;

class CBattlePage
{
public:
    static CBattlePage* Inst() { return nullptr; }

    void PlayFx(CCharacter*, CCharacter*, const char*) { }
    void PlayBoltFx(CCharacter*, CCharacter*, const char*, unsigned int) { }
    unsigned int PlayBigFx(CCharacter*, const char*) { return 0; }
    // The chat view: one line of markup on channel 1 private, 2 guild or 3 world.
    void ShowContext(const std::string&, int) { }
    // The unread marker of channel index 0 to 2.
    void NewMsgFx(int) { }
};
