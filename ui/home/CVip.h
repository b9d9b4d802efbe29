#pragma once
// Stand-in for the VIP screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class CVip
{
public:
    static CVip* Inst() { return nullptr; }

    void AddVIPExpData(unsigned char) { }
    void GetVipExpData(unsigned char) { }
    void GetVipExpDataNext(unsigned char) { }
};
