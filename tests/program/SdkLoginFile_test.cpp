// The SDK stand-in's file: lines ending in CR LF give the same answer as LF ones, and
// whatever is wrong with the file is told, by line or key, without any of its values.
#include "program/CSdkLoginFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one read gave: whether there is an answer, the answer itself, and the warnings in the order
// they were told.
struct SRead
{
    bool Answered;
    CSdkLoginFile::SAnswer Answer;
    std::vector<std::string> Warnings;
};

// The folder lasts only for this call, so what is returned must not need the file any more. The
// warnings name the file without its folder, which lets the tests compare them whole.
SRead ReadFile(const std::string& bytes)
{
    CTempDir dir;
    SRead read;
    read.Answered = CSdkLoginFile::Read(dir.Write("sdk_login.txt", bytes), read.Answer, read.Warnings);
    return read;
}

TEST(SdkLoginFile, CrLfLinesGiveTheSameAnswerAsLfLines)
{
    for (const std::string& end : { std::string("\n"), std::string("\r\n") }) {
        const SRead read = ReadFile("account=alice" + end + "token=tok" + end + "supplier=7" + end);
        EXPECT_TRUE(read.Answered);
        EXPECT_EQ(read.Answer.Account, "alice") << "no carriage return in the account";
        EXPECT_EQ(read.Answer.Token, "tok");
        EXPECT_EQ(read.Answer.Supplier, 7);
        EXPECT_TRUE(read.Warnings.empty());
    }
}

TEST(SdkLoginFile, WhatIsWrongIsToldByLineOrKeyAndNeverWithAValue)
{
    // Each line has its own fault, and none of them stops the reading: the token on the last line
    // is still taken in and measured.
    const SRead read = ReadFile("account=abcdefghijklmnopqrstuvwxyz0123456789\n"
                                "the-secret-line\n"
                                "tokn=value-of-a-typo\n"
                                "supplier=70000\n"
                                "token=tttttttttttttttttttttttt\n");
    EXPECT_TRUE(read.Answered);
    EXPECT_EQ(read.Answer.Account.size(), 36u) << "the field takes it whole; the login cuts it";
    // 70000 is refused, not cut down to 16 bits, which would have given 4464.
    EXPECT_EQ(read.Answer.Supplier, 0);
    // Faults of single lines come first, in file order. The two lengths follow without a line
    // number, since they concern the final values.
    EXPECT_EQ(read.Warnings, (std::vector<std::string> {
                                 "sdk_login.txt line 2: not key=value, ignored",
                                 "sdk_login.txt line 3: unknown key \"tokn\" (expected account, token or supplier), ignored",
                                 "sdk_login.txt line 4: the supplier is not a whole number from 0 to 65535, ignored",
                                 "sdk_login.txt: the account is 36 bytes long; the login carries only its first 23",
                                 "sdk_login.txt: the token is 24 bytes long; the login carries only its first 19",
                             }));
    // Each piece is cut from a value in the file above. The misspelt key "tokn" is left out on
    // purpose, because a key may be named.
    for (const std::string& warning : read.Warnings)
        for (const char* value : { "secret", "value-of", "70000", "tttt", "abcdef" })
            EXPECT_EQ(warning.find(value), std::string::npos) << warning;
}

TEST(SdkLoginFile, NoAccountGivesNoAnswerAndSaysSo)
{
    const SRead read = ReadFile("token=tok\r\n");
    EXPECT_FALSE(read.Answered);
    EXPECT_EQ(read.Warnings, (std::vector<std::string> { "sdk_login.txt: no account; the SDK answers nothing" }));
}

TEST(SdkLoginFile, NoFileGivesNoAnswerAndNoWarning)
{
    // A missing file is not a mistake, so it is silent, unlike a file that lacks the account.
    CSdkLoginFile::SAnswer answer;
    std::vector<std::string> warnings;
    EXPECT_FALSE(CSdkLoginFile::Read("/nonexistent/sdk_login.txt", answer, warnings));
    EXPECT_TRUE(warnings.empty());
}

TEST(SdkLoginFile, OnlyTheFirstLinesOfAHugeFileAreRead)
{
    std::string bytes = "account=alice\n";
    for (int i = 0; i < 1000; ++i)
        bytes += "account=x\n";
    const SRead read = ReadFile(bytes);
    // The "x" comes from a later line than "alice": when a key is repeated, the last one read
    // wins.
    EXPECT_EQ(read.Answer.Account, "x");
    EXPECT_EQ(read.Warnings.back(), "sdk_login.txt: more than 16 lines; the rest is ignored");
}

} // namespace
