#pragma once

#include "CommonFile/CTimedTrigger.h"
#include "app/CGameHost.h"
#include "model/EChannel.h"

#include <ostream>
#include <string>

class CPlayer;
class CTrigger;

// The root of the game logic and the program's one timing wheel (one tick per
// millisecond; 4096 one-tick buckets take the delays up to 4 s, which covers the battle
// pacing and the animations, and longer delays wait in the wheel's far buckets). The
// process-wide instance is a CGameClient; this base connects to nothing and shows
// nothing. The wheel has no virtual operations: the virtual table is the client
// object's own, in this order (derived classes and their callers rely on it).
class CGame : public CTimedTrigger<4096>
{
public:
    // The process-wide client object, built on first use (so the wheel starts at tick 0)
    // and destroyed at exit. Never null. While it lives its host is the rules' IGameHost.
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
    virtual std::ostream& Log(EChannel channel);
    virtual void AddPlayer(CPlayer*) { }
    virtual void RemovePlayer(CPlayer*) { }

    // Takes out everything written to a shown channel since the last take (the frame
    // loop's drain); any other channel gives "".
    std::string TakeLog(EChannel channel);

protected:
    // How the rules' host fills the stored idle settings; none here.
    void SetSettingReader(CGameHost::SettingReader reader) { m_Host.SetSettingReader(reader); }

private:
    // No buffer: writes fail silently and nothing accumulates.
    std::ostream m_Discard;
    CGameHost m_Host;
};
