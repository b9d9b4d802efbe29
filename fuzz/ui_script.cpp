// The program's UI script is outside input. Whatever its text, running it must neither
// crash nor read out of bounds nor run without end: here no screen exists, each frame is
// counted and the program ends after a few hundred, so every wait is cut short; a run
// that goes on asking for frames after that is a failure.
#include "program/CScriptInput.h"
#include "program/CScriptRunner.h"
#include "program/CTranscript.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/InputLog.h"

#include <cstdint>
#include <ostream>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    constexpr int FRAMES = 600;
    std::ostream discard(nullptr);
    CTranscript transcript(discard);
    int frames = 0;
    CScriptRunner runner(transcript, [&] { return ++frames < FRAMES; });
    // The script is a file in memory: writing a file to a disk for every input, and its
    // flush when the next one replaced it, set the target's pace.
    const int fd = ::memfd_create("actions", 0);
    FuzzCheck(fd >= 0, "no file in memory for the script");
    for (size_t written = 0; written < size;) {
        const ssize_t n = ::write(fd, data + written, size - written);
        FuzzCheck(n > 0, "the script could not be written");
        written += static_cast<size_t>(n);
    }
    FuzzCheck(::lseek(fd, 0, SEEK_SET) == 0, "the script could not be rewound");
    CScriptInput script(fd, true, "actions");
    if (runner.Run(script))
        FuzzAccepted();
    // The runner ends when a frame is refused: no action may run frames past that.
    FuzzCheck(frames <= FRAMES, "the script ran frames past the end it was given");
    return 0;
}
