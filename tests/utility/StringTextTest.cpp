/*
 * Pins down the text operations of ZEL::String: searching by set, cutting, appending, replacing,
 * resizing, raw buffer access and word wrapping. Two tables drive the set searches and the
 * wrapping; the other tests build small strings and check contents through Text. Many of them also
 * check the body behind the text, since copies share one until a change has to separate them.
 * Capacity counts the terminator, so a capacity of 16 holds 15 units.
 */
#include "utility/FormatStream.h"
#include "utility/String.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ZEL::String;

// Takes the length from the string, not from the first terminator, so a wrong Length() shows up as
// a mismatch.
std::wstring Text(const String& text) {
    return std::wstring(text.c_str(), text.Length());
}

// Equal pointers mean both strings still use the same body; equal contents alone would not show
// that.
bool Shares(const String& a, const String& b) {
    return a.c_str() == b.c_str();
}

// The four results are indices for one set and one start, with -1 for nothing found. The first two
// searches run forwards from start, the last two backwards from it.
struct SearchCase {
    const wchar_t* text;
    const wchar_t* set;
    int start;
    int oneOf, firstNotOf, lastOf, lastNotOf;
};

class SetSearchTest : public testing::TestWithParam<SearchCase> {};

TEST_P(SetSearchTest, FindsUnitsInAndOutOfTheSet) {
    const SearchCase& c = GetParam();
    const String text(c.text);
    EXPECT_EQ(text.FindOneOf(c.set, c.start), c.oneOf);
    EXPECT_EQ(text.FindOneOf(String(c.set), c.start), c.oneOf);
    EXPECT_EQ(text.FindFirstNotOf(c.set, c.start), c.firstNotOf);
    EXPECT_EQ(text.FindLastOf(c.set, c.start), c.lastOf);
    EXPECT_EQ(text.FindLastNotOf(c.set, c.start), c.lastNotOf);
}

// With start 2 in "a,b;c", the forward search meets ';' at 3 and the backward one ',' at 1, while
// 'b' at 2 itself is the answer to both "not of" searches. An empty set contains nothing, so the
// "not of" searches stop at the start at once.
INSTANTIATE_TEST_SUITE_P(
    Sets, SetSearchTest,
    testing::Values(SearchCase{L"a,b;c", L",;", 0, 1, 0, -1, 0}, SearchCase{L"a,b;c", L",;", 2, 3, 2, 1, 2},
                    SearchCase{L"a,b;c", L",;", 4, -1, 4, 3, 4},
                    // A start at or past the length: nothing forwards, the last unit
                    // backwards.
                    SearchCase{L"a,b;c", L",;", 5, -1, -1, 3, 4},
                    SearchCase{L"a,b;c", L",;", 99, -1, -1, 3, 4}, SearchCase{L"   ", L" ", 0, 0, -1, 0, -1},
                    SearchCase{L"", L" ", 0, -1, -1, -1, -1}, SearchCase{L"abc", L"", 0, -1, 0, -1, 0}));

TEST(StringText, MidTakesAtMostTheRest) {
    const String text(L"abcdef");
    EXPECT_EQ(Text(text.Mid(2, 3)), L"cde");
    EXPECT_EQ(Text(text.Mid(4, 100)), L"ef");
    EXPECT_EQ(Text(text.Mid(4)), L"ef");
    EXPECT_TRUE(text.Mid(6, 1).IsEmpty());
    EXPECT_TRUE(text.Mid(60).IsEmpty());
    // A negative start gives an empty string; it is not moved up to 0.
    EXPECT_TRUE(text.Mid(-1, 2).IsEmpty());
    EXPECT_TRUE(text.Mid(1, 0).IsEmpty());
    EXPECT_EQ(Text(text.Mid(3, -1)), L"def") << "a count of -1 takes the rest";
    EXPECT_TRUE(text.Mid(6, -1).IsEmpty());
}

TEST(StringText, BoundedAppendsTakeAtMostTheCount) {
    String text(L"ab");
    text.Append(L"cdef", 2);
    EXPECT_EQ(Text(text), L"abcd");
    text.Append(L"xy", 10);
    EXPECT_EQ(Text(text), L"abcdxy");
    text.Append(String(L"0123456"), 2, 3);
    EXPECT_EQ(Text(text), L"abcdxy234");
    text.Append(String(L"0123456"), 5, 10);
    EXPECT_EQ(Text(text), L"abcdxy23456");
    // A start at the end of the source adds nothing, and neither does a null pointer, whatever the
    // count. The cast gives the null a pointer type to pick the overload.
    text.Append(String(L"01"), 2, 1);
    text.Append(static_cast<const wchar_t*>(nullptr), 3);
    EXPECT_EQ(Text(text), L"abcdxy23456");
}

TEST(StringText, BoundedAppendGrowsToHalfAgainTheNewLength) {
    String text(L"0123456789abcde"); // 15 units fill the 16 of the body
    ASSERT_EQ(text.Capacity(), 16);
    // Only one of the three units is taken, so the new length is 16, and 16 plus half of it gives
    // 24.
    text.Append(L"XYZ", 1);
    EXPECT_EQ(text.Capacity(), 24);
    EXPECT_EQ(Text(text), L"0123456789abcdeX");
}

// The source lies in the very body that is being extended. The first append needs 31 units with
// the terminator and has 16, so the old text must stay readable until it has been copied.
TEST(StringText, AppendsPartsOfItself) {
    String text(L"0123456789abcde");
    text.Append(text, 0, 15);
    EXPECT_EQ(Text(text), L"0123456789abcde0123456789abcde");
    text.Append(text.c_str() + 10, 5);
    EXPECT_EQ(Text(text), L"0123456789abcde0123456789abcdeabcde");
}

TEST(StringText, ReplacingAUnitByItselfLeavesASharedBodyShared) {
    const String original(L"a-b-c");
    String copy(original);
    // Nothing would change, so the body must not be copied; the next call does change units and
    // has to separate first.
    copy.Replace(L'-', L'-');
    EXPECT_TRUE(Shares(copy, original));
    copy.Replace(L'-', L'+');
    EXPECT_EQ(Text(copy), L"a+b+c");
    EXPECT_EQ(Text(original), L"a-b-c");
}

TEST(StringText, MakeLowerChangesOnlyItsOwnCopy) {
    const String original(L"MiXeD Case");
    String copy(original);
    copy.MakeLower();
    EXPECT_EQ(Text(copy), L"mixed case");
    EXPECT_EQ(Text(original), L"MiXeD Case");
}

TEST(StringText, TrimDropsWhiteSpaceAtBothEnds) {
    EXPECT_EQ(Text(String(L" \t a b \r\n").Trim()), L"a b");
    EXPECT_EQ(Text(String(L"ab").Trim()), L"ab");
    EXPECT_TRUE(String(L" \t\r\n ").Trim().IsEmpty());
    EXPECT_TRUE(String().Trim().IsEmpty());
}

TEST(StringText, ResizeFillsAndCuts) {
    String text(L"ab");
    text.Resize(5, L'.');
    EXPECT_EQ(Text(text), L"ab...");
    EXPECT_EQ(text.Capacity(), 16);
    // Resize takes just what it needs, 20 units and the terminator, without the extra half that
    // Append adds.
    text.Resize(20, L'-');
    EXPECT_EQ(text.Capacity(), 21);
    EXPECT_EQ(Text(text), L"ab..." + std::wstring(15, L'-'));
    const wchar_t* body = text.c_str();
    // An unchanged length keeps the body, and the fill unit goes unused.
    text.Resize(20, L'x');
    EXPECT_EQ(text.c_str(), body);
    text.Resize(3, L'x');
    EXPECT_EQ(Text(text), L"ab.");
}

TEST(StringText, BufferFilledWithoutTerminatorGivesThatManyUnits) {
    String text(L"old text");
    wchar_t* buffer = text.GetBuffer(20);
    // The old text is gone as soon as the buffer is handed out, so callers cannot edit it in
    // place.
    EXPECT_EQ(buffer[0], L'\0');
    EXPECT_TRUE(text.IsEmpty());
    for (int i = 0; i < 20; ++i)
        buffer[i] = static_cast<wchar_t>(L'a' + i);
    // The loop wrote no terminator, so the length of 20 has to come from one kept behind the
    // requested units. In the second half wcscpy writes its own after "ab", and that earlier one
    // wins.
    text.ReleaseBuffer();
    EXPECT_EQ(text.Length(), 20);
    EXPECT_EQ(Text(text), L"abcdefghijklmnopqrst");

    buffer = text.GetBuffer(5);
    wcscpy(buffer, L"ab");
    text.ReleaseBuffer();
    EXPECT_EQ(Text(text), L"ab");
}

TEST(StringText, ReleasedBufferWithoutAnyTerminatorIsCutAtTheCapacity) {
    String text;
    wchar_t* buffer = text.GetBuffer(15);
    const int capacity = text.Capacity();
    // Overwrites the last place too, which is meant for the terminator. ReleaseBuffer then has to
    // give up the final unit to put one back.
    for (int i = 0; i < capacity; ++i)
        buffer[i] = L'z';
    text.ReleaseBuffer();
    EXPECT_EQ(text.Length(), capacity - 1);
    EXPECT_EQ(text.c_str()[capacity - 1], L'\0');
}

TEST(StringText, GetBufferLeavesASharedBodyToItsOtherHolder) {
    const String original(L"keep me");
    String copy(original);
    wcscpy(copy.GetBuffer(4), L"new");
    copy.ReleaseBuffer();
    EXPECT_EQ(Text(copy), L"new");
    EXPECT_EQ(Text(original), L"keep me");
}

TEST(StringText, ClearAndAllocBuffer) {
    String text(L"a text of more than sixteen units");
    const int capacity = text.Capacity();
    String shared(text);
    // The body is shared here, so text moves to an empty one of equal capacity and the other
    // holder keeps its text. When shared is cleared later it is the only holder, and the capacity
    // stays as well.
    text.Clear();
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.Capacity(), capacity);
    EXPECT_EQ(Text(shared), L"a text of more than sixteen units");
    shared.Clear();
    EXPECT_EQ(shared.Capacity(), capacity);

    text.AllocBuffer(100);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.Capacity(), 100);
    // AllocBuffer also shrinks, but not below 16 units.
    text.AllocBuffer(3);
    EXPECT_EQ(text.Capacity(), 16);
}

struct WrapCase {
    const wchar_t* text;
    int width;
    const wchar_t* wrapped;
};

class WordWrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WordWrapTest, BreaksLongLines) {
    const WrapCase& c = GetParam();
    String text(c.text);
    text.WordWrap(c.width);
    EXPECT_EQ(Text(text), c.wrapped);
}

// A space at a break is replaced by the newline, while a comma stays at the end of its line:
// "one,two," fills exactly 8 units. A run of spaces becomes one newline, an existing newline
// starts the count afresh, and a word without a break place is left whole even when it is too
// long.
INSTANTIATE_TEST_SUITE_P(
    Texts, WordWrapTest,
    testing::Values(WrapCase{L"The quick brown fox jumps over the lazy dog", 10,
                             L"The quick\nbrown fox\njumps over\nthe lazy\ndog"},
                    WrapCase{L"one,two,three,four", 8, L"one,two,\nthree,\nfour"},
                    WrapCase{L"abcdefghijklmnopqrstuvwxyz", 5, L"abcdefghijklmnopqrstuvwxyz"},
                    WrapCase{L"short", 10, L"short"}, WrapCase{L"", 10, L""},
                    WrapCase{L"first line\nsecond line here", 12, L"first line\nsecond line\nhere"},
                    WrapCase{L"a   b", 3, L"a\nb"},
                    // A break at the very first unit keeps the text after it.
                    WrapCase{L",abcdefghij", 5, L",\nabcdefghij"},
                    WrapCase{L" abcdefghij", 5, L"\nabcdefghij"},
                    WrapCase{L"no wrap at width zero", 0, L"no wrap at width zero"}));

TEST(StringText, WrapsTheTextOfAFormatStream) {
    ZEL::OFormatStringStream stream(L"%1 cannot be found in %2");
    stream << L"The file" << L"the folder";
    // The placeholders are filled in before wrapping; "The file cannot" is exactly 15 units and
    // still fits.
    EXPECT_EQ(Text(ZEL::WrapFormattedText(stream, 15)), L"The file cannot\nbe found in the\nfolder");
}

} // namespace
