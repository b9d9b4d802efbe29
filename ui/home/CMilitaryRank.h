#pragma once
// Stand-in for the military rank screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class CMilitaryRank
{
public:
    static CMilitaryRank* Inst() { return nullptr; }

    void AddMilitaryData(unsigned char) { }
    void GetMilitaryData(unsigned char) { }
    void GetMilitaryDataNext(unsigned char) { }
};
