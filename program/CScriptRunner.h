#pragma once

#include <functional>
#include <string>
#include <vector>

class CScriptInput;
class CSceneNode;
class CTranscript;
class CWidget;

// Drives the client from UI actions, one a line ('#' at the start of a line or after
// white space starts a comment; a "#N" step inside a path does not). Frames keep running
// while the next line is awaited.
//   wait SECONDS                   game time passes (0 to 86400)
//   waitfor SCREEN [SECONDS]       until that screen is on top, or that dialog is shown
//   waitline TEXT... [in SECONDS]  until a transcript line holds TEXT: one printed since
//                                  the previous action began (after the line a previous
//                                  waitline found), or one printed later
//   waitshown SCREEN PATH [in SECONDS]
//                                  until the widget is there and shown
//   waithidden SCREEN PATH [in SECONDS]
//                                  until the widget is there and hidden
//   waittext SCREEN PATH TEXT... [in SECONDS]
//                                  until the texts the widget shows hold TEXT
//   waittouch SCREEN PATH [in SECONDS]
//                                  until a touch at the widget's centre would reach it
//                                  (shown, taking touches, nothing over it)
//   waitchange SCREEN PATH [in SECONDS]
//                                  until what the widget shows differs from what it
//                                  showed after the previous action: answers are applied
//                                  only in frames, and none ran since
//   click SCREEN PATH              touch the widget's centre (fails, saying what is in
//                                  the way, when the touch would reach another widget)
//   clickif SCREEN PATH            the same when a touch would reach the widget; else
//                                  "not clicked" and why, and the run goes on (a panel
//                                  that shows only sometimes, a guide seen once)
//   scroll SCREEN PATH DISTANCE    turn the wheel over the scroll view's centre: DISTANCE
//                                  design pixels (-10000 to 10000) toward its bottom (or
//                                  right) end, negative toward its top; refused, as a
//                                  click is, when the view is hidden or covered
//   type SCREEN PATH TEXT...       type into a text field a touch reaches
//   tab N                          click bottom tab N (0 to 5) of the main screen
//   tree SCREEN [PATH]             print the widget tree below the screen or the widget
//   show SCREEN PATH               show a hidden widget: test support, for what no
//                                  screen of the game reaches (the store's recharge tab)
//   item SCREEN N                  tap the item at grid position N (from 0) of an item
//                                  grid: inventory or item-picker
//   item SCREEN NAME...            tap the first item of that name the grid shows
//   row SCREEN TEXT...             tap the first row of the screen's lists whose texts
//                                  contain TEXT (CListRow)
//   inspect SLOT                   open the equipment-bag piece at SLOT (from 0) in the
//                                  equipment detail panel, as the inventory page does
//   quit
// A wait for a screen, a widget or a line gives up after SECONDS (default 60) of game
// time or of real time, whichever is longer: loads and answers take real time at any
// speed, so a server's answer is waited for by what it changes, never by wait alone.
// SCREEN is one of CScreenNames; PATH is a CWidgetPath below the screen's root. Every
// mistake (an unknown action, screen or widget, a value out of range) is an error line
// that names the input and the line, quotes the line (never a typed text: it may be a
// password) and says what was expected, and ends the run.
class CScriptRunner
{
public:
    static constexpr double DEFAULT_WAIT = 60.0;
    // No action may keep the program busy longer than this much game time.
    static constexpr double MAX_WAIT = 24.0 * 3600.0;
    // The farthest one scroll action turns the wheel, in design pixels.
    static constexpr double MAX_SCROLL = 10000.0;

    // frame runs one frame of the program and returns false once it must end.
    CScriptRunner(CTranscript& transcript, std::function<bool()> frame);

    // An action the runner takes: its word, its usage, what it does (for --help).
    struct SAction
    {
        const char* Verb;
        const char* Usage;
        const char* What;
    };
    // Every action the runner knows, in the order --help lists them.
    static const std::vector<SAction>& Actions();
    static const SAction* FindAction(const std::string& verb);
    // The actions, one a line, for --help.
    static std::string Help();

    // Runs every action of in, running frames while none is there yet; false at the first
    // that fails (with an "error:" line).
    bool Run(CScriptInput& in);

private:
    // where: "INPUT:LINE".
    bool RunLine(const std::string& line, const std::string& where);
    bool RunAction(const std::string& verb, std::vector<std::string>& args);
    // The program's frames ended: false, with an error line unless a stop signal did it.
    bool Ended();
    bool Frames(double seconds);
    // Frames until done() holds, for at most seconds of game and of real time; false when
    // the program ended.
    bool Until(double seconds, const std::function<bool()>& done, bool& reached);
    bool Click(const std::string& what, CWidget* widget);
    bool ClickIf(const std::string& screen, const std::string& path);
    bool Row(const std::vector<std::string>& args);
    // The running action's usage as its error.
    bool Usage();
    // Whether a touch at the widget's centre reaches it; else an error line saying why.
    bool Reachable(const std::string& what, const CWidget* widget);
    // The optional "in SECONDS" at the end of args: taken off, into seconds.
    bool TakeSeconds(const std::string& what, std::vector<std::string>& args, double& seconds);
    // Until the widget at path below the screen satisfies done.
    bool UntilWidget(const std::string& what, const std::string& screen, const std::string& path,
        double seconds, const std::function<bool(const CSceneNode*)>& done);
    // The screen's root, or null after an error line.
    CSceneNode* Screen(const std::string& name);
    // The node at path below the screen, or null after an error line.
    CSceneNode* Node(const std::string& screen, const std::string& path);
    bool Seconds(const std::string& what, const std::string& text, double& seconds);
    bool Fail(const std::string& why);

    CTranscript& m_Transcript;
    std::function<bool()> m_Frame;
    bool m_bQuit = false;
    // The action being run, from the table.
    const SAction* m_pAction = nullptr;
    // "INPUT:LINE: \"ACTION\": ", before every error of the line being run.
    std::string m_strWhere;
    // Where the previous action's output began: a waitline looks from there.
    size_t m_nOutputFrom = 0;
    // Where the running action's output began, or after the line its waitline found.
    size_t m_nNextOutputFrom = 0;
};
