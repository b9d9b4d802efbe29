#pragma once

#include <string>

// One line on the notice channel: the dictionary text of a key.
void WriteNotice(const char* key);
// A gate's refusal: the text of the gate's own key, then what it needs, the text of
// needKey with the number in its place ("(level %d needed)"). The texts are outside
// data: the number goes in through the '%' formatter, never printf.
void WriteGateNotice(const char* key, const char* needKey, unsigned int needed);
// That need alone, "" when the dictionary has no text for needKey.
std::string GateNeed(const char* needKey, unsigned int needed);
