#pragma once
// Stand-in for the main screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
class CSceneNode;

class CMainPanel
{
public:
    static CMainPanel* Inst() { return nullptr; }

    void SetPage(int) { }
    // The dark overlay that effects play on, and showing it for ms.
    CSceneNode* GetBlackPanel() const { return nullptr; }
    void ShowBlackPanel(unsigned int) { }
};
