#pragma once
// Texts written into fixed character buffers: at most maxBytes bytes (the buffer
// less its terminator), never cut inside a UTF-8 character.
#include <cstddef>
#include <string>

std::string CutToBytes(std::string text, size_t maxBytes);
