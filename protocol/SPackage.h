#pragma once

// The 4-byte header at the start of every message in both directions. Its default
// constructor writes nothing: a request's own constructor fills the header after the
// whole record has been zeroed, and a server message is read in place.
struct SPackage
{
    SPackage() { }

    // Bytes that follow this field: the whole package minus 2.
    unsigned short m_nLength;
    // Request id or server-message id, by direction (two separate number spaces).
    unsigned short m_nTypeID;

    // A package is at most 65,535 bytes with its length field, so the largest length
    // value is 65,533; anything larger cannot be framed by the receiver.
    static constexpr unsigned int MAX_LENGTH = 65533;
};

static_assert(sizeof(SPackage) == 4, "the header is two u16 fields");
