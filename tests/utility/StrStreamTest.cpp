/*
 * Checks the wide string stream buffer over the three kinds of memory it can use: a caller's
 * writable array, a constant text, and an array of its own that grows. A fixed array refuses what
 * does not fit, while a growing one moves its contents and must keep both positions, unless it is
 * frozen.
 */
#include "utility/OStrStream.h"
#include "utility/StrStreamBuf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <istream>
#include <string>

namespace {

using WideBuf = ZEL::basic_strstreambuf<wchar_t>;
using WideOStrStream = ZEL::basic_ostrstream<wchar_t>;

TEST(OStrStream, WritesIntoTheCallersArrayAndFailsWhenFull) {
    wchar_t buffer[8] = {};
    WideOStrStream out(buffer, 8);
    out << L"abc" << 42;
    EXPECT_TRUE(out.good());
    EXPECT_EQ(out.pcount(), 5);
    EXPECT_EQ(std::wstring(buffer, 5), L"abc42");

    // Three places are left for four characters: "wxy" is stored, the 'z' is refused and the
    // stream turns bad.
    out << L"wxyz";
    EXPECT_TRUE(out.bad());
    EXPECT_EQ(out.pcount(), 8);
    EXPECT_EQ(std::wstring(buffer, 8), L"abc42wxy");
}

TEST(OStrStream, PositionReadsMinusOneAfterAFailedWrite) {
    wchar_t buffer[4];
    WideOStrStream out(buffer, 4);
    out << L"ab";
    EXPECT_EQ(out.tellp(), 2);
    out << L"cdef";
    EXPECT_EQ(out.tellp(), -1);
    // tellp gives -1 and seekp does nothing while the stream has failed, so the state must be
    // cleared before moving.
    out.clear();
    out.seekp(0);
    out << L"z";
    EXPECT_EQ(out.tellp(), 1);
    EXPECT_EQ(buffer[0], L'z');
}

TEST(StrStreamBuf, ReadOnlyArrayRefusesWritesAndPutBack) {
    const wchar_t text[] = L"read only";
    WideBuf buffer(text, 0);
    std::wistream in(&buffer);
    std::wstring first;
    in >> first;
    EXPECT_EQ(first, L"read");
    EXPECT_EQ(buffer.sputc(L'x'), std::char_traits<wchar_t>::eof());
    // Putting back 'q' would change the constant text, where 'd' stands; putting back the 'd'
    // itself merely steps back.
    EXPECT_EQ(buffer.sputbackc(L'q'), std::char_traits<wchar_t>::eof());
    EXPECT_EQ(buffer.sputbackc(L'd'), L'd');
}

// A put start of 10 in a 6-character array is cut to its end and leaves no room. With start 2,
// "ab" is readable at first and "XY" becomes so once written, but the 'e' and 'f' behind it do
// not.
TEST(StrStreamBuf, PutStartIsClampedToTheArrayAndWrittenTextBecomesReadable) {
    wchar_t array[12] = {L'a', L'b', L'c', L'd', L'e', L'f'};
    WideBuf buffer(array, 6, array + 10);
    EXPECT_EQ(buffer.sputc(L'x'), std::char_traits<wchar_t>::eof());

    WideBuf middle(array, 6, array + 2);
    EXPECT_EQ(middle.sputn(L"XY", 2), 2);
    std::wistream in(&middle);
    std::wstring all;
    in >> all;
    EXPECT_EQ(all, L"abXY");
}

TEST(StrStreamBuf, SeeksWithinWhatWasWritten) {
    wchar_t array[16];
    WideBuf buffer(array, 16, array);
    buffer.sputn(L"0123456789", 10);
    EXPECT_EQ(buffer.pubseekoff(4, std::ios_base::beg, std::ios_base::in), 4);
    EXPECT_EQ(buffer.sgetc(), L'4');
    EXPECT_EQ(buffer.pubseekoff(-2, std::ios_base::end, std::ios_base::out), 8);
    buffer.sputc(L'X');
    EXPECT_EQ(array[8], L'X');
    // The end is the 10 characters written, not the array size 16, so 11 is refused. Moving both
    // positions relative to the current one is refused too, since they differ: 4 for reading, 9
    // for writing.
    EXPECT_EQ(buffer.pubseekoff(11, std::ios_base::beg, std::ios_base::in), -1);
    EXPECT_EQ(buffer.pubseekoff(-1, std::ios_base::beg, std::ios_base::out), -1);
    EXPECT_EQ(buffer.pubseekoff(0, std::ios_base::cur, std::ios_base::in | std::ios_base::out), -1);
    EXPECT_EQ(buffer.pubseekpos(2, std::ios_base::in | std::ios_base::out), 2);
    EXPECT_EQ(buffer.sgetc(), L'2');
}

TEST(StrStreamBuf, DynamicArrayGrowsByHalfAtLeastTheMinimumAndKeepsPositions) {
    WideBuf buffer;
    std::wstring expected;
    for (int i = 0; i < 200; ++i) {
        const wchar_t c = static_cast<wchar_t>(L'a' + i % 26);
        ASSERT_EQ(buffer.sputc(c), c);
        expected += c;
    }
    EXPECT_EQ(buffer.pcount(), 200);
    EXPECT_EQ(buffer.sgetc(), L'a');
    EXPECT_EQ(buffer.pubseekoff(0, std::ios_base::end, std::ios_base::in), 200);
    EXPECT_EQ(std::wstring(buffer.str(), 200), expected);
    // As in the standard class, str() freezes the array; unfreezing lets the buffer free it.
    buffer.freeze(false);
}

TEST(StrStreamBuf, FrozenDynamicArrayDoesNotGrow) {
    WideBuf buffer(40);
    for (int i = 0; i < 40; ++i)
        buffer.sputc(L'x');
    buffer.freeze();
    // The 40 places are used up, and a frozen array may not be moved to make room.
    EXPECT_EQ(buffer.sputc(L'y'), std::char_traits<wchar_t>::eof());
    buffer.freeze(false);
    EXPECT_EQ(buffer.sputc(L'y'), L'y');
}

int allocations = 0;
int releases = 0;
void* CountingAlloc(std::size_t size) {
    ++allocations;
    return std::malloc(size);
}
void CountingFree(void* block) {
    ++releases;
    std::free(block);
}

TEST(StrStreamBuf, CallersAllocationFunctionsServeTheGrowingArray) {
    // The counters are shared by the whole process, so a repeated run must start from zero.
    allocations = releases = 0;
    {
        WideBuf buffer(CountingAlloc, CountingFree);
        for (int i = 0; i < 100; ++i)
            buffer.sputc(L'z');
        EXPECT_GT(allocations, 1);
        // Each growth frees the array it replaces, so exactly one block is alive until the
        // destructor runs.
        EXPECT_EQ(releases, allocations - 1);
    }
    EXPECT_EQ(releases, allocations);
}

} // namespace
