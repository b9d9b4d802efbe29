#pragma once
// Whole-file reads through the engine's file access, as the table and XML readers
// want them.
#include "engine/DefaultInitAllocator.h"

#include <vector>

// Text mode: the file's bytes, a leading UTF-8 byte-order mark dropped when the
// text is longer than the mark, then one NUL. Byte mode: exactly the file's bytes.
// Returns the byte count without the NUL. A missing or unreadable file reads as
// empty (text mode: just the NUL) and returns 0; the engine logs its name.
int GetFileContent(std::vector<char>& out, const char* path, bool text);
// The same, for a large text that the reader cuts in place: the bytes are not
// zeroed before the read.
int GetFileContent(TReadBuffer& out, const char* path, bool text);
