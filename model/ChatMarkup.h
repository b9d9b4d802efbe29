#pragma once
// Chat lines as rich-text markup. The sender's name and message come from another
// player: unescaped, a '#' in them would start markup of the sender's choosing (name
// buttons that send requests, timers, sizes, colours, line breaks). Only the
// expressions, '#' and an icon number of 1 to 15, stay markup.
#include <string>

// Every '#' becomes "##" except '#' followed by a run of one or two digits naming an
// icon of 1 to 15.
std::string EscapeChatMessage(const std::string& text);
// Every '#' becomes "##"; '&', which would end the name button, is dropped.
std::string EscapeChatName(const std::string& name);
// "[" hour ": " minute "]" label "- #n" name "&: " message, name and message escaped.
std::string BuildChatLine(int hour, int minute, const std::string& label, const std::string& name,
    const std::string& message);
