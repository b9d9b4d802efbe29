/*
 * Prints lines through the shared CLogger instance with printf-style formats, reads them back as
 * strings and compares them. The log outlives a test, so each one clears it before printing and
 * again when done; otherwise lines left by earlier code would upset the exact counts.
 */
#include "engine/CLogger.h"

#include <gtest/gtest.h>

namespace {

TEST(LoggerTest, FormatsLinesAndKeepsThemInOrder)
{
    CLogger::Inst().Clear();
    CLogger::Inst().Print("file %s row %d", "config/a.txt", 3);
    // The newline at the end is not stored: the line reads back as "second line".
    CLogger::Inst().Print("second line\n");
    // Outside text given as an argument is never taken as a format.
    CLogger::Inst().Print("%s", "100% %s %n");
    std::vector<std::string> lines = CLogger::Inst().Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "file config/a.txt row 3");
    EXPECT_EQ(lines[1], "second line");
    EXPECT_EQ(lines[2], "100% %s %n");
    CLogger::Inst().Clear();
    EXPECT_TRUE(CLogger::Inst().Lines().empty());
}

TEST(LoggerTest, KeepsOnlyTheLatestLines)
{
    CLogger::Inst().Clear();
    for (size_t i = 0; i < CLogger::MAX_LINES + 10; ++i)
        CLogger::Inst().Print("line %zu", i);
    std::vector<std::string> lines = CLogger::Inst().Lines();
    ASSERT_EQ(lines.size(), CLogger::MAX_LINES);
    EXPECT_EQ(lines.front(), "line 10");
    EXPECT_EQ(lines.back(), "line " + std::to_string(CLogger::MAX_LINES + 9));
    CLogger::Inst().Clear();
}

TEST(LoggerTest, LongLinesAreNotCut)
{
    CLogger::Inst().Clear();
    std::string longText(10000, 'x');
    CLogger::Inst().Print("<%s>", longText.c_str());
    std::vector<std::string> lines = CLogger::Inst().Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "<" + longText + ">");
    CLogger::Inst().Clear();
}

TEST(LoggerTest, LinesAroundTheShortBufferAreWhole)
{
    // A line is formatted into a short buffer first and again when it does not fit.
    for (size_t length : { 254u, 255u, 256u, 257u, 511u }) {
        CLogger::Inst().Clear();
        // The two angle brackets count towards the length: 254 gives 252 letters and a finished
        // line of 254 characters.
        std::string text(length - 2, 'y');
        CLogger::Inst().Print("<%s>", text.c_str());
        std::vector<std::string> lines = CLogger::Inst().Lines();
        ASSERT_EQ(lines.size(), 1u) << length;
        EXPECT_EQ(lines[0], "<" + text + ">") << length;
    }
    CLogger::Inst().Clear();
}

} // namespace
