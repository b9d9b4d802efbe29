#pragma once
// The catalogue's record names by type id, for logs of what crossed the wire.

// The request or server message of that type id; null for an id the catalogue lacks.
const char* RequestName(unsigned short type);
const char* ServerMessageName(unsigned short type);
