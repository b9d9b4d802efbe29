// The program's UI script is outside input. Whatever its text, running it must neither
// crash nor read out of bounds nor run without end: here no screen exists, each frame is
// counted and the program ends after a few hundred, so every wait is cut short.
#include "app/main/CScriptInput.h"
#include "app/main/CScriptRunner.h"
#include "app/main/CTranscript.h"
#include "fuzz/FuzzAccepted.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <fcntl.h>
#include <ostream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int FRAMES = 600;
    std::ostream discard(nullptr);
    CTranscript transcript(discard);
    int frames = 0;
    CScriptRunner runner(transcript, [&] { return ++frames < FRAMES; });
    static const CTempDir s_Dir;
    const std::string path = s_Dir.Write("actions", std::string(reinterpret_cast<const char*>(data), size));
    CScriptInput script(::open(path.c_str(), O_RDONLY), true, "actions");
    if (runner.Run(script))
        FuzzAccepted();
    return 0;
}
