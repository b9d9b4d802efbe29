#pragma once
// Stand-in for the amulet screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
class CSceneNode;

class CAmulet
{
public:
    static CAmulet* Inst() { return nullptr; }

    // The entry of amulet level (counted from 1); null when there is none.
    CSceneNode* GetLevelEntry(unsigned char) const { return nullptr; }
    void AddAmuletData(unsigned char) { }
};
