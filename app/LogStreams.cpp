/*
 * Defines the channel streams and their flags, which all start false.
 */
#include "app/LogStreams.h"

std::stringstream g_logStream[CHANNEL_COUNT];
bool g_bLogStreamHandedOut[CHANNEL_COUNT] = {};
