// The README's tables are what a new user reads to write a script: the actions every
// action the runner knows and no other, and the printed lines every kind the transcript
// prints; for the screen names it sends to the program's help, which names every screen
// the program takes.
#include "program/CScreenNames.h"
#include "program/CScriptRunner.h"
#include "program/CTranscript.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace {

// The names in backquotes in the first column of the table after the marker line.
std::set<std::string> TableNames(std::istream& in, const std::string& marker)
{
    std::set<std::string> names;
    std::string line;
    while (std::getline(in, line) && line.find(marker) == std::string::npos) { }
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.rfind("| ", 0) != 0) {
            if (inTable)
                break;
            continue;
        }
        inTable = true;
        const std::string first = line.substr(0, line.find(" |", 1));
        for (size_t open = first.find('`'); open != std::string::npos; open = first.find('`', open + 1)) {
            const size_t close = first.find('`', open + 1);
            if (close == std::string::npos)
                break;
            names.insert(first.substr(open + 1, close - open - 1));
            open = close;
        }
    }
    return names;
}

std::set<std::string> ReadmeTable(const std::string& marker)
{
    std::ifstream readme(std::string(QV_SOURCE_DIR) + "/README.md");
    EXPECT_TRUE(readme.good());
    return TableNames(readme, marker);
}

TEST(ReadmeTables, TheReadmeSendsForTheScreenNamesToTheHelpWhichNamesEachScreenOnce)
{
    // The README keeps no list of its own that could fall behind the program's.
    std::ifstream readme(std::string(QV_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme.good());
    const std::string text((std::istreambuf_iterator<char>(readme)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("SCREEN is one of the screen names that `quorvale --help` lists"), std::string::npos);
    EXPECT_EQ(text.find("| `splash` |"), std::string::npos) << "the README lists screen names of its own";

    // Each line of the help after its first: two spaces, the name, its words.
    std::istringstream help(CScreenNames::Help());
    std::string line;
    ASSERT_TRUE(std::getline(help, line));
    std::set<std::string> named;
    while (std::getline(help, line)) {
        ASSERT_EQ(line.rfind("  ", 0), 0u) << line;
        const size_t end = line.find(' ', 2);
        ASSERT_NE(end, std::string::npos) << "no words for " << line;
        const std::string name = line.substr(2, end - 2);
        EXPECT_TRUE(named.insert(name).second) << name << " twice";
        EXPECT_NE(line.find_first_not_of(' ', end), std::string::npos) << "no words for " << name;
    }
    std::set<std::string> known;
    for (int i = 0; i < CScreenNames::Count(); ++i)
        known.insert(CScreenNames::NameAt(i));
    EXPECT_EQ(named, known);
    EXPECT_EQ(CScreenNames::NameAt(CScreenNames::Count()), nullptr);
}

TEST(ReadmeTables, TheReadmeDescribesEveryActionTheRunnerKnowsAndNoOther)
{
    // Each entry's first word is its action.
    std::set<std::string> listed;
    for (const std::string& entry : ReadmeTable("### Actions"))
        listed.insert(entry.substr(0, entry.find(' ')));
    std::set<std::string> known;
    for (const CScriptRunner::SAction& action : CScriptRunner::Actions())
        known.insert(action.Verb);
    for (const std::string& verb : known)
        EXPECT_EQ(listed.count(verb), 1u) << "the README does not describe the action " << verb;
    for (const std::string& verb : listed)
        EXPECT_EQ(known.count(verb), 1u)
            << "the README describes " << verb << ", which the runner does not know";
}

TEST(ReadmeTables, TheReadmeDescribesEveryKindOfLineTheTranscriptPrints)
{
    const std::set<std::string> listed = ReadmeTable("### What it prints");
    const auto begins = [](const std::string& entry, const std::string& kind) {
        return entry.compare(0, kind.size(), kind) == 0;
    };
    for (const std::string& kind : CTranscript::LineKinds())
        EXPECT_TRUE(std::any_of(
            listed.begin(), listed.end(), [&](const std::string& entry) { return begins(entry, kind); }))
            << "the README does not describe the lines beginning \"" << kind << "\"";
    // And nothing the transcript never prints.
    for (const std::string& entry : listed)
        EXPECT_TRUE(std::any_of(CTranscript::LineKinds().begin(), CTranscript::LineKinds().end(),
            [&](const std::string& kind) { return begins(entry, kind); }))
            << "the README describes \"" << entry << "\", which begins no line the transcript prints";
}

} // namespace
