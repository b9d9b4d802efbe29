#pragma once

// SIGINT and SIGTERM end a run as its quit does: the handler only notes the signal, the
// frames see it and the program ends in order (the server connection closed, the
// settings written), then exits with 128 + the signal's number. A second signal of the
// same kind ends the program at once, for a shutdown that hangs.
class CStopSignals
{
public:
    // Before the first frame.
    static void Install();
    // The signal caught, or 0.
    static int Caught();
    // "SIGINT" or "SIGTERM" for a caught one.
    static const char* Name(int signal);
};
