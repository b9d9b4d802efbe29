#pragma once

#include "CommonFile/CReference.h"
#include "app/uikit/CPropIcon.h"
#include "battle/CBattle.h"
#include "engine/TRetained.h"
#include "model/EChannel.h"

#include <ostream>
#include <string>
#include <vector>

// What a player would see, as text: a line when the visible screen changes, every
// notice and battle-log line with its markup stripped, the winner of each battle the
// client replayed (so a run can be compared with the server's own replays), the scene
// the character fights in and its combat power whenever they change, the prizes the
// prayer page reveals and the title the achievement page shows. Lines are also kept, so
// the script can wait for one.
class CTranscript
{
public:
    explicit CTranscript(std::ostream& out);

    // The screen on top now: "splash", "login", "character creation", "main screen"
    // ("battle page" or "stage selection" while the battle page or its stage panel is
    // shown, "prayer page", "achievement page" or "activity hub" while that page is
    // shown), a pop-up over it ("welfare hub", "daily login rewards", "limited sale",
    // "daily dungeons", "equipment detail", ...), "reconnect dialog", "loading" or ""
    // before the scene exists.
    static std::string CurrentScreen();
    // The visible text of markup.
    static std::string PlainText(const char* markup);

    // After each frame.
    void OnFrame();
    void OnLine(EChannel channel, const char* markup);
    void Print(const std::string& line);

    // Whether a line since `from` contains text; from is a count of lines.
    bool HasLineSince(size_t from, const std::string& text) const;
    size_t GetLineCount() const { return m_vecLines.size(); }

private:
    // Reports the watched battle's winner once it is decided.
    void ReportBattleEnd();
    void ReportCombatPower();
    void ReportScene();
    // The prayer page's prizes once revealed, and the achievement page's title as shown.
    void ReportPrizes();
    void ReportTitle();
    static std::string PrizeName(const CPropIcon* icon);

    std::ostream& m_Out;
    CReference<CBattle> m_pWatchedBattle;
    bool m_bBattleReported = false;
    std::string m_strScreen;
    // The combat power last written; none before a character exists.
    long long m_nCombatPower = -1;
    // The scene last written; none before the character stands in one.
    std::string m_strScene;
    TRetained<CPropIcon> m_pPrize;
    TRetained<CPropIcon> m_pPrizeTen;
    std::string m_strTitle;
    std::vector<std::string> m_vecLines;
};
