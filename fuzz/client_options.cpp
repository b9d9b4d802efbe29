// The program's command line is outside input. Input: the arguments, separated by NUL
// bytes (at most 32). Parsing must neither crash nor read out of bounds; a refusal says
// why, and what is accepted lies within the options' ranges.
#include "program/CClientOptions.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/InputLog.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    constexpr size_t MAX_ARGS = 32;
    std::vector<std::string> args { "quorvale" };
    args.emplace_back();
    for (size_t i = 0; i < size && args.size() <= MAX_ARGS; ++i) {
        if (data[i] == '\0')
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    CClientOptions options;
    std::string error;
    switch (options.Parse(static_cast<int>(args.size()), argv.data(), error)) {
    case CClientOptions::PARSE_ERROR:
        FuzzCheck(!error.empty(), "a refusal without a reason");
        break;
    case CClientOptions::PARSE_HELP:
        break;
    case CClientOptions::PARSE_OK:
        FuzzAccepted();
        FuzzCheck(error.empty(), "an acceptance with a reason to refuse");
        FuzzCheck(options.ServerPort <= 65535, "a port no socket takes");
        FuzzCheck(options.Speed >= CClientOptions::MIN_SPEED && options.Speed <= CClientOptions::MAX_SPEED,
            "a speed out of range");
        break;
    }
    return 0;
}
