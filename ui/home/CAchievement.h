#pragma once
// Stand-in for the achievement titles screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class CAchievement
{
public:
    static CAchievement* Inst() { return nullptr; }

    void AddAchievementData(unsigned char) { }
    void GetAchieveData(unsigned char) { }
    void GetAchieveDataNext(unsigned char) { }
};
