#pragma once
// Chat lines as rich-text markup. The sender's name and message come from another
// player: unescaped, a '#' in them would start markup of the sender's choosing (name
// buttons that send requests, timers, sizes, colours, line breaks). Only the
// expressions, '#' and an icon number of 1 to 15, stay markup.
#include <cstdint>
#include <string>

// Every '#' becomes "##" except '#' followed by a run of digits naming an icon of 1 to
// 15, as the markup reads the run (so leading zeros count for nothing).
std::string EscapeChatMessage(const std::string& text);
// Another player's text (a name, a guild name) placed into a notice or other markup as
// plain text: every '#' becomes "##", so nothing in it is read as markup.
std::string EscapeMarkupText(const std::string& text);
// '&', which would end the name button early, is dropped. A name button takes its
// bytes as they stand up to the '&', so a '#' inside is shown and asked for as it is;
// doubling it would show "##" and ask the server for a player of another name.
std::string EscapeChatName(const std::string& name);
// The name is the first nameLength bytes of the text (all of it when the text is
// shorter), the message the rest.
void SplitChatText(const std::string& text, unsigned int nameLength, std::string& name, std::string& message);
// "[" hour ": " minute "]" label "- #n" name "&: " message for the channels 1 private,
// 2 guild and 3 world, at the local time of ms; empty for any other channel.
std::string BuildChatLine(uint8_t channel, uint64_t ms, const std::string& name, const std::string& message);
