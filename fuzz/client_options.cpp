// The program's command line is outside input. Input: the arguments, separated by NUL
// bytes (at most 32). Parsing must neither crash nor read out of bounds; a refusal says
// why, and an accepted port is one a socket can take.
#include "app/main/CClientOptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
    const bool ok = options.Parse(static_cast<int>(args.size()), argv.data(), error);
    if (!ok && error.empty()) {
        std::fprintf(stderr, "client_options: a refusal without a reason\n");
        std::abort();
    }
    if (ok && options.ServerPort > 65535) {
        std::fprintf(stderr, "client_options: a port no socket takes\n");
        std::abort();
    }
    return 0;
}
