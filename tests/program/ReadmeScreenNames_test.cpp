// The README's table of screen names is what a new user reads to write a script: it
// must name every screen the program takes, and none it does not.
#include "program/CScreenNames.h"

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
    while (std::getline(in, line) && line.find(marker) == std::string::npos) {
    }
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

TEST(ReadmeScreenNames, TheReadmeNamesEveryScreenTheProgramTakesAndNoOther)
{
    std::ifstream readme(std::string(QV_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme.good());
    const std::set<std::string> listed = TableNames(readme, "SCREEN is one of these names");
    std::set<std::string> known;
    for (int i = 0; i < CScreenNames::Count(); ++i)
        known.insert(CScreenNames::NameAt(i));
    for (const std::string& name : known)
        EXPECT_EQ(listed.count(name), 1u) << "the README does not list " << name;
    for (const std::string& name : listed)
        EXPECT_EQ(known.count(name), 1u) << "the README lists " << name << ", which the program does not take";
    EXPECT_EQ(CScreenNames::NameAt(CScreenNames::Count()), nullptr);
}

} // namespace
