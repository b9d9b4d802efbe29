// The quorvale program's options: every value is read whole and checked against its
// range, and every mistake is an error that names the option.
#include "program/CClientOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one call of the option parser leaves behind, kept together so that a test can check the
// result, the option values and the message.
struct SParsed
{
    CClientOptions::EParse Result;
    CClientOptions Options;
    std::string Error;
};

SParsed Parse(std::vector<std::string> args)
{
    // The program name takes the place of argv[0]. It goes in before any pointer is taken, because
    // an insertion can move the strings.
    args.insert(args.begin(), "quorvale");
    std::vector<char*> argv;
    // The parser wants writable char pointers, so these point into this function's own copy of the
    // strings. For an empty argument &a[0] is its terminating null, which makes the "" case valid.
    // No null pointer ends the array, so the count alone bounds it.
    for (std::string& a : args)
        argv.push_back(&a[0]);
    SParsed parsed;
    parsed.Result = parsed.Options.Parse(static_cast<int>(argv.size()), argv.data(), parsed.Error);
    return parsed;
}

struct SRefused
{
    std::vector<std::string> Args;
    // The whole message expected, compared as text, so a change of wording or of a printed limit
    // fails the case.
    const char* Error;
};

TEST(ClientOptions, EachBadOptionOrValueIsAnErrorNamingTheOption)
{
    // The numbers fail in different ways: 1e-300 is a positive double and only the lower limit
    // stops it, nan compares false with both limits, and 99999999999999999999 is too big even for
    // 64 bits.
    const SRefused cases[] = {
        // Below the range: it used to pass and overflow the frame loop's arithmetic.
        { { "--speed", "1e-300" }, "--speed takes a number from 0.01 to 10000, not \"1e-300\"" },
        { { "--speed", "0" }, "--speed takes a number from 0.01 to 10000, not \"0\"" },
        { { "--speed", "10001" }, "--speed takes a number from 0.01 to 10000, not \"10001\"" },
        { { "--speed", "nan" }, "--speed takes a number from 0.01 to 10000, not \"nan\"" },
        { { "--speed", "inf" }, "--speed takes a number from 0.01 to 10000, not \"inf\"" },
        { { "--speed", "5x" }, "--speed takes a number from 0.01 to 10000, not \"5x\"" },
        { { "--speed", " 5" }, "--speed takes a number from 0.01 to 10000, not \" 5\"" },
        { { "--speed", "" }, "--speed takes a number from 0.01 to 10000, not \"\"" },
        { { "--port", "abc" }, "--port takes a whole number from 1 to 65535, not \"abc\"" },
        { { "--port", "0" }, "--port takes a whole number from 1 to 65535, not \"0\"" },
        { { "--port", "65536" }, "--port takes a whole number from 1 to 65535, not \"65536\"" },
        { { "--port", "99999999999999999999" }, "--port takes a whole number from 1 to 65535, not \"99999999999999999999\"" },
        { { "--port", "80.5" }, "--port takes a whole number from 1 to 65535, not \"80.5\"" },
        { { "--server", "localhost" }, "--server takes a dotted IPv4 address such as 127.0.0.1, not \"localhost\"" },
        { { "--server", "256.1.1.1" }, "--server takes a dotted IPv4 address such as 127.0.0.1, not \"256.1.1.1\"" },
        { { "--speed" }, "missing value for --speed" },
        { { "--sped", "3" }, "unknown option --sped" },
        { { "speed" }, "unknown option speed" },
    };
    for (const SRefused& c : cases) {
        const SParsed parsed = Parse(c.Args);
        EXPECT_EQ(parsed.Result, CClientOptions::PARSE_ERROR) << c.Error;
        EXPECT_EQ(parsed.Error, c.Error);
    }
}

TEST(ClientOptions, HelpAskedAnywhereIsNoMissingValue)
{
    // In the last list --speed already has its value 2, so --help stands as an option of its own.
    for (const std::vector<std::string>& args : { std::vector<std::string> { "--help" },
             std::vector<std::string> { "-h" }, std::vector<std::string> { "--speed", "2", "--help" } })
        EXPECT_EQ(Parse(args).Result, CClientOptions::PARSE_HELP) << args.back();
    EXPECT_NE(std::string(CClientOptions::Usage()).find("--speed F"), std::string::npos);
}

TEST(ClientOptions, GoodValuesAreTakenAtTheEdgesOfTheirRanges)
{
    // Both lower limits are themselves allowed, and the lone "-" is taken as the value of --script
    // although it starts like an option.
    SParsed parsed = Parse({ "--speed", "0.01", "--port", "1", "--server", "10.0.0.7", "--assets", "a/",
        "--data", "/tmp/d", "--script", "-" });
    ASSERT_EQ(parsed.Result, CClientOptions::PARSE_OK) << parsed.Error;
    // Exact equality works here because the text has to be read to the same double as the literal
    // 0.01.
    EXPECT_EQ(parsed.Options.Speed, 0.01);
    EXPECT_EQ(parsed.Options.ServerPort, 1u);
    EXPECT_EQ(parsed.Options.ServerAddress, "10.0.0.7");
    EXPECT_EQ(parsed.Options.Assets, "a/");
    EXPECT_EQ(parsed.Options.DataDir, "/tmp/d");
    EXPECT_EQ(parsed.Options.Script, "-");

    // Parse starts from new options each time, so nothing set above carries over to the upper
    // limits.
    parsed = Parse({ "--speed", "10000", "--port", "65535" });
    ASSERT_EQ(parsed.Result, CClientOptions::PARSE_OK) << parsed.Error;
    EXPECT_EQ(parsed.Options.Speed, 10000.0);
    EXPECT_EQ(parsed.Options.ServerPort, 65535u);
}

} // namespace
