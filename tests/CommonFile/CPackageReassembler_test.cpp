/*
 * Checks how CPackageReassembler turns a byte stream cut at arbitrary points back into whole
 * packages, and what it drops when a length is wrong. The helpers build a stream, slice it into
 * reads and feed them one by one, collecting what the callback delivers for comparison with the
 * packages that went in. The reassembler holds a partial package between calls, so the order of
 * the reads matters, and several tests feed the same object twice. The framing cases also read the
 * shared log, which has to be cleared first.
 */
#include "CommonFile/CPackageReassembler.h"
#include "engine/CLogger.h"
#include "support/AssetRoot.h"
#include "support/PackageBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Feeds each read from its own heap block of exactly its size, so that AddressSanitizer
// sees any read past it.
std::vector<std::string> FeedReads(CPackageReassembler& r, const std::vector<std::string>& reads)
{
    // The callback copies its bytes into strings at once, because the block they may point into is
    // freed at the end of each pass. The reassembler is not reset here, so a later call continues
    // where this one stopped.
    std::vector<std::string> got;
    for (const std::string& read : reads) {
        std::unique_ptr<char[]> block(new char[read.size()]);
        read.copy(block.get(), read.size());
        r.Feed(block.get(), static_cast<int>(read.size()),
            [&got](const char* p, int n) { got.emplace_back(p, static_cast<size_t>(n)); });
    }
    return got;
}

// Cycles through the sizes until the stream is used up: 5000 bytes with sizes { 1, 4096 } give
// reads of 1, 4096, 1 and 902. The list must not be empty and needs a nonzero size, or the loop
// could not advance.
std::vector<std::string> Cut(const std::string& stream, const std::vector<size_t>& sizes)
{
    std::vector<std::string> reads;
    size_t pos = 0;
    for (size_t i = 0; pos < stream.size(); ++i) {
        const size_t n = std::min(sizes[i % sizes.size()], stream.size() - pos);
        reads.push_back(stream.substr(pos, n));
        pos += n;
    }
    return reads;
}

std::vector<std::string> SamplePackages()
{
    return {
        PackageBytes(7, ""), // the shortest: a type id and no body
        PackageBytes(1, "a"),
        PackageBytes(300, std::string(1500, 'x')), // longer than one transport read
        PackageBytes(2, "bc"),
        PackageBytes(0xFFFF, std::string(0xFFFF - 4, 'z')), // the largest
        PackageBytes(3, "end"),
    };
}

struct SCutting
{
    const char* Name;
    std::vector<size_t> Sizes;
};

class PackageReassemblerCutting : public ::testing::TestWithParam<SCutting>
{
};

TEST_P(PackageReassemblerCutting, DeliversEveryPackageOnceAndWhole)
{
    const std::vector<std::string> packages = SamplePackages();
    std::string stream;
    for (const std::string& p : packages)
        stream += p;
    // The limit is 0xFFFF so that the largest sample package passes.
    CPackageReassembler r(0xFFFF);
    EXPECT_EQ(FeedReads(r, Cut(stream, GetParam().Sizes)), packages);
    EXPECT_EQ(r.GetHeldCount(), 0);
}

// The six samples add up to 67061 bytes, so a size of 1 << 20 puts the whole stream in one read.
// The last argument turns each Name into part of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cuttings, PackageReassemblerCutting,
    ::testing::Values(SCutting { "all_at_once", { 1u << 20 } }, SCutting { "one_byte_per_read", { 1 } },
        SCutting { "length_field_split", { 1, 4096 } }, // the first read ends after one byte
        SCutting { "two_then_rest", { 2, 5000 } }, SCutting { "three_bytes", { 3 } },
        SCutting { "transport_reads", { 1024 } }, SCutting { "odd_sizes", { 5, 1, 2, 1023, 7, 2 } }),
    [](const ::testing::TestParamInfo<SCutting>& info) { return info.param.Name; });

TEST(PackageReassembler, RandomCuttingsOfAStreamGiveThePackagesInOrder)
{
    std::mt19937 gen(20261226);
    std::vector<std::string> packages;
    std::string stream;
    for (int i = 0; i < 200; ++i) {
        // The longest package is 3000 body bytes plus 4, which stays under the limit of 4096 used
        // below.
        const size_t bodySize = std::uniform_int_distribution<size_t>(0, 3000)(gen);
        packages.push_back(
            PackageBytes(static_cast<uint16_t>(i), std::string(bodySize, static_cast<char>(i))));
        stream += packages.back();
    }
    for (int round = 0; round < 50; ++round) {
        std::vector<size_t> sizes;
        for (int i = 0; i < 64; ++i)
            sizes.push_back(std::uniform_int_distribution<size_t>(1, 2100)(gen));
        CPackageReassembler r(4096);
        ASSERT_EQ(FeedReads(r, Cut(stream, sizes)), packages) << "round " << round;
    }
}

// Those two bytes are exactly the length field of b, complete but with nothing after it. They must
// stay held until the second call brings the rest.
TEST(PackageReassembler, KeepsTheFirstTwoBytesOfTheNextPackage)
{
    const std::string a = PackageBytes(1, "abc");
    const std::string b = PackageBytes(2, "defg");
    CPackageReassembler r(4096);
    EXPECT_EQ(FeedReads(r, { a + b.substr(0, 2) }), std::vector<std::string> { a });
    EXPECT_EQ(r.GetHeldCount(), 2);
    EXPECT_EQ(FeedReads(r, { b.substr(2) }), std::vector<std::string> { b });
    EXPECT_EQ(r.GetHeldCount(), 0);
}

TEST(PackageReassembler, ThePackagesWhollyInsideAReadComeInPlaceAsOneRun)
{
    const std::string a = PackageBytes(1, "abcdef");
    const std::string b = PackageBytes(2, "g");
    const std::string c = PackageBytes(3, "");
    const std::string d = PackageBytes(4, "hi");
    // The first 3 of a's 10 bytes go in beforehand, so this read holds a's other 7, then 15 bytes
    // of whole packages, then 3 bytes that must be held.
    const std::string read = a.substr(3) + b + c + d + d.substr(0, 3);
    CPackageReassembler r(4096);
    std::vector<std::string> runs;
    std::vector<const char*> starts;
    const auto collect = [&](const char* p, int n) {
        runs.emplace_back(p, static_cast<size_t>(n));
        starts.push_back(p);
    };
    r.FeedRuns(a.data(), 3, collect);
    EXPECT_TRUE(runs.empty());
    r.FeedRuns(read.data(), static_cast<int>(read.size()), collect);
    // The package completed from the earlier read on its own, then the rest in place.
    EXPECT_EQ(runs, (std::vector<std::string> { a, b + c + d }));
    ASSERT_EQ(starts.size(), 2u);
    // Comparing addresses, not contents, shows that the run was not copied: it starts 7 bytes into
    // the caller's own buffer.
    EXPECT_EQ(starts[1], read.data() + (a.size() - 3));
    EXPECT_EQ(r.GetHeldCount(), 3);
}

TEST(PackageReassembler, ResetForgetsAPartialPackage)
{
    const std::string a = PackageBytes(1, "abcdef");
    CPackageReassembler r(4096);
    // Without the Reset, these five bytes would be completed by the first five of the next feed,
    // giving a wrong package and leaving a body tail to be read as a length.
    FeedReads(r, { a.substr(0, 5) });
    r.Reset();
    EXPECT_EQ(FeedReads(r, { a }), std::vector<std::string> { a });
}

struct SFraming
{
    const char* Name;
    // Limit on the whole package, its length field included.
    int MaxPackage;
    std::vector<std::string> Reads;
    std::vector<std::string> Expected;
    bool Error;
};

// Takes ints so that zero bytes and values above 127 can be listed without casts at each call.
std::string Raw(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

// Lengths are little-endian and count what follows the field: 0x88, 0x13 is 0x1388, or 5000. The
// smallest good length is 2, a bare type id. 65534 fails even with the limit 0xFFFF, since its own
// two bytes make 65536.
std::vector<SFraming> FramingCases()
{
    const std::string good = PackageBytes(5, "ok");
    const std::string next = PackageBytes(6, "next");
    const std::string largest = PackageBytes(9, std::string(4096 - 4, 'L'));
    const std::string tooLarge = PackageBytes(9, std::string(4096 - 3, 'L'));
    return {
        { "length_1_drops_the_read", 4096, { Raw({ 1, 0, 7, 0 }) + good, next }, { next }, true },
        { "length_0_drops_the_read", 4096, { Raw({ 0, 0, 7, 0 }) + good, next }, { next }, true },
        { "length_5000_drops_the_read", 4096, { Raw({ 0x88, 0x13, 1, 0 }) + good, next }, { next }, true },
        { "length_65534_on_the_client", 0xFFFF, { Raw({ 0xFE, 0xFF, 1 }), next }, { next }, true },
        { "bad_length_after_a_good_package", 4096, { good + Raw({ 1, 0, 9 }) + good, next }, { good, next },
            true },
        { "bad_length_split_across_reads", 4096, { Raw({ 0x88 }), Raw({ 0x13, 1, 0 }) + good, next },
            { next }, true },
        // The length is judged once a byte follows it: here that byte starts the next read,
        // so the whole next read goes too.
        { "bad_length_in_the_last_two_bytes", 4096, { good + Raw({ 1, 0 }), Raw({ 7 }) + good, next },
            { good, next }, true },
        { "largest_package_passes", 4096, { largest, next }, { largest, next }, false },
        { "one_byte_over_the_largest", 4096, { tooLarge, next }, { next }, true },
    };
}

class PackageReassemblerFraming : public ::testing::TestWithParam<SFraming>
{
};

TEST_P(PackageReassemblerFraming, DropsWhatItHoldsAndTheRestOfTheRead)
{
    const SFraming& c = GetParam();
    // The log is shared by all tests, so a line left by an earlier case would spoil the check
    // below.
    CLogger::Inst().Clear();
    CPackageReassembler r(c.MaxPackage);
    EXPECT_EQ(FeedReads(r, c.Reads), c.Expected);
    EXPECT_EQ(CAssetRoot::LogMentions("bad package length"), c.Error);
    EXPECT_EQ(r.GetHeldCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PackageReassemblerFraming, ::testing::ValuesIn(FramingCases()),
    [](const ::testing::TestParamInfo<SFraming>& info) { return info.param.Name; });

} // namespace
