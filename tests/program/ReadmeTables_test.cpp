// The README's tables are what a new user reads to write a script: the screen names
// must be every screen the program takes and none it does not, the actions every action
// the runner knows and no other, and the printed lines every kind the transcript prints.
#include "program/CScreenNames.h"
#include "program/CScriptRunner.h"
#include "program/CTranscript.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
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

TEST(ReadmeTables, TheReadmeNamesEveryScreenTheProgramTakesAndNoOther)
{
    const std::set<std::string> listed = ReadmeTable("SCREEN is one of these names");
    std::set<std::string> known;
    for (int i = 0; i < CScreenNames::Count(); ++i)
        known.insert(CScreenNames::NameAt(i));
    for (const std::string& name : known)
        EXPECT_EQ(listed.count(name), 1u) << "the README does not list " << name;
    for (const std::string& name : listed)
        EXPECT_EQ(known.count(name), 1u)
            << "the README lists " << name << ", which the program does not take";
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
