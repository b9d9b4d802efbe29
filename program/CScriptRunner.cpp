/*
 * Carries out a script's actions on the running interface, one line at a time. Run takes lines
 * from a CScriptInput, RunLine drops the comment and splits the words, and RunAction looks up the
 * verb and does the work. Waits run frames through the m_Frame callback, while clicks first test
 * whether a touch would arrive and then go through CTouchInput. A failure is printed by Fail with
 * the place in m_strWhere, and its false travels back up and ends Run.
 */
#include "program/CScriptRunner.h"

#include "app/CMainPanel.h"
#include "program/CArgumentValue.h"
#include "program/CListRow.h"
#include "program/CScreenNames.h"
#include "program/CScriptInput.h"
#include "program/CShownText.h"
#include "program/CStopSignals.h"
#include "program/CTranscript.h"
#include "program/CWidgetPath.h"
#include "program/CWidgetTree.h"
#include "uikit/CPropIcon.h"
#include "engine/CScrollView.h"
#include "engine/CTextField.h"
#include "engine/CTouchInput.h"
#include "engine/EveryFrame.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CProp.h"
#include "model/CPropEquipment.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/character/CInventoryPage.h"
#include "ui/character/CPropSelectPanel.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace {

// The game time one frame is taken to last. Frames and Until turn seconds into frame counts with
// it: 2 seconds are 120 frames.
constexpr double FRAME_SECONDS = 1.0 / 60.0;

// "SCREEN PATH (Kind)" of a node, for messages about what a touch reaches.
std::string Describe(const CSceneNode* node)
{
    // Holder leaves root null when no screen holds the node, so the path is asked for only when
    // there is a root to start from.
    CSceneNode* root = nullptr;
    const std::string screen = CScreenNames::Holder(node, root);
    std::string where = screen.empty() ? "a widget of no screen" : screen;
    const std::string path = root ? CWidgetPath::From(root, node) : std::string();
    if (!path.empty())
        where += " " + path;
    return where + " (" + CWidgetTree::KindOf(node) + ")";
}

// Where a comment starts: a '#' at the start or after white space; a "#N" step of a
// path follows a ':' and is kept.
size_t CommentStart(const std::string& line)
{
    // In "click home a:#2 # go" the first '#' follows a ':' and is passed over; the second follows
    // a blank, and its place is returned.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return i;
    // This suits the caller: a substr of this length keeps the whole line.
    return std::string::npos;
}

// The action as error lines quote it: a typed text is left out, since the field may take
// a password.
std::string Quoted(const std::vector<std::string>& words)
{
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) {
        // Word 3 is where the text begins, after the verb, the screen and the path, so "type login
        // a:b some words" is quoted as "type login a:b ...".
        if (words[0] == "type" && i == 3) {
            text += " ...";
            break;
        }
        text += (i > 0 ? " " : "") + words[i];
    }
    return "\"" + text + "\"";
}

// What the widget at path below the screen shows, "hidden", or "nothing" when it is not
// there: what waitchange compares.
std::string ShownBelow(const std::string& screen, const std::string& path)
{
    CSceneNode* root = CScreenNames::Root(screen);
    const CSceneNode* node = root ? CWidgetPath::Find(root, path) : nullptr;
    if (!node)
        return "nothing";
    // Texts come back in quotes, so a widget that shows the word hidden cannot be mistaken for one
    // that is hidden.
    return CScreenNames::IsShown(node) ? "\"" + CShownText::Below(node) + "\"" : "hidden";
}

// Why a touch at the widget's centre would not reach it, or "" when it would.
std::string Unreachable(const CWidget* widget)
{
    if (!CScreenNames::IsShown(widget))
        return "it is hidden";
    if (!widget->IsTouchEnabled() || !widget->IsEnabled())
        return "it takes no touches";
    const SSize& size = widget->GetContentSize();
    const CWidget* hit
        = CTouchInput::Inst().HitTest(widget->ToWorld({ size.width * 0.5f, size.height * 0.5f }));
    // Only the very widget counts as reached. When the hit test gives one of its own children,
    // that child is reported as covering it.
    if (hit != widget)
        return hit ? Describe(hit) + " covers it" : std::string("nothing there takes the touch");
    return "";
}

// Why the wheel over the view's centre would not reach it, or "" when it would.
std::string Unwheeled(const CScrollView* view)
{
    if (!CScreenNames::IsShown(view))
        return "it is hidden";
    const SSize& size = view->GetContentSize();
    const CWidget* hit
        = CTouchInput::Inst().HitTest(view->ToWorld({ size.width * 0.5f, size.height * 0.5f }));
    // The wheel need not hit the view itself, as a touch must hit its widget: WheelCovered judges
    // whether what lies at the centre keeps it from the view.
    return CTouchInput::WheelCovered(view, hit) ? Describe(hit) + " covers it" : std::string();
}

// Joins the words from "from" up to, but not including, "to". RunLine has split the line at white
// space, so several blanks in a script's text come back as one.
std::string Joined(const std::vector<std::string>& words, size_t from, size_t to)
{
    std::string text;
    for (size_t i = from; i < to; ++i)
        text += (i > from ? " " : "") + words[i];
    return text;
}

} // namespace

const std::vector<CScriptRunner::SAction>& CScriptRunner::Actions()
{
    // Built on the first call and kept for the rest of the run, so the pointers that FindAction
    // gives out stay valid. A new action needs a row here and a branch in RunAction; with the row
    // alone it ends in the "is not built" error.
    static const std::vector<SAction> actions = {
        { "wait", "wait SECONDS", "game time passes (0 to 86400 s): never for a server's answer" },
        { "waitfor", "waitfor SCREEN [SECONDS]", "until the screen is on top (home, prompt, away, buy: shown)" },
        { "waitline", "waitline TEXT... [in SECONDS]", "until a transcript line holds TEXT" },
        { "waitshown", "waitshown SCREEN PATH [in SECONDS]", "until the widget is there and shown" },
        { "waithidden", "waithidden SCREEN PATH [in SECONDS]", "until the widget is there and hidden" },
        { "waittext", "waittext SCREEN PATH TEXT... [in SECONDS]", "until the widget's texts hold TEXT" },
        { "waitchange", "waitchange SCREEN PATH [in SECONDS]", "until what the widget shows changes" },
        { "waittouch", "waittouch SCREEN PATH [in SECONDS]", "until a touch at the widget's centre reaches it" },
        { "click", "click SCREEN PATH", "touch the widget's centre" },
        { "clickif", "clickif SCREEN PATH", "the same when a touch reaches the widget, else nothing: both said" },
        { "scroll", "scroll SCREEN PATH DISTANCE", "turn the wheel over a scroll view (-10000 to 10000)" },
        { "type", "type SCREEN PATH TEXT...", "type into a text field" },
        { "tab", "tab N", "click bottom tab N (0 home to 5 inventory)" },
        { "tree", "tree SCREEN [PATH]", "print the widget tree below the screen or the widget" },
        { "show", "show SCREEN PATH", "show a hidden widget: test support for what no screen reaches" },
        { "item", "item SCREEN N | item SCREEN NAME...", "tap an item of an item grid (inventory, item-picker)" },
        { "row", "row SCREEN TEXT...", "tap the first row of the screen's lists showing TEXT" },
        { "inspect", "inspect SLOT", "open an equipment-bag piece in the equipment detail panel" },
        { "quit", "quit", "end the run" },
    };
    return actions;
}

std::string CScriptRunner::Help()
{
    std::string help = "script actions, one a line ('#' starts a comment; SCREEN is one of the screens "
                       "below; PATH steps: the README's \"The quorvale program\"):";
    for (const SAction& action : Actions()) {
        std::string usage = action.Usage;
        // Descriptions line up at column 44. A usage of 44 characters or more gets one blank
        // instead, so it still stands apart from its description.
        usage.resize(std::max<size_t>(usage.size() + 1, 44), ' ');
        help += std::string("\n  ") + usage + action.What;
    }
    return help;
}

const CScriptRunner::SAction* CScriptRunner::FindAction(const std::string& verb)
{
    for (const SAction& action : Actions())
        if (verb == action.Verb)
            return &action;
    return nullptr;
}

// Relies on m_pAction, which RunAction sets before any branch runs, so a branch can refuse its
// arguments without repeating its own usage.
bool CScriptRunner::Usage()
{
    return Fail(std::string("usage: ") + (m_pAction ? m_pAction->Usage : ""));
}

// The frame callback runs one frame and gives false once the program has ended; the loops below
// then stop through Ended.
CScriptRunner::CScriptRunner(CTranscript& transcript, std::function<bool()> frame)
    : m_Transcript(transcript)
    , m_Frame(std::move(frame))
{
}

// The fixed false lets a caller report and give up in one statement. The place comes from
// m_strWhere, so why needs to hold only the reason.
bool CScriptRunner::Fail(const std::string& why)
{
    m_Transcript.Print("error: " + m_strWhere + why);
    return false;
}

bool CScriptRunner::Ended()
{
    // A stop signal is no mistake of the script's: the program says how the run ended.
    return CStopSignals::Caught() != 0 ? false : Fail("the program ended");
}

QV_EVERY_FRAME bool CScriptRunner::Frames(double seconds)
{
    // Rounded to the nearest frame: 0.02 s is 1.2 frames and runs one, 0.005 s is 0.3 and runs
    // none. Real time plays no part here.
    const auto frames = static_cast<long>(std::lround(seconds / FRAME_SECONDS));
    for (long i = 0; i < frames; ++i)
        if (!m_Frame())
            return Ended();
    return true;
}

// False means only that the program ended, which has then been reported. Running out of time
// returns true with reached false, so a caller must look at both and word the timeout itself.
QV_EVERY_FRAME bool CScriptRunner::Until(double seconds, const std::function<bool()>& done, bool& reached)
{
    const auto frames = static_cast<long>(std::ceil(seconds / FRAME_SECONDS));
    const auto deadline = std::chrono::steady_clock::now()
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds));
    for (long i = 0;; ++i) {
        reached = done();
        // Gives up only when the frames and the real seconds are both used up. With 10 s at a high
        // game speed, the 600 frames are soon over but a server still gets its 10 real seconds;
        // when frames are slow, the game still gets all 600. The condition is tested before the
        // first frame, so a wait for something already true runs none, and neither does a wait of
        // 0 seconds.
        if (reached || (i >= frames && std::chrono::steady_clock::now() >= deadline))
            return true;
        if (!m_Frame())
            return Ended();
    }
}

bool CScriptRunner::Run(CScriptInput& in)
{
    std::string line;
    while (!m_bQuit) {
        const CScriptInput::EResult result = in.Next(line);
        // Without a line there is no place to name, so an error while waiting for input does not
        // blame the line before.
        m_strWhere = result == CScriptInput::NOTHING_YET || result == CScriptInput::END
            ? std::string()
            : in.GetName() + ":" + std::to_string(in.GetLineNumber()) + ": ";
        switch (result) {
        case CScriptInput::LINE:
            // The first action that fails ends the run; the lines after it are not read.
            if (!RunLine(line, m_strWhere))
                return false;
            break;
        case CScriptInput::NOTHING_YET:
            // The next line may be slow to come, as from a terminal, so the program goes on
            // running a frame at a time between two looks at the input.
            if (!m_Frame())
                return Ended();
            break;
        case CScriptInput::END:
            // A script may simply stop: the end of the input counts as success, just like quit.
            return true;
        case CScriptInput::TOO_LONG:
            return Fail(
                "an action line is longer than " + std::to_string(CScriptInput::MAX_LINE) + " characters");
        case CScriptInput::READ_ERROR:
            return Fail("cannot read the actions: " + in.GetError());
        }
    }
    return true;
}

bool CScriptRunner::RunLine(const std::string& line, const std::string& where)
{
    std::stringstream words(line.substr(0, CommentStart(line)));
    std::vector<std::string> args;
    for (std::string w; words >> w;)
        args.push_back(w);
    // A blank or comment line returns before the output marks are touched, so it may stand between
    // a click and the waitline that looks for the click's output.
    if (args.empty())
        return true;
    // Run passes m_strWhere itself as where, so from this assignment on where holds the longer
    // text too and no longer serves as the plain prefix.
    m_strWhere = where + Quoted(args) + ": ";
    const std::string verb = args.front();
    args.erase(args.begin());
    // Marks where this action's output begins, but puts the mark aside until the action is over: a
    // waitline must still search from the start of the previous action's output. If a click starts
    // at transcript line count 40, m_nOutputFrom becomes 40 after it, and the next waitline
    // searches from there.
    m_nNextOutputFrom = m_Transcript.GetLineCount();
    const bool ok = RunAction(verb, args);
    // What the action changed shows at once, not only after the next frame.
    m_Transcript.Observe();
    m_nOutputFrom = m_nNextOutputFrom;
    return ok;
}

// Takes a trailing "in SECONDS" off args; without one, seconds keeps the default the caller put
// in. Something must stand before it: "waitline logged in 5" looks for "logged" for 5 seconds,
// while "waitline in 5" looks for the text "in 5".
bool CScriptRunner::TakeSeconds(const std::string& what, std::vector<std::string>& args, double& seconds)
{
    const size_t end = args.size();
    if (end < 3 || args[end - 2] != "in")
        return true;
    if (!Seconds(what, args[end - 1], seconds))
        return false;
    args.resize(end - 2);
    return true;
}

bool CScriptRunner::UntilWidget(const std::string& what, const std::string& screen, const std::string& path,
    double seconds, const std::function<bool(const CSceneNode*)>& done)
{
    // Waiting cannot mend a wrong name, so it fails at once. A known screen that is not built, or
    // a widget not there yet, is waited for.
    if (!CScreenNames::IsKnown(screen))
        return Fail("unknown screen \"" + screen + "\" (expected one of: " + CScreenNames::List() + ")");
    bool reached = false;
    if (!Until(
            seconds,
            [&] {
                // Looked up afresh at each test, because the frames in between may build or remove
                // the screen and its widgets, and a kept pointer could outlive its node.
                CSceneNode* root = CScreenNames::Root(screen);
                const CSceneNode* node = root ? CWidgetPath::Find(root, path) : nullptr;
                return node && done(node);
            },
            reached))
        return false;
    if (reached)
        return true;
    // Why not: the lookup's own error names what is missing.
    if (const CSceneNode* node = Node(screen, path))
        return Fail(what + " within " + CArgumentValue::Shown(seconds) + " s (now "
            + (CScreenNames::IsShown(node) ? "it shows: " + CShownText::Below(node) : std::string("hidden"))
            + ")");
    // Node has already printed why the widget was not found; another Fail here would report the
    // same miss twice.
    return false;
}

bool CScriptRunner::Seconds(const std::string& what, const std::string& text, double& seconds)
{
    std::string error;
    if (!CArgumentValue::ReadNumber(what + "'s seconds", text, 0.0, MAX_WAIT, seconds, error))
        return Fail(error);
    return true;
}

CSceneNode* CScriptRunner::Screen(const std::string& name)
{
    if (!CScreenNames::IsKnown(name)) {
        Fail("unknown screen \"" + name + "\" (expected one of: " + CScreenNames::List() + ")");
        return nullptr;
    }
    CSceneNode* root = CScreenNames::Root(name);
    // The name is right but the screen is not built, so the message tells what is on top instead.
    // OnTop gives an empty string, not null, when there is nothing, hence the look at its first
    // character.
    if (!root)
        Fail("the " + name + " screen is not there yet (on top: "
            + (*CScreenNames::OnTop() ? CScreenNames::OnTop() : "nothing") + ")");
    return root;
}

CSceneNode* CScriptRunner::Node(const std::string& screen, const std::string& path)
{
    CSceneNode* root = Screen(screen);
    if (!root)
        return nullptr;
    if (CSceneNode* node = CWidgetPath::Find(root, path))
        return node;
    // Where the path stops: the longest part of it that leads somewhere.
    std::string found;
    std::string missing = path;
    // Tries ever longer beginnings of the path until one leads nowhere. For "a:b:c" where a has no
    // child b, "a" is found and "a:b" is not, so found stays "a" and missing "b:c", which is then
    // cut to "b" for the message.
    for (size_t colon = path.find(':'); colon != std::string::npos; colon = path.find(':', colon + 1)) {
        if (!CWidgetPath::Find(root, path.substr(0, colon)))
            break;
        found = path.substr(0, colon);
        missing = path.substr(colon + 1);
    }
    missing = missing.substr(0, missing.find(':'));
    Fail("no widget " + path + " on " + screen + ": " + (found.empty() ? screen : found) + " has no child \""
        + missing + "\" (tree " + screen + (found.empty() ? "" : " " + found) + " lists them)");
    return nullptr;
}

bool CScriptRunner::Reachable(const std::string& what, const CWidget* widget)
{
    const std::string why = Unreachable(widget);
    return why.empty() || Fail(what + " cannot reach it: " + why);
}

bool CScriptRunner::Click(const std::string& what, CWidget* widget)
{
    if (!Reachable("the click on " + what, widget))
        return false;
    // Reachable has the better reasons, but the touch itself can still be refused, and that must
    // fail the action too.
    return CTouchInput::Inst().Click(widget)
        || Fail("the click on " + what + " cannot reach it: nothing there takes the touch");
}

bool CScriptRunner::ClickIf(const std::string& screen, const std::string& path)
{
    // A mistake in the name is the script's, not an optional panel's absence.
    if (!CScreenNames::IsKnown(screen))
        return Fail("unknown screen \"" + screen + "\" (expected one of: " + CScreenNames::List() + ")");
    const std::string what = screen + " " + path;
    CSceneNode* root = CScreenNames::Root(screen);
    // A plain node becomes null in the cast, so it is reported like a widget that is not there.
    auto* widget = dynamic_cast<CWidget*>(root ? CWidgetPath::Find(root, path) : nullptr);
    std::string why = !root ? "the " + screen + " screen is not there"
        : !widget           ? "no such widget is there"
                            : Unreachable(widget);
    if (why.empty()) {
        // Printed before the touch, so that whatever the click prints comes after it. If the touch
        // is then refused, the "not clicked" line follows this one.
        m_Transcript.Print("> click " + what);
        if (CTouchInput::Inst().Click(widget))
            return true;
        why = "nothing there takes the touch";
    }
    m_Transcript.Print("> clickif " + what + ": not clicked, " + why);
    // Not clicking is a normal outcome here: apart from an unknown screen name, the script goes on
    // and only the transcript tells the difference.
    return true;
}

bool CScriptRunner::Row(const std::vector<std::string>& args)
{
    if (args.size() < 2)
        return Usage();
    CSceneNode* root = Screen(args[0]);
    if (!root)
        return false;
    const std::string text = Joined(args, 1, args.size());
    const std::string what = "row " + args[0] + " " + text;
    // On a miss the search has been through all the lists, so Shown separates a wrong text (some
    // rows) from lists that are still empty (0 rows).
    const CListRow row = CListRow::Find(root, text);
    if (!row.Row)
        return Fail(what + ": no row of the " + args[0] + " screen's lists shows that (they show "
            + std::to_string(row.Shown) + " rows; tree " + args[0] + " lists them)");
    // Says which row was picked before the tap, since the text may match more rows than the script
    // meant and the first one wins.
    m_Transcript.Print("> " + what + ": " + row.Texts);
    if (!row.Target)
        return Fail(what + ": the row takes no touches");
    return Click(what, row.Target);
}

// Gets the words after the verb; the waits cut a trailing "in SECONDS" off them. False means the
// error is already printed, so no caller adds another.
bool CScriptRunner::RunAction(const std::string& verb, std::vector<std::string>& args)
{
    m_pAction = FindAction(verb);
    if (!m_pAction) {
        std::string verbs;
        // Puts " or " before the last verb, told by its address in the table, and commas between
        // the others.
        for (const SAction& action : Actions())
            verbs += std::string(verbs.empty() ? "" : &action == &Actions().back() ? " or " : ", ") + action.Verb;
        return Fail("unknown action \"" + verb + "\" (expected " + verbs + ")");
    }
    if (verb == "quit") {
        // Run tests the flag before it asks for another line; RunLine still finishes this one.
        m_bQuit = true;
        return true;
    }
    if (verb == "wait") {
        double seconds = 0.0;
        if (args.size() != 1)
            return Usage();
        return Seconds("wait", args[0], seconds) && Frames(seconds);
    }
    if (verb == "waitfor") {
        double seconds = DEFAULT_WAIT;
        if (args.empty() || args.size() > 2)
            return Usage();
        const std::string& screen = args[0];
        if (!CScreenNames::IsKnown(screen))
            return Fail("unknown screen \"" + screen + "\" (expected one of: " + CScreenNames::List() + ")");
        if (args.size() == 2 && !Seconds("waitfor", args[1], seconds))
            return false;
        bool reached = false;
        if (!Until(
                seconds, [&] { return CScreenNames::IsUp(screen); }, reached))
            return false;
        if (!reached) {
            const char* top = CScreenNames::OnTop();
            return Fail("no " + screen + " within " + CArgumentValue::Shown(seconds)
                + " s (on top: " + (*top ? top : "nothing") + ")");
        }
        return true;
    }
    if (verb == "waitline") {
        double seconds = DEFAULT_WAIT;
        if (!TakeSeconds("waitline", args, seconds))
            return false;
        if (args.empty())
            return Usage();
        const std::string text = Joined(args, 0, args.size());
        // From the previous action's output: what the click before printed counts.
        size_t from = m_nOutputFrom;
        bool reached = false;
        // The first test comes before any frame, so a line that the previous action printed at
        // once ends the wait immediately.
        if (!Until(
                seconds, [&] { return m_Transcript.FindLine(from, text); }, reached))
            return false;
        if (!reached)
            return Fail("no line with \"" + text + "\" within " + CArgumentValue::Shown(seconds) + " s");
        // The next waitline looks past the line found: two waits find two lines.
        m_nNextOutputFrom = from;
        return true;
    }
    // These four share one form, a screen and a path with an optional time, and differ only in the
    // test they hand to UntilWidget.
    if (verb == "waitshown" || verb == "waithidden" || verb == "waitchange" || verb == "waittouch") {
        double seconds = DEFAULT_WAIT;
        if (!TakeSeconds(verb, args, seconds))
            return false;
        if (args.size() != 2)
            return Usage();
        if (verb == "waitshown")
            return UntilWidget("not shown", args[0], args[1], seconds,
                [](const CSceneNode* node) { return CScreenNames::IsShown(node); });
        if (verb == "waithidden")
            return UntilWidget("still shown", args[0], args[1], seconds,
                [](const CSceneNode* node) { return !CScreenNames::IsShown(node); });
        if (verb == "waittouch")
            return UntilWidget("no touch reaches it", args[0], args[1], seconds, [](const CSceneNode* node) {
                // A plain node can take no touch, so the test stays false and the wait runs its
                // full time.
                const auto* widget = dynamic_cast<const CWidget*>(node);
                return widget && Unreachable(widget).empty();
            });
        // No frame has run since the previous action: what the widget shows now is what
        // it showed before the answer that action asked for.
        const std::string before = ShownBelow(args[0], args[1]);
        // The test runs only while the widget is there. One that was missing and appears counts as
        // a change; one that vanishes does not, and the wait then ends with the lookup's error.
        return UntilWidget("no change from " + before, args[0], args[1], seconds,
            [&](const CSceneNode*) { return ShownBelow(args[0], args[1]) != before; });
    }
    if (verb == "waittext") {
        double seconds = DEFAULT_WAIT;
        if (!TakeSeconds("waittext", args, seconds))
            return false;
        // Counted after the time is taken off: "waittext home a in 5" leaves two words, so it is
        // refused for want of a text.
        if (args.size() < 3)
            return Usage();
        const std::string text = Joined(args, 2, args.size());
        return UntilWidget("no \"" + text + "\"", args[0], args[1], seconds, [&text](const CSceneNode* node) {
            return CScreenNames::IsShown(node) && CShownText::Below(node).find(text) != std::string::npos;
        });
    }
    if (verb == "clickif") {
        if (args.size() != 2)
            return Usage();
        return ClickIf(args[0], args[1]);
    }
    if (verb == "click") {
        if (args.size() != 2)
            return Usage();
        CSceneNode* node = Node(args[0], args[1]);
        if (!node)
            return false;
        auto* widget = dynamic_cast<CWidget*>(node);
        if (!widget)
            return Fail(args[0] + " " + args[1] + " is a plain node: it cannot be clicked");
        m_Transcript.Print("> click " + args[0] + " " + args[1]);
        return Click(args[0] + " " + args[1], widget);
    }
    if (verb == "scroll") {
        double distance = 0.0;
        std::string error;
        if (args.size() != 3)
            return Usage();
        // Read before the widget is looked up, so a bad distance is reported even when the screen
        // is not there.
        if (!CArgumentValue::ReadNumber("scroll's distance", args[2], -MAX_SCROLL, MAX_SCROLL, distance, error))
            return Fail(error);
        CSceneNode* node = Node(args[0], args[1]);
        if (!node)
            return false;
        auto* view = dynamic_cast<CScrollView*>(node);
        if (!view)
            return Fail(args[0] + " " + args[1] + " is a " + CWidgetTree::KindOf(node) + ", not a scroll view");
        const std::string what = "the wheel over " + args[0] + " " + args[1];
        if (const std::string why = Unwheeled(view); !why.empty())
            return Fail(what + " cannot reach it: " + why);
        m_Transcript.Print("> scroll " + args[0] + " " + args[1] + " " + args[2]);
        return CTouchInput::Inst().Wheel(view, static_cast<float>(distance))
            || Fail(what + " cannot reach it: it is not on the running scene");
    }
    if (verb == "type") {
        if (args.size() < 3)
            return Usage();
        CSceneNode* node = Node(args[0], args[1]);
        if (!node)
            return false;
        auto* field = dynamic_cast<CTextField*>(node);
        if (!field)
            return Fail(
                args[0] + " " + args[1] + " is a " + CWidgetTree::KindOf(node) + ", not a text field");
        // As a player's keyboard: only into a field a touch can reach.
        if (!Reachable("typing into " + args[0] + " " + args[1], field))
            return false;
        // For a password field the transcript gets one star for each byte of this text, so "abc"
        // is printed as "***".
        const std::string text = Joined(args, 2, args.size());
        // What a password field shows: never its text.
        m_Transcript.Print("> type " + args[0] + " " + args[1] + " "
            + (field->IsPasswordEnabled() ? std::string(text.size(), '*') : text));
        // Cleared first, so that the result does not depend on what the field held before.
        field->SetString("");
        field->TypeText(text);
        return true;
    }
    if (verb == "tab") {
        long tab = 0;
        std::string error;
        if (args.size() != 1)
            return Usage();
        if (!CArgumentValue::ReadWhole("tab", args[0], 0, CMainPanel::TABS - 1, tab, error))
            return Fail(error);
        CMainPanel* main = CMainPanel::Inst();
        if (!main)
            return Fail("tab " + args[0] + ": the main screen is not there yet");
        // The range check above makes the cast sound: tab lies between 0 and TABS - 1.
        CWidget* button = main->GetTabButton(static_cast<unsigned>(tab));
        if (!button)
            return Fail("the main screen has no tab " + args[0]);
        m_Transcript.Print("> tab " + args[0]);
        return Click("tab " + args[0], button);
    }
    if (verb == "tree") {
        if (args.empty() || args.size() > 2)
            return Usage();
        CSceneNode* node = Node(args[0], args.size() == 2 ? args[1] : std::string());
        if (!node)
            return false;
        // The tree is indented by two blanks, which sets its lines apart from the "> " lines of
        // the actions.
        CWidgetTree::Print(node, args.size() == 2 ? args[0] + " " + args[1] : args[0],
            [this](const std::string& line) { m_Transcript.Print("  " + line); });
        return true;
    }
    if (verb == "show") {
        if (args.size() != 2)
            return Fail("usage: show SCREEN PATH");
        CSceneNode* node = Node(args[0], args[1]);
        if (!node)
            return false;
        // Sets only this node's own flag. Under a hidden parent it still does not count as shown,
        // because IsShown asks every node above it too.
        node->SetVisible(true);
        return true;
    }
    if (verb == "item") {
        if (args.size() < 2)
            return Usage();
        // A position when it reads as a number, else an item's name: a name finds its
        // item wherever later drops have sorted it.
        const bool byName = std::isalpha(static_cast<unsigned char>(args[1][0])) != 0;
        std::string name;
        for (size_t i = 1; i < args.size(); ++i)
            name += (i > 1 ? " " : "") + args[i];
        long index = 0;
        std::string error;
        // A position is a single word, so "item inventory 3 4" is refused, while a name may run to
        // several words.
        if (!byName && args.size() != 2)
            return Usage();
        if (!byName && !CArgumentValue::ReadWhole("item", args[1], 0, UINT16_MAX, index, error))
            return Fail(error);
        // Only tested, not kept: it reports a screen that is not built. For the inventory it also
        // means the Inst() taken below is not null when its icons are read.
        if (!Screen(args[0]))
            return false;
        CShowPropPanel* grid = nullptr;
        if (args[0] == "inventory")
            grid = CInventoryPage::Inst();
        else if (args[0] == "item-picker")
            grid = CPropSelectPanel::Inst();
        else
            return Fail("item " + args[0] + " " + name + ": the " + args[0]
                + " screen has no item grid (expected inventory or item-picker)");
        std::vector<CPropIcon*> shown;
        // Positions count only the icons that are visible and hold an item. If the first icon is
        // empty, the second hidden and the next two filled, item 0 is the third icon and item 1
        // the fourth.
        for (CPropIcon* icon : grid->GetIcons())
            if (icon->IsVisible() && icon->GetProp())
                shown.push_back(icon);
        const std::string what = "item " + args[0] + " " + name;
        if (byName) {
            // The whole name must match, capitals included; of several items with the same name
            // the first shown is taken.
            const auto named = std::find_if(shown.begin(), shown.end(),
                [&name](const CPropIcon* icon) { return icon->GetProp()->GetPropName() == name; });
            if (named == shown.end())
                return Fail(what + ": the grid shows no item of that name");
            // Turned into a position, so that a name and a number go the same way from here on.
            index = static_cast<long>(named - shown.begin());
        }
        if (static_cast<size_t>(index) >= shown.size())
            return Fail(
                what + ": the grid shows " + std::to_string(shown.size()) + " items (the first is 0)");
        CPropIcon* icon = shown[static_cast<size_t>(index)];
        m_Transcript.Print("> " + what + ": " + icon->GetProp()->GetPropName());
        // The item's quality frame takes the tap.
        CSceneNode* picture = icon->GetNode()->GetChildByTag(0);
        // Either step may find nothing, the tagged picture or its first child; both end in the
        // same error, not in a tap on null.
        auto* frame = picture ? dynamic_cast<CWidget*>(picture->GetFirstChild()) : nullptr;
        if (!frame)
            return Fail(what + ": its icon has no frame to tap");
        return Click(what, frame);
    }
    if (verb == "row")
        return Row(args);
    if (verb == "inspect") {
        long slot = 0;
        std::string error;
        if (args.size() != 1)
            return Usage();
        if (!CArgumentValue::ReadWhole("inspect", args[0], 0, UINT16_MAX, slot, error))
            return Fail(error);
        CEquipmentInfoPanel* panel = CEquipmentInfoPanel::Inst();
        if (!panel)
            return Fail("inspect " + args[0] + ": the main screen is not there yet");
        CPlayer* player = CPlayer::GetMainPlayer();
        CInventory* bag = player ? player->GetInventory(PLAYER_INVENTORY_EQUIPMENT) : nullptr;
        if (!bag)
            return Fail("inspect " + args[0] + ": no character is logged in");
        // Checked before the cast below, which would otherwise wrap a large slot to a small one
        // where unsigned short has 16 bits.
        if (slot >= bag->GetSize())
            return Fail("inspect " + args[0] + ": past the equipment bag's " + std::to_string(bag->GetSize())
                + " slots (the first is 0)");
        // An empty slot and an item of another kind both come out of the cast as null, so one
        // message covers the two.
        auto* item = dynamic_cast<CPropEquipment*>(bag->GetProp(static_cast<unsigned short>(slot)));
        if (!item)
            return Fail("inspect " + args[0] + ": no equipment in that slot of the equipment bag");
        m_Transcript.Print("> inspect " + args[0] + ": " + item->GetPropName());
        // Opens the panel directly, without a touch, so the bag page need not be on top and no
        // reach test is made.
        panel->ShowPropEquipment(item, CEquipmentInfoPanel::OWNER_PLAYER);
        return true;
    }
    // Every action of the table is one of the above.
    return Fail("the action \"" + verb + "\" is not built");
}
