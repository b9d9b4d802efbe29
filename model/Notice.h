#pragma once

// One line on the notice channel: the dictionary text of a key.
void WriteNotice(const char* key);
