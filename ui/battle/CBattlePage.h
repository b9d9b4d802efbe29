#pragma once
// The idle-battle screen as the battle reaches it. The screen itself is not built
// yet, so Inst() stays null and the battle's effect hooks show nothing.
class CCharacter;

class CBattlePage
{
public:
    static CBattlePage* Inst() { return nullptr; }

    void PlayFx(CCharacter*, CCharacter*, const char*) { }
    void PlayBoltFx(CCharacter*, CCharacter*, const char*, unsigned int) { }
    unsigned int PlayBigFx(CCharacter*, const char*) { return 0; }
};
