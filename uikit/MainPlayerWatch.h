#pragma once
// The player events a screen follows while it is shown: Follow registers each of its
// triggers on the main player of the moment (a new sign-in is a new player), Stop takes
// them off again. The triggers stay the screen's own; the watch only knows which event
// each follows.
#include <initializer_list>
#include <utility>
#include <vector>

class CPlayer;
class CTrigger;

class MainPlayerWatch
{
public:
    using Entry = std::pair<int, CTrigger*>;

    // Event and trigger, in the order Follow registers them.
    MainPlayerWatch(std::initializer_list<Entry> entries);

    // The main player, with every trigger moved onto it; null, and every trigger off,
    // when nobody is signed in.
    CPlayer* Follow() const;
    void Stop() const;

private:
    std::vector<Entry> m_Entries;
};
