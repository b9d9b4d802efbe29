#pragma once

#include "model/EChannel.h"

#include <sstream>

// The three text streams behind the message channels, stream n for channel n. Writers
// append one line each; the frame loop reads channels 2 and 1 back once per frame.
// Main thread only: nothing that runs on the load worker may write a channel.
extern std::stringstream g_logStream[CHANNEL_COUNT];
// Whether the frame loop must look at stream n: set whenever a writer is handed it
// (CGameClient::Log), cleared by the frame loop once the stream holds nothing to read
// and no marks. An idle frame then touches none of the streams. A writer asks for the
// stream for each line it writes, as the channels' writers do.
extern bool g_bLogStreamHandedOut[CHANNEL_COUNT];
