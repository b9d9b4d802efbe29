#pragma once
// The client object as the rules and the screens reach it (IGameHost): its timing wheel,
// its channels, the arrival of the main player and the stored idle settings. An adapter
// the client object holds and installs while it lives, so that the client object's own
// virtual table holds its own operations only.
#include "model/IGameHost.h"

class CGame;

class CGameHost final : public IGameHost
{
public:
    // Fills the idle settings; none: they are left as they are.
    using SettingReader = void (*)(PlayerSetting&);

    explicit CGameHost(CGame& game);
    ~CGameHost();
    CGameHost(const CGameHost&) = delete;
    CGameHost& operator=(const CGameHost&) = delete;

    void SetSettingReader(SettingReader reader) { m_fnReadSetting = reader; }

    int Register(int delay, CTrigger* trigger) override;
    std::ostream& Log(EChannel channel) override;
    void AddPlayer(CPlayer* player) override;
    void ReadPlayerSetting(PlayerSetting& setting) override;

private:
    CGame& m_Game;
    // The host installed before this one, back in place when this one goes.
    IGameHost* m_pReplaced;
    SettingReader m_fnReadSetting = nullptr;
};
