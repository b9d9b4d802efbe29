#pragma once

#include "CommonFile/CTimedTrigger.h"
#include "model/IGameHost.h"

#include <ostream>
#include <string>

class CPlayer;
class CTrigger;

// The root of the game logic and the program's one timing wheel (one tick per
// millisecond; its one-tick buckets take any delay up to 32 seconds, which covers
// the battle pacing, the countdowns and the refreshes, without a second level).
// The process-wide instance is a CGameClient; this base connects to nothing and
// shows nothing.
class CGame : public CTimedTrigger<65536>, public IGameHost
{
public:
    // The process-wide client object, built on first use (so the wheel starts at tick 0)
    // and destroyed at exit. Never null. While it lives it is the rules' IGameHost.
    static CGame* Inst();

    CGame();
    virtual ~CGame();

    // Loads the static data once, on the load worker, each step relying on the earlier
    // ones: dictionary, rule tables, magic effects, actions, item templates, enemies, scenes.
    virtual void InitGlobal();
    virtual void Start() { }
    // ms ticks of the timing wheel; every trigger that falls due runs inside.
    virtual void Update(unsigned ms);
    virtual void Stop() { }
    virtual void RegisterEvent(int, CTrigger*) { }
    virtual void TriggerEvent(int, void*) { }
    // The stream of a message channel; write one line and end it with a line break.
    // Here every channel is one stream that discards what it is given.
    std::ostream& Log(EChannel channel) override;
    void AddPlayer(CPlayer*) override { }
    virtual void RemovePlayer(CPlayer*) { }

    // The timing wheel, for the rules and the screens.
    int Register(int delay, CTrigger* trigger) override
    {
        return CTimedTrigger<65536>::Register(delay, trigger);
    }
    // Nothing is stored here; the client object reads the settings store.
    void ReadPlayerSetting(PlayerSetting&) override { }

    // Takes out everything written to a shown channel since the last take (the frame
    // loop's drain); any other channel gives "".
    std::string TakeLog(EChannel channel);

private:
    // No buffer: writes fail silently and nothing accumulates.
    std::ostream m_Discard;
};
