#pragma once
// How reading one prop record ended. Callers of a longer block stop on anything
// but OK and NONE: after an unknown id or a short read the reader is no longer at
// a record boundary.
enum EPropReadResult
{
    PROP_READ_OK = 0,
    PROP_READ_NONE = 1, // template id 0: no item, the 2 bytes consumed
    PROP_READ_UNKNOWN_TEMPLATE = 2, // the reader is left just behind the id
    PROP_READ_TRUNCATED = 3 // the bytes ended inside the record
};
