#pragma once
// Whether an archive entry name stays inside the folder it is unpacked into.
#include <string>

// Checked component by component, with '/' and '\\' both as separators: refused
// are an empty name, a leading separator, an empty component (except the one
// trailing '/' that marks a folder), any ".." component and an embedded NUL.
// "a..b" is an ordinary name.
bool IsSafeZipEntryName(const std::string& name);
