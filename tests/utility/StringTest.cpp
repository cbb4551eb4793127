// ZEL::String as a value: construction, sharing and copy on write, growth, edits and comparisons.
#include "tests/utility/ForeignString.h"
#include "tests/utility/StringProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

using ZEL::IZELString;
using ZEL::String;

namespace {

TEST(StringEmpty, EveryEmptyTextSharesOneBody) {
    // Each entry builds an empty String in a different way, with a label that names it in a
    // failure. A count larger than 0 does not help when the pointer is null or the first unit is
    // NUL.
    const std::vector<std::pair<const char*, std::function<String()>>> empties = {
        {"default", [] { return String(); }},
        {"null text", [] { return String(static_cast<const wchar_t*>(nullptr)); }},
        {"empty text", [] { return String(L""); }},
        {"nothing taken", [] { return String(L"abc", 0); }},
        {"null counted text", [] { return String(nullptr, 4); }},
        {"counted text starting with NUL", [] { return String(L"\0abc", 4); }},
        {"null narrow text", [] { return String(static_cast<const char*>(nullptr)); }},
        {"empty narrow text", [] { return String(""); }},
        {"null interface", [] { return String(static_cast<IZELString*>(nullptr)); }},
        {"assigned null text",
         [] {
             String s(L"abc");
             s = static_cast<const wchar_t*>(nullptr);
             return s;
         }},
    };
    for (const auto& [name, make] : empties) {
        // Read before make, and EmptyString keeps one String alive throughout, so the shared body
        // exists and the difference of one comes from s alone.
        const LONG before = RefsOf(EmptyString());
        String s = make();
        EXPECT_TRUE(SharesEmptyBody(s)) << name;
        EXPECT_TRUE(s.IsEmpty()) << name;
        EXPECT_EQ(s.Length(), 0) << name;
        EXPECT_EQ(s.Capacity(), 16) << name;
        EXPECT_EQ(RefsOf(EmptyString()), before + 1) << name << ": each empty String holds a reference";
    }
}

// The expected capacity includes the terminator.
struct CountedCase {
    const wchar_t* text;
    int count;
    std::wstring expected;
    int capacity;
};

class CountedText : public testing::TestWithParam<CountedCase> {};

// Copying stops at the count or at the first NUL, whichever comes first. A count of 10 for "abc"
// is therefore allowed and does not read past the literal.
TEST_P(CountedText, TakesAtMostCountUnitsUpToANul) {
    const CountedCase& c = GetParam();
    String s(c.text, c.count);
    EXPECT_EQ(UnitsOf(s), c.expected);
    EXPECT_EQ(s.Capacity(), c.capacity);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CountedText,
    testing::Values(CountedCase{L"abcdef", 3, L"abc", 16}, CountedCase{L"ab\0cd", 5, L"ab", 16},
                    CountedCase{L"abc", 10, L"abc", 16},
                    CountedCase{L"0123456789abcdefghij", 20, L"0123456789abcdefghij", 21}));

// A negative count is refused with an exception instead of being treated as nothing to take,
// unlike a count of 0. Callers can catch it as std::bad_alloc, with a message of its own.
TEST(StringConstruction, ANegativeCountThrowsBadAlloc) {
    try {
        String s(L"abc", -1);
        FAIL() << "no exception";
    } catch (const std::bad_alloc& error) {
        EXPECT_STREQ(error.what(), "ZEL::String size too big");
    }
}

// Construction reserves exactly the text and its terminator: fifteen units fit the minimum of 16,
// and sixteen need 17. The extra room that Append adds is not given here.
TEST(StringConstruction, CapacityHoldsTheTextAndTerminatorAndAtLeastSixteenUnits) {
    EXPECT_EQ(String(L"abc").Capacity(), 16);
    EXPECT_EQ(String(L"abcdefghijklmno").Capacity(), 16);
    EXPECT_EQ(String(L"abcdefghijklmnop").Capacity(), 17);
    EXPECT_EQ(String("abcdefghijklmnop").Capacity(), 17);
}

TEST(StringConstruction, NarrowTextIsConvertedFromTheAnsiCodePage) {
    // ASCII text is checked before the skip, since it does not depend on which ANSI code page is
    // active.
    EXPECT_EQ(UnitsOf(String("plain")), L"plain");
    if (GetACP() != 1252)
        GTEST_SKIP() << "code page " << GetACP();
    EXPECT_EQ(UnitsOf(String("caf\xe9")), L"caf\u00e9");
}

// Runs each operation on a String that shares its body. The operation must move the copy to a new
// body and drop one reference, so the original keeps its text and becomes the sole holder.
// Reserve(16) must do so although the shared body already has that capacity.
TEST(StringCopy, SharesTheBodyAndChangingTheCopyLeavesTheOriginal) {
    const std::vector<std::pair<const char*, std::function<void(String&)>>> changes = {
        {"Append", [](String& s) { s.Append(L"!"); }},
        {"Replace", [](String& s) { s.Replace(0, 1, String(L"J")); }},
        {"Erase", [](String& s) { s.Erase(0, 2); }},
        {"Remove", [](String& s) { s.Remove(1, 1); }},
        {"Reserve", [](String& s) { s.Reserve(16); }},
        {"SetText", [](String& s) { s.Interface()->SetText(nullptr); }},
    };
    for (const auto& [name, change] : changes) {
        String original(L"hello");
        String copy(original);
        EXPECT_EQ(copy.c_str(), original.c_str()) << name;
        EXPECT_EQ(RefsOf(original), 2) << name;
        change(copy);
        EXPECT_EQ(UnitsOf(original), L"hello") << name;
        // SetText acts on the body itself and cannot give the copy another one. It refuses the
        // shared body, so both Strings still hold it afterwards.
        if (std::string(name) != "SetText") {
            EXPECT_NE(copy.c_str(), original.c_str()) << name;
            EXPECT_EQ(RefsOf(original), 1) << name;
        }
    }
}

// At its longest the text has nine units and a terminator, which fits into 16. With one holder and
// enough room the address must not change. The steps give "hello you", "Jello you" and, after
// removing index 1, "Jllo you".
TEST(StringCopy, TheOnlyHolderIsChangedInPlace) {
    String s(L"hello");
    const wchar_t* body = s.c_str();
    s.Append(L" you");
    s.Replace(0, 1, String(L"J"));
    s.Erase(1, 2);
    EXPECT_EQ(UnitsOf(s), L"Jllo you");
    EXPECT_EQ(s.c_str(), body);
}

// With a count of 1, releasing the old body before taking the new one would destroy the very text
// being assigned.
TEST(StringAssignment, ToItselfKeepsTheBody) {
    String s(L"abc");
    String& alias = s;
    s = alias;
    EXPECT_EQ(UnitsOf(s), L"abc");
    EXPECT_EQ(RefsOf(s), 1);
}

// A body of String's own kind is recognized behind the interface and shared. Any other
// implementation is read and copied, and its count returns to 1. The assignment also releases the
// body held before, which takes source back to 1.
TEST(StringAssignment, SharesOwnBodiesAndCopiesForeignOnes) {
    String source(L"own");
    String s;
    s = source.Interface();
    EXPECT_EQ(s.c_str(), source.c_str());
    EXPECT_EQ(RefsOf(source), 2);

    ForeignString foreign(L"foreign");
    s = &foreign;
    EXPECT_EQ(UnitsOf(s), L"foreign");
    EXPECT_EQ(foreign.refs, 1);
    EXPECT_EQ(RefsOf(source), 1);

    s = L"text";
    EXPECT_EQ(UnitsOf(s), L"text");
}

// A start length, the number of units appended and the capacity afterwards, terminator included.
struct GrowthCase {
    int length;
    int appended;
    int capacity;
};

class AppendGrowth : public testing::TestWithParam<GrowthCase> {};

// When the text no longer fits, the new capacity is (length + 1) * 3 / 2, rounded down, with the
// length after appending: 16 gives 25, 17 gives 27 and 20 gives 31. A text that fits, such as 10 +
// 5 with its terminator in 16, leaves the capacity alone.
TEST_P(AppendGrowth, ReservesHalfAgainOfTheNeededLength) {
    const GrowthCase& c = GetParam();
    String s(std::wstring(c.length, L'a').c_str());
    s.Append(std::wstring(c.appended, L'b').c_str());
    EXPECT_EQ(s.Length(), c.length + c.appended);
    EXPECT_EQ(UnitsOf(s), std::wstring(c.length, L'a') + std::wstring(c.appended, L'b'));
    EXPECT_EQ(s.Capacity(), c.capacity);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppendGrowth,
                         testing::Values(GrowthCase{15, 1, 25}, GrowthCase{10, 5, 16}, GrowthCase{16, 1, 27},
                                         GrowthCase{0, 20, 31}, GrowthCase{0, 3, 16}));

// The source may be the target's own text. In the growing case the old body must stay readable
// until both parts are copied, and in the shared case only the target may change.
TEST(StringAppend, ToItselfAppendsTheTextAsItWas) {
    String small(L"abc");
    small.Append(small);
    EXPECT_EQ(UnitsOf(small), L"abcabc");

    String grows(L"0123456789");
    grows.Append(grows);
    EXPECT_EQ(UnitsOf(grows), L"01234567890123456789");

    String shared(L"xy");
    String copy(shared);
    shared.Append(shared);
    EXPECT_EQ(UnitsOf(shared), L"xyxy");
    EXPECT_EQ(UnitsOf(copy), L"xy");

    String inner(L"abcdef");
    // The source lies inside the text, and the copy happens in place because nine units and a
    // terminator fit. The first appended unit overwrites the NUL that ends the source, so its
    // length has to be measured before copying.
    inner.Append(inner.c_str() + 3);
    EXPECT_EQ(UnitsOf(inner), L"abcdefdef");
}

// Append returns the String itself, so calls can be chained, and a null text adds nothing.
TEST(StringAppend, UnitsNullAndNothing) {
    String s(L"ab");
    s.Append(L'c').Append(static_cast<const wchar_t*>(nullptr)).Append(L"d");
    EXPECT_EQ(UnitsOf(s), L"abcd");

    String shared(L"ab");
    String copy(shared);
    shared.Append(L"").Append(String());
    EXPECT_EQ(shared.c_str(), copy.c_str()) << "appending nothing does not unshare";
}

// The second number is a count of units, not an end position. The capacity includes the
// terminator.
struct ReplaceCase {
    const char* name;
    const wchar_t* text;
    unsigned start;
    unsigned count;
    const wchar_t* with;
    std::wstring expected;
    int capacity;
};

class Replace : public testing::TestWithParam<ReplaceCase> {};

// The erased units make room before the need is worked out: in GrowsAfterTheErase, 14 - 2 + 4 = 16
// units need 17. Growth within the text takes exactly what is needed, while a start at or past the
// length goes the way of Append and reserves half again, 27 for 17 units.
TEST_P(Replace, ErasesThenInserts) {
    const ReplaceCase& c = GetParam();
    String s(c.text);
    s.Replace(c.start, c.count, String(c.with));
    EXPECT_EQ(UnitsOf(s), c.expected);
    EXPECT_EQ(s.Capacity(), c.capacity);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Replace,
    testing::Values(
        ReplaceCase{"SameLength", L"hello world", 6, 5, L"there", L"hello there", 16},
        ReplaceCase{"Shorter", L"hello", 1, 3, L"EY", L"hEYo", 16},
        ReplaceCase{"CountClampedToTheEnd", L"hello", 2, 100, L"y", L"hey", 16},
        ReplaceCase{"StartAtTheLengthAppends", L"hello", 5, 0, L"!", L"hello!", 16},
        ReplaceCase{"StartAtTheLengthGrowsLikeAppend", L"0123456789abcde", 15, 3, L"XY", L"0123456789abcdeXY",
                    27},
        ReplaceCase{"StartPastTheLengthAppends", L"hello", 9, 2, L"!", L"hello!", 16},
        ReplaceCase{"AtTheFront", L"hello", 0, 0, L">> ", L">> hello", 16},
        ReplaceCase{"ByNothing", L"abc", 1, 1, L"", L"ac", 16},
        ReplaceCase{"GrowsToExactlyTheNeed", L"0123456789abcd", 0, 0, L"XYZ", L"XYZ0123456789abcd", 18},
        ReplaceCase{"GrowsAfterTheErase", L"0123456789abcd", 2, 2, L"WXYZ", L"01WXYZ456789abcd", 17}),
    [](const auto& info) { return info.param.name; });

// The inserted text is the one from before the erase: "a", then "abc", then "c". Reading it after
// the "b" was erased would give "aacc".
TEST(StringReplace, ByItselfInsertsTheTextAsItWas) {
    String s(L"abc");
    s.Replace(1, 1, s);
    EXPECT_EQ(UnitsOf(s), L"aabcc");
}

// The end is exclusive, so 1 to 4 removes three units of "hello" and leaves "ho".
struct EraseCase {
    const char* name;
    unsigned start;
    unsigned end;
    std::wstring expected;
};

class Erase : public testing::TestWithParam<EraseCase> {};

// An end past the length is cut to it. An end at or before the start, or a start at or past the
// length, changes nothing. The last check makes sure the terminator moved with the text.
TEST_P(Erase, RemovesFromStartUpToEnd) {
    String s(L"hello");
    s.Erase(GetParam().start, GetParam().end);
    EXPECT_EQ(UnitsOf(s), GetParam().expected);
    EXPECT_EQ(s[s.Length()], L'\0');
}

INSTANTIATE_TEST_SUITE_P(Cases, Erase,
                         testing::Values(EraseCase{"Middle", 1, 4, L"ho"},
                                         EraseCase{"EndBeforeStart", 3, 1, L"hello"},
                                         EraseCase{"EndEqualsStart", 2, 2, L"hello"},
                                         EraseCase{"EndAtTheLength", 2, 5, L"he"},
                                         EraseCase{"EndPastTheLength", 2, 99, L"he"},
                                         EraseCase{"StartAtTheLength", 5, 9, L"hello"},
                                         EraseCase{"StartPastTheLength", 9, 12, L"hello"}),
                         [](const auto& info) { return info.param.name; });

// Unlike Erase, the second number is a count. It is cut to what is left, so 99 removes the rest,
// and a start at the length removes nothing.
TEST(StringRemove, RemovesCountUnits) {
    String s(L"hello");
    s.Remove(1, 2);
    EXPECT_EQ(UnitsOf(s), L"hlo");
    s.Remove(1, 99);
    EXPECT_EQ(UnitsOf(s), L"h");
    s.Remove(1, 1);
    EXPECT_EQ(UnitsOf(s), L"h");
}

// The request is the wanted capacity with the terminator, and it can shrink a body as well: 40
// goes down to 4, raised to the minimum of 16. A shared body is copied even when its capacity
// already matches.
TEST(StringReserve, KeepsAnUnsharedBodyOfThatCapacityAndCopiesOtherwise) {
    String s(L"abc");
    const wchar_t* body = s.c_str();
    s.Reserve(16);
    EXPECT_EQ(s.c_str(), body);

    s.Reserve(40);
    EXPECT_EQ(s.Capacity(), 40);
    EXPECT_EQ(UnitsOf(s), L"abc");

    s.Reserve(4);
    EXPECT_EQ(s.Capacity(), 16);

    String copy(s);
    s.Reserve(16);
    EXPECT_NE(s.c_str(), copy.c_str());
    EXPECT_EQ(s.Capacity(), 16);
}

// Twenty units and their terminator need 21, which overrides the smaller request.
TEST(StringReserve, NeverDropsTheText) {
    String s(L"0123456789abcdefghij");
    s.Reserve(5);
    EXPECT_EQ(UnitsOf(s), L"0123456789abcdefghij");
    EXPECT_EQ(s.Capacity(), 21);
}

struct CompareCase {
    const wchar_t* a;
    const wchar_t* b;
    bool equal;
    bool less;
    bool equalNoCase;
};

class Compare : public testing::TestWithParam<CompareCase> {};

// Order follows the numeric value of the units, not a dictionary: "Z" (0x5A) comes before "a"
// (0x61), and the accented letter (0xE9) comes after "z" (0x7A). A text that is the beginning of
// another is the lesser one.
TEST_P(Compare, IsOrdinalUpToTheFirstNul) {
    const CompareCase& c = GetParam();
    const String a(c.a), b(c.b);
    EXPECT_EQ(a == b, c.equal);
    EXPECT_EQ(a != b, !c.equal);
    EXPECT_EQ(a < b, c.less);
    EXPECT_EQ(a.EqualsNoCase(b), c.equalNoCase);
}

INSTANTIATE_TEST_SUITE_P(Cases, Compare,
                         testing::Values(CompareCase{L"abc", L"abc", true, false, true},
                                         CompareCase{L"abc", L"abd", false, true, false},
                                         CompareCase{L"abd", L"abc", false, false, false},
                                         CompareCase{L"ab", L"abc", false, true, false},
                                         CompareCase{L"", L"", true, false, true},
                                         CompareCase{L"", L"a", false, true, false},
                                         CompareCase{L"Hello", L"hELLO", false, true, true},
                                         CompareCase{L"Z", L"a", false, true, false},
                                         CompareCase{L"\u00e9", L"z", false, false, false}));

TEST(StringCompare, OneBodyIsEqualToItself) {
    String s(L"abc");
    String copy(s);
    EXPECT_TRUE(s == copy);
}

// The index counts from the start of the whole text, not from the start position, and is -1 when
// nothing is found.
struct FindCase {
    const wchar_t* text;
    int start;
    int index;
};

class Find : public testing::TestWithParam<FindCase> {};

TEST_P(Find, GivesTheFirstOccurrenceAtOrAfterTheStart) {
    EXPECT_EQ(String(L"hello hello").Find(GetParam().text, GetParam().start), GetParam().index);
}

// In "hello hello" the text "llo" stands at 2 and 8, so a search from 3 finds the second. An empty
// text is found at the start position itself. A negative start is not moved to 0: it finds
// nothing, like a start past the end or a null text.
INSTANTIATE_TEST_SUITE_P(Cases, Find,
                         testing::Values(FindCase{L"llo", 0, 2}, FindCase{L"llo", 3, 8},
                                         FindCase{L"xyz", 0, -1}, FindCase{L"", 4, 4},
                                         FindCase{L"lo", 10, -1}, FindCase{L"o", 11, -1},
                                         FindCase{L"o", 12, -1}, FindCase{L"h", -1, -1},
                                         FindCase{nullptr, 0, -1}));

TEST(StringBstr, ToBstrCopiesTheTextAndIgnoresANullOutPointer) {
    BSTR text = nullptr;
    EXPECT_EQ(String(L"abc").ToBSTR(&text), S_OK);
    EXPECT_STREQ(text, L"abc");
    EXPECT_EQ(String().ToBSTR(&text), S_OK);
    EXPECT_EQ(text, nullptr);
    // Here a null out pointer gives E_POINTER, while GetBSTR on the body answers E_FAIL.
    EXPECT_EQ(String(L"abc").ToBSTR(nullptr), E_POINTER);
}

// GetInterface adds a reference that the caller must release. Interface returns the same address
// without adding one, so its result is good only as long as a String holds the body.
TEST(StringInterface, GetInterfaceHandsOutANewReference) {
    String s(L"abc");
    IZELString* body = s.GetInterface();
    EXPECT_EQ(body, s.Interface());
    EXPECT_EQ(RefsOf(s), 2);
    EXPECT_EQ(body->WideChars(), s.c_str());
    body->Release();
    EXPECT_EQ(RefsOf(s), 1);
}

// Each round takes and drops references to the same body, and to the shared empty one through
// second, on eight threads at once. Counting that is not atomic would lose updates and leave a
// wrong total or free the body early.
TEST(StringThreads, CountsStayExactWhenCopiesComeAndGoOnManyThreads) {
    const String shared(L"shared text");
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&shared] {
            for (int i = 0; i < 20000; ++i) {
                String copy(shared);
                String second;
                second = copy;
                // Now and then one copy leaves the shared body while second still holds it, so
                // unsharing also runs against counts that other threads are changing.
                if (i % 1000 == 0)
                    copy.Append(L'!');
            }
        });
    }
    // The threads use shared by reference, and the count is final only when all of them have
    // ended, so they are joined before the checks.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(RefsOf(shared), 1);
    EXPECT_EQ(UnitsOf(shared), L"shared text");
}

} // namespace
