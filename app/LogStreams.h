#pragma once

#include "model/EChannel.h"

#include <sstream>

// The three text streams behind the message channels, stream n for channel n. Writers
// append one line each; the frame loop reads channels 2 and 1 back once per frame.
// Main thread only: nothing that runs on the load worker may write a channel.
extern std::stringstream g_logStream[CHANNEL_COUNT];
