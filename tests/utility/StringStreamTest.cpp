/*
 * Checks writing and reading text through the string stream buffer, the output streams built on
 * it, and the stream operators of String. Written units collect in a body that doubles when it is
 * full, and str or CommitToString hands that body out as a String. From then on the buffer must
 * take a body of its own before it changes anything, so many tests keep a handed-out text and
 * compare it again after further writes. The operator tests use standard streams instead and look
 * at width, stream state and the target's body.
 */
#include "utility/StringStream.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

namespace {

using ZEL::String;

// Takes the stored length instead of stopping at a NUL, so a surplus NUL in the text makes a
// comparison fail.
std::wstring Text(const String& text) {
    return std::wstring(text.c_str(), text.Length());
}

// A locale whose numbers use a decimal comma and group digits in threes.
struct CommaPunctuation : std::numpunct<wchar_t> {
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    // One byte with the value 3, not the digit: the group size, which repeats for all further
    // groups.
    std::string do_grouping() const override { return "\3"; }
};

TEST(OStringStream, NeverWrittenGivesTheEmptyText) {
    ZEL::OStringStream stream;
    EXPECT_TRUE(stream.str().IsEmpty());
    EXPECT_EQ(stream.str().c_str(), String().c_str());
}

// Ten units fit into 16, but twenty and the terminator need 21, so the body doubles to 32.
// String::Append would have reserved 31 for the same text.
TEST(OStringStream, GrowsItsBodyByDoubling) {
    ZEL::OStringStream stream;
    stream << L"0123456789" << L"abcdefghij";
    const String text = stream.str();
    EXPECT_EQ(Text(text), L"0123456789abcdefghij");
    EXPECT_EQ(text.Length(), 20);
    EXPECT_EQ(text.Capacity(), 32);
}

TEST(OStringStream, HandedOutTextStaysUnchangedByLaterWrites) {
    ZEL::OStringStream stream;
    stream << L"first";
    const String first = stream.str();
    stream << L" second";
    EXPECT_EQ(Text(first), L"first");
    // The terminator committed with the first text stays in the buffer.
    const String both = stream.str();
    // Five units of "first", its NUL at index 5 and seven units of " second" make 13. The second
    // part therefore starts at index 6.
    EXPECT_EQ(both.Length(), 13);
    EXPECT_EQ(std::wstring(both.c_str() + 6), L" second");
}

// With no write in between, the second call adds no further terminator and needs no copy, so both
// Strings hold one body.
TEST(OStringStream, HandsOutTheSameBodyTwice) {
    ZEL::OStringStream stream;
    stream << 42;
    const String a = stream.str();
    const String b = stream.str();
    EXPECT_EQ(a.c_str(), b.c_str());
    EXPECT_EQ(Text(b), L"42");
}

// The text grows to 23890 units, which takes eleven doublings from 16 to 32768. A unit lost or
// repeated at any of them would show.
TEST(OStringStream, WritesLongTexts) {
    ZEL::OStringStream stream;
    std::wstring expected;
    for (int i = 0; i < 5000; ++i) {
        stream << i << L' ';
        expected += std::to_wstring(i) + L' ';
    }
    EXPECT_EQ(Text(stream.str()), expected);
}

// The NUL written last serves as the terminator, so it is not counted: three units written give a
// length of 2.
TEST(StringStreamBuf, TextEndingInNulGetsNoSecondNul) {
    ZEL::StringStreamBuf buffer;
    buffer.sputn(L"ab\0", 3);
    const String text = buffer.CommitToString();
    EXPECT_EQ(text.Length(), 2);
    EXPECT_EQ(text.Capacity(), 16);
    EXPECT_EQ(Text(text), L"ab");
}

// Writing goes on behind the given text, and the first write must leave the body of the original
// alone.
TEST(StringStreamBuf, SetStringContinuesAtItsEndWithoutChangingTheOriginal) {
    const String original(L"start");
    ZEL::StringStreamBuf buffer;
    buffer.SetString(original);
    buffer.sputn(L"-more", 5);
    EXPECT_EQ(Text(buffer.CommitToString()), L"start-more");
    EXPECT_EQ(Text(original), L"start");
}

TEST(StringStreamBuf, ClearAndResetStartAnEmptyText) {
    ZEL::StringStreamBuf buffer;
    // These 33 units and a terminator are more than 32, so the body grows beyond its first size
    // and the two ways of emptying can be told apart.
    buffer.sputn(L"a longer text that grows the body", 33);
    const String handedOut = buffer.CommitToString();
    const int capacity = handedOut.Capacity();
    // Clear keeps the room gained so far, even though the old body stays with handedOut. Reset
    // below goes back to 16.
    buffer.Clear();
    buffer.sputn(L"x", 1);
    const String cleared = buffer.CommitToString();
    EXPECT_EQ(Text(cleared), L"x");
    EXPECT_EQ(cleared.Capacity(), capacity);
    EXPECT_EQ(Text(handedOut), L"a longer text that grows the body");

    buffer.Reset();
    EXPECT_EQ(buffer.CommitToString().Capacity(), 16);
    // The commit before was empty and left no terminator in front of this write, unlike a commit
    // that follows written text.
    buffer.sputn(L"y", 1);
    EXPECT_EQ(Text(buffer.CommitToString()), L"y");
}

TEST(StringStreamBuf, CompactingKeepsTheTextItsRoomAndTheWritePosition) {
    ZEL::StringStreamBuf buffer;
    ZEL::MemStreamBufBase& base = buffer;
    base.Compact(); // before any write
    buffer.sputn(L"abc", 3);
    base.Compact();
    buffer.sputn(L"def", 3);
    const String text = buffer.CommitToString();
    EXPECT_EQ(Text(text), L"abcdef");
    EXPECT_EQ(text.Capacity(), 16);
    base.Compact(); // after the text was handed out: the next write still takes a body of its own
    buffer.sputn(L"g", 1);
    EXPECT_EQ(Text(text), L"abcdef");
}

// A commit ends the text at the write position, not at the furthest unit written: after seeking to
// 2 and writing two units, "ef" is gone. Seeking beyond the written text or before its start gives
// -1.
TEST(StringStreamBuf, SeeksWithinTheWrittenText) {
    ZEL::StringStreamBuf buffer;
    buffer.sputn(L"abcdef", 6);
    EXPECT_EQ(buffer.pubseekpos(2, std::ios_base::out), 2);
    buffer.sputn(L"XY", 2);
    EXPECT_EQ(Text(buffer.CommitToString()), L"abXY");
    EXPECT_EQ(buffer.pubseekpos(20, std::ios_base::out), -1);
    EXPECT_EQ(buffer.pubseekoff(-1, std::ios_base::beg, std::ios_base::out), -1);
    // After the text was handed out the buffer first takes a body of its own.
    EXPECT_EQ(buffer.pubseekpos(0, std::ios_base::out), 0);
    buffer.sputn(L"z", 1);
    EXPECT_EQ(Text(buffer.CommitToString()), L"z");
}

TEST(StringStreamBuf, ReadsWhatWasWritten) {
    ZEL::StringStreamBuf buffer;
    buffer.sputn(L"read back", 9);
    std::wistream in(&buffer);
    std::wstring word;
    in >> word;
    EXPECT_EQ(word, L"read");
}

TEST(ClassicOStringStream, NumbersUseThePointWithoutGrouping) {
    // Set before the streams are made, because a stream takes the global locale when it is
    // constructed. The locale owns the facet and deletes it.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaPunctuation));
    ZEL::Automation::ClassicOStringStream classic;
    classic << 1234567.25 << L' ' << 1234567;
    ZEL::OStringStream user;
    user << 1234567.25;
    // Restored before the checks so that a failure cannot leave the comma locale to other tests.
    std::locale::global(previous);
    EXPECT_EQ(Text(classic.str()), L"1.23457e+06 1234567");
    EXPECT_EQ(Text(user.str()), L"1,23457e+06");
}

// Two units in a width of 6 get four fill characters in front. The width is used up by the first
// String, so neither the bar nor the empty String is padded.
TEST(StringOperators, WritesWithWidthAndFill) {
    std::wostringstream out;
    out << std::setw(6) << std::setfill(L'*') << String(L"ab") << L'|' << String();
    EXPECT_EQ(out.str(), L"****ab|");
}

TEST(StringOperators, ReadsOneWordAndStopsBeforeWhiteSpace) {
    std::wistringstream in(L"  first second\tthird");
    String word(L"old");
    in >> word;
    EXPECT_EQ(Text(word), L"first");
    EXPECT_EQ(in.peek(), L' ');
    in >> word;
    EXPECT_EQ(Text(word), L"second");
    in >> word;
    EXPECT_EQ(Text(word), L"third");
    // The last word ends with the input: eof is set, but the read succeeded. Only the next read
    // fails, and it empties the target instead of keeping "third".
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(in.fail());
    in >> word;
    EXPECT_TRUE(in.fail());
    EXPECT_TRUE(word.IsEmpty());
}

// The word and its terminator need 101 units, so the body goes 16, 32, 64, 128. The stream stays
// good because a space, not the end of the input, stopped the read.
TEST(StringOperators, AWordLongerThanTheBodyGrowsItByDoubling) {
    const std::wstring longWord(100, L'w');
    std::wistringstream in(longWord + L" next");
    String word;
    in >> word;
    EXPECT_EQ(Text(word), longWord);
    EXPECT_EQ(word.Capacity(), 128);
    EXPECT_TRUE(in.good());
    in >> word;
    EXPECT_EQ(Text(word), L"next");
}

// Reading fills the target's body directly, so a shared body must be replaced before the first
// unit is stored.
TEST(StringOperators, ReadingLeavesASharedBodyAlone) {
    const String original(L"keep");
    String word(original);
    std::wistringstream in(L"new");
    in >> word;
    EXPECT_EQ(Text(word), L"new");
    EXPECT_EQ(Text(original), L"keep");
}

} // namespace
