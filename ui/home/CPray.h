#pragma once
// Stand-in for the prayer screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class CPray
{
public:
    static CPray* Inst() { return nullptr; }

    void showPrize(unsigned short, unsigned char) { }
    void showPrizeTen(const unsigned short*, const unsigned char*) { }
};
