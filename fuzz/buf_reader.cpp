// Reads arbitrary bytes with every kind of read the message handlers use. The input is
// both the script and the data: each step takes one byte that picks the next read.
// Every read must stay inside the bytes and return exactly what they hold.
#include "CommonFile/CBufReader.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/InputLog.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Called after a read, with the bytes left before it and the count it returned. The bytes left and
// the current pointer must agree: with 10 of 12 bytes left, a read of 4 must leave 6 and put the
// pointer at offset 6.
void CheckPosition(const CBufReader& reader, unsigned int before, unsigned int consumed)
{
    FuzzCheck(reader.GetBytesLeft() == before - consumed, "position moved by another count than returned");
    FuzzCheck(reader.GetCurBuffer() == reader.GetBuffer() + (reader.GetBufLen() - reader.GetBytesLeft()),
        "current pointer off the position");
}

// The source pointer and the bytes left are taken before the read, because the read moves both. A
// short read must hand over what there is: with 3 bytes left, a 4-byte T gets 3 and its last byte
// keeps the fill.
template <class T> void ReadInto(CBufReader& reader)
{
    const char* src = reader.GetCurBuffer();
    const unsigned int left = reader.GetBytesLeft();
    T v;
    // A known fill lets the last comparison see a write beyond the returned count; zeros written
    // there would differ from 0xA5.
    std::memset(&v, 0xA5, sizeof v);
    unsigned char before[sizeof(T)];
    std::memcpy(before, &v, sizeof v);
    const unsigned short got = reader.Read(v);
    FuzzCheck(got == std::min<unsigned int>(sizeof(T), left), "raw read count");
    FuzzCheck(std::memcmp(&v, src, got) == 0, "raw read bytes");
    FuzzCheck(std::memcmp(reinterpret_cast<unsigned char*>(&v) + got, before + got, sizeof(T) - got) == 0,
        "short read touched the missing bytes");
    CheckPosition(reader, left, got);
}

// This form returns no count, so the expected one is worked out here. Missing bytes must come back
// as zero: an int read from the two bytes 01 02 must hold 01 02 00 00.
template <class T> void ReadValue(CBufReader& reader)
{
    const char* src = reader.GetCurBuffer();
    const unsigned int left = reader.GetBytesLeft();
    const unsigned int got = std::min<unsigned int>(sizeof(T), left);
    unsigned char expected[sizeof(T)] = {};
    if (got > 0)
        std::memcpy(expected, src, got);
    const T v = reader.Read<T>();
    FuzzCheck(std::memcmp(&v, expected, sizeof(T)) == 0, "returned value");
    CheckPosition(reader, left, got);
}

// Kept apart from ReadInto because the stored byte need not match the source: a byte of 2 must
// give true.
void ReadBool(CBufReader& reader)
{
    const char* src = reader.GetCurBuffer();
    const unsigned int left = reader.GetBytesLeft();
    bool v = false;
    const unsigned short got = reader.Read(v);
    FuzzCheck(got == (left > 0 ? 1 : 0), "bool count");
    if (got == 1)
        FuzzCheck(v == (src[0] != 0), "bool value");
    CheckPosition(reader, left, got);
}

// A text ends at a NUL, which is consumed but not stored, or at the end of the bytes: "ab", NUL
// gives "ab" and a count of 3, a final "ab" a count of 2. A lone NUL gives an empty text and a
// count of 1, so progress is still made.
void ReadText(CBufReader& reader)
{
    const char* src = reader.GetCurBuffer();
    const unsigned int left = reader.GetBytesLeft();
    // The read appends, so the mark stays in front and substr(1) leaves just what was read.
    std::string s = "#";
    const unsigned short got = reader.Read(s);
    const std::string text = s.substr(1);
    FuzzCheck(text.find('\0') == std::string::npos, "text holds a NUL");
    FuzzCheck(got == text.size() || (got == text.size() + 1 && src[text.size()] == '\0'), "text count");
    FuzzCheck(got <= left, "text past the end");
    FuzzCheck(text.compare(0, text.size(), src, text.size()) == 0, "text bytes");
    FuzzCheck(got > 0 || left == 0, "text read nothing from bytes left");
    CheckPosition(reader, left, got);
}

void ReadCount(CBufReader& reader, bool asText, bool skip)
{
    // The count comes from the input and may exceed what is left, so the source and the bytes left
    // are taken after it. If n is 500 and 8 bytes remain, the read must return 8.
    const unsigned short n = reader.Read<unsigned short>();
    const char* src = reader.GetCurBuffer();
    const unsigned int left = reader.GetBytesLeft();
    const unsigned int want = std::min<unsigned int>(n, left);
    unsigned short got;
    if (asText) {
        // Unlike ReadText, a NUL does not end this read: the string must be as long as the count.
        std::string s;
        got = reader.Read(s, n);
        FuzzCheck(s.size() == got && s.compare(0, got, src, got) == 0, "counted text bytes");
    } else if (skip) {
        // A null destination skips the bytes, leaving only the count and position to check.
        got = reader.Read(nullptr, n);
    } else {
        // Exactly n bytes, so that a copy past what was asked shows up.
        std::unique_ptr<char[]> out(new char[n]);
        got = reader.Read(out.get(), n);
        FuzzCheck(std::memcmp(out.get(), src, got) == 0, "counted bytes");
    }
    FuzzCheck(got == want, "counted read count");
    CheckPosition(reader, left, got);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    // The cap also keeps the size within the reader's unsigned int.
    if (size > (1u << 20))
        return 0;
    // An exact-sized copy, so a read past the end hits the sanitizer's redzone.
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
    // An empty input may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (size > 0)
        std::memcpy(bytes.get(), data, size);
    CBufReader reader(bytes.get(), static_cast<unsigned int>(size));
    FuzzCheck(reader.GetBufLen() == size, "size");

    // No byte string is refused here, so one byte is enough to count.
    if (size > 0)
        FuzzAccepted();
    // Each pass consumes at least the choosing byte, so the loop ends. When that byte is the last,
    // the chosen read meets an empty buffer.
    while (reader.GetBytesLeft() > 0) {
        // A byte of 42 gives 2, a raw unsigned short.
        switch (reader.Read<unsigned char>() % 20) {
        case 0:
            ReadBool(reader);
            break;
        case 1:
            ReadInto<unsigned char>(reader);
            break;
        case 2:
            ReadInto<unsigned short>(reader);
            break;
        case 3:
            ReadInto<int>(reader);
            break;
        case 4:
            ReadInto<unsigned int>(reader);
            break;
        case 5:
            ReadInto<long long>(reader);
            break;
        case 6:
            ReadInto<unsigned long long>(reader);
            break;
        case 7:
            ReadInto<char[23]>(reader);
            break;
        case 8:
            ReadValue<unsigned char>(reader);
            break;
        case 9:
            ReadValue<unsigned short>(reader);
            break;
        case 10:
            ReadValue<int>(reader);
            break;
        case 11:
            ReadValue<unsigned int>(reader);
            break;
        case 12:
            ReadValue<long long>(reader);
            break;
        case 13:
            ReadValue<unsigned long long>(reader);
            break;
        case 14:
        case 15:
            ReadText(reader);
            break;
        case 16:
            ReadCount(reader, true, false);
            break;
        case 17:
            ReadCount(reader, false, true);
            break;
        case 18:
            ReadCount(reader, false, false);
            break;
        default: {
            // A record-sized read, as the fixed records of the player data are read.
            struct Record
            {
                unsigned char Bytes[160];
            };
            ReadInto<Record>(reader);
        } break;
        }
    }
    // Exhausted: every read is empty and changes nothing.
    int v = 7;
    // Values other than zero and empty, so that a read which clears its target shows up.
    std::string s = "x";
    FuzzCheck(reader.Read(v) == 0 && v == 7, "read from an exhausted buffer");
    FuzzCheck(reader.Read(s) == 0 && s == "x", "text from an exhausted buffer");
    return 0;
}
