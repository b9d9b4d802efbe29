#pragma once

#include <cstring>
#include <vector>

// Cuts a received byte stream into whole packages. A package is a little-endian
// uint16 length L of the rest, then L bytes (the uint16 type id and the body), so it
// occupies L + 2 bytes. A package may come in any number of reads, and one read may
// carry many packages and the start of the next.
//
// Points of attention:
// - Every byte is the peer's: nothing is read past the bytes of the current read, and a
//   length field is looked at only once both of its bytes have arrived.
// - L below 2 (it would read as a queue marker) or above the largest allowed is a framing
//   error. It is found when the byte after the length field arrives; the bytes held and
//   the rest of that read are dropped, a line is logged, and the next read starts a new
//   package. The stream is not resynchronised otherwise: the peer does the same.
// - Packages wholly inside one read are handed over in place, together; only a package
//   that spans reads is copied, into a buffer of exactly the largest package.
// - The pointer handed over is valid only during the call.
class CPackageReassembler
{
public:
    // maxPackage: the largest package in bytes, length field included (4 to 65,535).
    explicit CPackageReassembler(int maxPackage);

    // Calls onPackages(const char* packages, int bytes) with the packages completed by
    // these bytes, in stream order: one or more whole packages back to back, at most
    // twice a read (a package that spanned reads, then those wholly inside the read).
    template <class F> void FeedRuns(const char* data, int len, F&& onPackages);
    // The same, with onPackage(const char* package, int length) for every package.
    template <class F> void Feed(const char* data, int len, F&& onPackage);

    // Forgets a partial package, for a new stream.
    void Reset() { m_Held = 0; }
    int GetHeldCount() const { return m_Held; }

    // The little-endian uint16 at p: a length field or a type id.
    static unsigned int ReadU16(const char* p)
    {
        const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
        return u[0] | (u[1] << 8);
    }

private:
    bool IsValidLength(unsigned int length) const { return length >= 2 && length <= m_MaxLength; }
    void DropBadLength(unsigned int length, int dropped);

    std::vector<char> m_Buffer;
    int m_Held;
    unsigned int m_MaxLength;
};

template <class F> void CPackageReassembler::FeedRuns(const char* data, int len, F&& onPackages)
{
    if (len <= 0)
        return;
    if (m_Held > 0) {
        char* held = m_Buffer.data();
        if (m_Held + len <= 2) {
            std::memcpy(held + m_Held, data, len);
            m_Held += len;
            return;
        }
        if (m_Held < 2) {
            const int missing = 2 - m_Held;
            std::memcpy(held + m_Held, data, missing);
            data += missing;
            len -= missing;
            m_Held = 2;
        }
        // At least one byte follows the length field now, so it is checked.
        const unsigned int length = ReadU16(held);
        if (!IsValidLength(length)) {
            DropBadLength(length, m_Held + len);
            m_Held = 0;
            return;
        }
        const int missing = static_cast<int>(length) + 2 - m_Held;
        if (len < missing) {
            std::memcpy(held + m_Held, data, len);
            m_Held += len;
            return;
        }
        std::memcpy(held + m_Held, data, missing);
        data += missing;
        len -= missing;
        m_Held = 0;
        onPackages(static_cast<const char*>(held), static_cast<int>(length) + 2);
    }

    // The packages wholly inside the read, in place and as one run.
    const char* const run = data;
    while (len > 2) {
        const unsigned int next = ReadU16(data);
        if (!IsValidLength(next)) {
            if (data != run)
                onPackages(run, static_cast<int>(data - run));
            DropBadLength(next, len);
            return;
        }
        if (len < static_cast<int>(next) + 2)
            break;
        data += next + 2;
        len -= static_cast<int>(next) + 2;
    }
    if (data != run)
        onPackages(run, static_cast<int>(data - run));
    // The start of the next package: at most its length field, or less than a package.
    std::memcpy(m_Buffer.data(), data, len);
    m_Held = len;
}

template <class F> void CPackageReassembler::Feed(const char* data, int len, F&& onPackage)
{
    FeedRuns(data, len, [&onPackage](const char* packages, int bytes) {
        while (bytes > 0) {
            const int length = static_cast<int>(ReadU16(packages)) + 2;
            onPackage(packages, length);
            packages += length;
            bytes -= length;
        }
    });
}
