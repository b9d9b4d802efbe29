/*
 * Plays a script of UI actions against the live screens. Run reads the lines, drops comments and
 * blanks and hands each remaining line to RunLine, which picks the action by its verb and word
 * count. Time passes through the m_Frame callback, which the waiting actions call repeatedly; a
 * false from it means that the program ended. A failed action is reported in the transcript
 * through Fail and stops the script, so each line can build on the ones before it.
 */
#include "app/main/CScriptRunner.h"

#include "app/CLoginPanel.h"
#include "app/CMainPanel.h"
#include "app/COptionPage.h"
#include "app/CReLoginPanel.h"
#include "app/CSelectCharPanel.h"
#include "app/main/CTranscript.h"
#include "engine/CTextField.h"
#include "engine/CTouchInput.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/CDailyBattlePanel.h"
#include "ui/battle/CSceneChange.h"
#include "ui/battle/NewPlayerPrompt.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/home/CAchievement.h"
#include "ui/home/CHomePage.h"
#include "ui/home/CPray.h"
#include "ui/store/ActivityPage.h"
#include "ui/store/FullServiceChargePage.h"
#include "ui/store/LimitedPurchasePage.h"
#include "ui/store/LoginWelfarePage.h"
#include "ui/store/NewPlayerWelfarePage.h"
#include "ui/store/OpenServiceActivityPage.h"
#include "ui/store/PackageContentsPage.h"
#include "ui/store/RechargeWelfarePage.h"
#include "ui/store/RichList.h"
#include "ui/store/UpgradeWelfarePage.h"
#include "ui/store/VIPWelfarePage.h"
#include "ui/store/WelfarePage.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// m_Frame is given no duration, so the waits count each call as this much time.
constexpr double FRAME_SECONDS = 1.0 / 60.0;
// In game seconds, for waitfor and waitline without a limit of their own: about 3600 frames.
constexpr double DEFAULT_WAIT = 60.0;
// No action may keep the program busy longer than this much game time.
constexpr double MAX_WAIT = 24.0 * 3600.0;

// Null for an unknown name as well as for a screen that has no instance now. FindWidget uses these
// names; waitfor compares with CTranscript::CurrentScreen() instead.
CUIFrame* ScreenByName(const std::string& name)
{
    if (name == "login")
        return CLoginPanel::Inst();
    if (name == "reconnect")
        return CReLoginPanel::Inst();
    if (name == "create")
        return CSelectCharPanel::Inst();
    if (name == "main")
        return CMainPanel::Inst();
    if (name == "settings")
        return COptionPage::Inst();
    // The prompt is reached through the main panel, so that has to exist first.
    if (name == "prompt")
        return CMainPanel::Inst() ? CMainPanel::Inst()->GetPrompt() : nullptr;
    if (name == "welfare")
        return WelfarePage::Inst();
    if (name == "welfare-new")
        return NewPlayerWelfarePage::Inst();
    if (name == "welfare-login")
        return LoginWelfarePage::Inst();
    if (name == "welfare-recharge")
        return RechargeWelfarePage::Inst();
    if (name == "welfare-level")
        return UpgradeWelfarePage::Inst();
    if (name == "welfare-vip")
        return VIPWelfarePage::Inst();
    if (name == "activity")
        return ActivityPage::Inst();
    if (name == "open-server")
        return OpenServiceActivityPage::Inst();
    if (name == "server-recharge")
        return FullServiceChargePage::Inst();
    if (name == "sale")
        return LimitedPurchasePage::Inst();
    if (name == "giftbox")
        return PackageContentsPage::Inst();
    if (name == "ranking")
        return RichList::Inst();
    if (name == "equipment")
        return CEquipmentInfoPanel::Inst();
    if (name == "battle")
        return CBattlePage::Inst();
    if (name == "stage")
        return CSceneChange::Inst();
    if (name == "daily")
        return CDailyBattlePanel::Inst();
    if (name == "home")
        return CHomePage::Inst();
    if (name == "pray")
        return CPray::Inst();
    if (name == "achievement")
        return CAchievement::Inst();
    return nullptr;
}

// A path of names and "#tag" steps below the screen's root.
CWidget* FindWidget(const std::string& screen, const std::string& path)
{
    // "list:#485:ok" goes to the child named list, its child with tag 485, then the child named
    // ok. A step that finds nothing leaves node null and ends the walk. A node that is no CWidget
    // gives null as well.
    CUIFrame* frame = ScreenByName(screen);
    CSceneNode* node = frame ? frame->GetNode() : nullptr;
    std::stringstream steps(path);
    std::string step;
    while (node && std::getline(steps, step, ':')) {
        if (step.size() > 1 && step[0] == '#')
            node = node->GetChildByTag(std::atoi(step.c_str() + 1));
        else
            node = node->GetChildByName(step);
    }
    return dynamic_cast<CWidget*>(node);
}

// The fallback is returned for empty text, trailing characters as in "12x", a negative number or
// NaN. Larger values, infinity included, are cut to MAX_WAIT, which keeps the frame count in
// Frames within a long.
double ParseSeconds(const std::string& text, double fallback)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(value >= 0.0))
        return fallback;
    return value < MAX_WAIT ? value : MAX_WAIT;
}

} // namespace

CScriptRunner::CScriptRunner(CTranscript& transcript, std::function<bool()> frame)
    : m_Transcript(transcript)
    , m_Frame(std::move(frame))
{
}

// The result is false in every case, so a caller can report and give up in one return statement.
bool CScriptRunner::Fail(const std::string& why)
{
    m_Transcript.Print("error: " + why);
    return false;
}

bool CScriptRunner::Frames(double seconds)
{
    // Rounded to the nearest frame: 0.01 s is 0.6 of a frame and runs one, 0.005 s is 0.3 and runs
    // none.
    const long frames = static_cast<long>(seconds / FRAME_SECONDS + 0.5);
    for (long i = 0; i < frames; ++i)
        if (!m_Frame())
            return Fail("the program ended");
    return true;
}

bool CScriptRunner::Run(std::istream& in)
{
    std::string line;
    // m_bQuit is tested before reading, so nothing after a quit line is taken from the stream.
    while (!m_bQuit && std::getline(in, line)) {
        if (line.size() > 4096)
            return Fail("action line too long");
        // "wait 2 # pause" is cut before the '#', while in "click main #485" the digit after it
        // keeps the tag. The test for position 0 comes first, so that line[hash - 1] is not read
        // before the start of the line.
        const size_t hash = line.find('#');
        // A '#' starts a comment only at the start or after a space ("#485" is a tag).
        if (hash == 0
            || (hash != std::string::npos && line[hash - 1] == ' '
                && (hash + 1 >= line.size() || line[hash + 1] == ' ')))
            line.resize(hash);
        // '\r' counts as blank, so the empty lines of a CR LF script are skipped too.
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        if (!RunLine(line))
            return false;
    }
    return true;
}

// Words are split at whitespace, which also drops the '\r' of a CR LF line. A known verb with the
// wrong number of words matches no branch and ends as an unknown action.
bool CScriptRunner::RunLine(const std::string& line)
{
    std::stringstream words(line);
    std::string verb;
    words >> verb;
    std::vector<std::string> args;
    for (std::string w; words >> w;)
        args.push_back(w);

    // Quitting is a success: Run sees the flag, stops and returns true.
    if (verb == "quit") {
        m_bQuit = true;
        return true;
    }
    if (verb == "wait" && args.size() == 1)
        return Frames(ParseSeconds(args[0], 0.0));
    if (verb == "waitfor" && !args.empty()) {
        // The screen's name may have several words; a number after them is the limit.
        double limit = DEFAULT_WAIT;
        // -1 serves as the mark for "not a number", since ParseSeconds accepts no negative value.
        // "waitfor main 30" waits for main up to 30 s; a single word is taken as the name even if
        // it is a number.
        if (args.size() > 1 && ParseSeconds(args.back(), -1.0) >= 0.0) {
            limit = ParseSeconds(args.back(), DEFAULT_WAIT);
            args.pop_back();
        }
        std::string screen;
        for (const std::string& a : args)
            screen += (screen.empty() ? "" : " ") + a;
        // The screen is looked at before the first frame, so one already there costs no time and a
        // limit of 0 still gets one look.
        for (double t = 0; t <= limit; t += FRAME_SECONDS) {
            if (CTranscript::CurrentScreen() == screen)
                return true;
            if (!m_Frame())
                return Fail("the program ended");
        }
        return Fail("no " + screen + " within " + std::to_string(static_cast<int>(limit)) + " s");
    }
    if (verb == "waitline" && !args.empty()) {
        double limit = DEFAULT_WAIT;
        // The word "in" is needed because the text may itself end in a number: "waitline gold 50
        // in 5" looks for "gold 50" for 5 s, "waitline gold 50" for the same text with the default
        // limit. Three words at least leave one for the text.
        if (args.size() >= 3 && args[args.size() - 2] == "in") {
            limit = ParseSeconds(args.back(), DEFAULT_WAIT);
            args.resize(args.size() - 2);
        }
        std::string text;
        for (const std::string& a : args)
            text += (text.empty() ? "" : " ") + a;
        // Taken before any frame runs, as the starting point of the search: lines printed earlier,
        // even by the action just before, are not meant to end the wait.
        const size_t from = m_Transcript.GetLineCount();
        for (double t = 0; t <= limit; t += FRAME_SECONDS) {
            if (m_Transcript.HasLineSince(from, text))
                return true;
            if (!m_Frame())
                return Fail("the program ended");
        }
        return Fail("no line with \"" + text + "\" within " + std::to_string(static_cast<int>(limit)) + " s");
    }
    if (verb == "click" && args.size() == 2) {
        CWidget* widget = FindWidget(args[0], args[1]);
        if (!widget)
            return Fail("no widget " + args[1] + " on " + args[0]);
        // Echoed before the click, so whatever the click prints follows its cause in the
        // transcript.
        m_Transcript.Print("> click " + args[0] + " " + args[1]);
        if (!CTouchInput::Inst().Click(widget))
            return Fail("the click on " + args[1] + " did not reach it");
        return true;
    }
    if (verb == "type" && args.size() >= 3) {
        // Null for a missing widget and for one that is no text field; both get the same error.
        auto* field = dynamic_cast<CTextField*>(FindWidget(args[0], args[1]));
        if (!field)
            return Fail("no text field " + args[1] + " on " + args[0]);
        // The words are joined again with single spaces, so a run of spaces in the script is typed
        // as one.
        std::string text;
        for (size_t i = 2; i < args.size(); ++i)
            text += (i > 2 ? " " : "") + args[i];
        // What a password field shows: never its text.
        m_Transcript.Print("> type " + args[0] + " " + args[1] + " "
            + (field->IsPasswordEnabled() ? std::string(text.size(), '*') : text));
        // Emptied first, so that the typed text replaces what the field held instead of adding to
        // it.
        field->SetString("");
        field->TypeText(text);
        return true;
    }
    if (verb == "tab" && args.size() == 1) {
        CWidget* button = CMainPanel::Inst()
            ? CMainPanel::Inst()->GetTabButton(static_cast<unsigned>(std::atoi(args[0].c_str())))
            : nullptr;
        // Reached both when there is no main panel and when it has no such button.
        if (!button)
            return Fail("no tab " + args[0]);
        m_Transcript.Print("> tab " + args[0]);
        if (!CTouchInput::Inst().Click(button))
            return Fail("the click on tab " + args[0] + " did not reach it");
        return true;
    }
    if (verb == "inspect" && args.size() == 1) {
        CPlayer* player = CPlayer::GetMainPlayer();
        CEquipmentInfoPanel* panel = CEquipmentInfoPanel::Inst();
        char* end = nullptr;
        const unsigned long slot = std::strtoul(args[0].c_str(), &end, 10);
        CInventory* bag = player ? player->GetInventory(PLAYER_INVENTORY_EQUIPMENT) : nullptr;
        // The tests run from left to right: the bag must exist before its size is read, "3x" is
        // refused by its leftover text, and the slot is compared at full width before the cast.
        // Otherwise 65539 would shrink to slot 3. A prop that is not equipment gives null through
        // the dynamic_cast.
        auto* item = bag && *end == '\0' && slot < bag->GetSize()
            ? dynamic_cast<CPropEquipment*>(bag->GetProp(static_cast<unsigned short>(slot)))
            : nullptr;
        if (!item || !panel)
            return Fail("no equipment in bag slot " + args[0]);
        m_Transcript.Print("> inspect " + args[0] + ": " + item->GetPropName());
        // The panel is told directly, with no click involved, so the item needs no visible widget.
        panel->ShowPropEquipment(item, CEquipmentInfoPanel::OWNER_PLAYER);
        return true;
    }
    return Fail("unknown action: " + verb);
}
