#include "app/LogStreams.h"

std::stringstream g_logStream[CHANNEL_COUNT];
