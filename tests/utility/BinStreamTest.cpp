/*
 * Checks the binary streams byte by byte over buffers in memory: what the writer puts out for each
 * kind of value, and what the reader makes of those bytes or of damaged, short and older data.
 * Before strings are read, ReadHeader has to run, because the version it finds decides the layout
 * of a string record. Failures come in two forms: a stream that runs short or has no buffer goes
 * into a failed state, 2 or 4, and then reads zeros, while a length that can't be right throws.
 */
#include "utility/BinIStream.h"
#include "utility/BinOStream.h"
#include "utility/StrStreamBuf.h"
#include "utility/String.h"
#include "utility/Time.h"

#include "tests/utility/ByteImage.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

using ZEL::BinIStream;
using ZEL::BinOStream;
using ZEL::String;

// The code thrown for a string or narrow text whose length or check word is refused.
constexpr unsigned long BadRecord = 0xA0048203;

// Gives the bytes of all units, two for each, so that units after a NUL take part in a comparison.
std::string Units(const String& s) {
    return std::string(reinterpret_cast<const char*>(s.c_str()), 2 * s.Length());
}

TEST(BinOStream, HeaderAndStringGiveTheGoldenBytes) {
    std::stringbuf buffer;
    BinOStream out(&buffer);
    out.WriteHeader();
    out.WriteString(String(L"ab"));
    EXPECT_TRUE(out.Good());
    // The header is the word 0x5513AAAA, whose byte 0x13 is version 19. The string follows as
    // 0x80000001 for wide text, the count 3 with the terminator included, the negated count
    // 0xFFFFFFFD as a check, and the three units.
    EXPECT_EQ(buffer.str(), Bytes({0xAA, 0xAA, 0x13, 0x55, 0x01, 0x00, 0x00, 0x80, 0x03, 0x00, 0x00,
                                   0x00, 0xFD, 0xFF, 0xFF, 0xFF, 0x61, 0x00, 0x62, 0x00, 0x00, 0x00}));

    auto read = ReadBuffer(buffer.str());
    BinIStream in(&read);
    in.ReadHeader();
    EXPECT_EQ(in.Version(), 19);
    String text(L"previous text");
    in.ReadString(text);
    EXPECT_EQ(text, String(L"ab"));
    EXPECT_EQ(text.Length(), 2);
    EXPECT_TRUE(in.Good());
}

TEST(BinOStream, ValuesAreLittleEndianAndUnaligned) {
    std::stringbuf buffer;
    BinOStream out(&buffer);
    const ZEL::Time withOffset(1000.5, -36000);
    const ZEL::Time withoutOffset(-2.0, std::numeric_limits<double>::quiet_NaN());
    out << -2 << true << false << 1.5 << withOffset << withoutOffset;
    out.Write8('\x7F');
    out.Write16(0x1234);
    out.Write64(0x0102030405060708LL);
    // A bool takes a whole word, and a double goes out with its low word first: 1.5 is 0x3FF80000
    // 00000000.
    std::string expected = Words({0xFFFFFFFE, 1, 0}) + Words({0, 0x3FF80000});
    std::string time(16, '\0');
    // The record of a time is the 16 bytes the object has in memory, NaN offset included, so the
    // expected bytes are copied from it.
    std::memcpy(&time[0], &withOffset, 16);
    expected += time;
    std::memcpy(&time[0], &withoutOffset, 16);
    expected += time;
    expected += Bytes({0x7F, 0x34, 0x12, 8, 7, 6, 5, 4, 3, 2, 1});
    EXPECT_EQ(buffer.str(), expected);

    auto read = ReadBuffer(buffer.str());
    BinIStream in(&read);
    int i = 0;
    bool yes = false, no = true;
    double d = 0;
    ZEL::Time t1, t2;
    in >> i >> yes >> no >> d >> t1 >> t2;
    EXPECT_EQ(i, -2);
    EXPECT_TRUE(yes);
    EXPECT_FALSE(no);
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(t1.LocalValue(), 1000.5);
    // The offset is added to the local value to give UTC.
    EXPECT_EQ(t1.UtcValue(), 1000.5 - 36000);
    EXPECT_EQ(t2.LocalValue(), -2.0);
    EXPECT_FALSE(t2.HasOffset());
    EXPECT_EQ(in.Read8(), 0x7F);
    EXPECT_EQ(in.Read16(), 0x1234);
    EXPECT_EQ(in.Read64(), 0x0102030405060708ull);
    EXPECT_TRUE(in.Good());
}

// Only the top bit is set here, which a reader that narrowed the word before testing it would
// lose.
TEST(BinIStream, AnyNonZeroWordReadsAsTrue) {
    auto read = ReadBuffer(Words({0x80000000}));
    BinIStream in(&read);
    bool value = false;
    in >> value;
    EXPECT_TRUE(value);
}

TEST(BinStrings, EmptyStringIsOneTerminatorAndReadsBackEmpty) {
    std::stringbuf buffer;
    BinOStream out(&buffer);
    out.WriteHeader();
    out.WriteString(String());
    // The terminator is counted, so an empty string has count 1 and check -1. The first four bytes
    // skipped here are the header.
    EXPECT_EQ(buffer.str().substr(4), Words({0x80000001, 1, 0xFFFFFFFF}) + Bytes({0, 0}));

    auto read = ReadBuffer(buffer.str());
    BinIStream in(&read);
    in.ReadHeader();
    String text(L"x");
    in.ReadString(text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.Length(), 0);
}

TEST(BinStrings, TextWithoutTerminatorGetsOne) {
    // The first record holds two wide units, the second, marked by 0 instead of 0x80000001, three
    // narrow bytes. Neither ends in a NUL, so the whole count is text.
    auto read = ReadBuffer(Words({0x5513AAAA, 0x80000001, 2, 0xFFFFFFFE}) + Bytes({'h', 0, 'i', 0}) +
                           Words({0, 3, 0xFFFFFFFD}) + "abc");
    BinIStream in(&read);
    in.ReadHeader();
    String wide, narrow;
    in.ReadString(wide);
    in.ReadString(narrow);
    EXPECT_EQ(wide, String(L"hi"));
    EXPECT_EQ(narrow, String(L"abc"));
    EXPECT_EQ(narrow.Length(), 3);
    EXPECT_TRUE(in.Good());
}

TEST(BinStrings, NulUnitsInsideTheTextAreKept) {
    // "a", NUL, "b" and the terminator; then the same without the terminator.
    auto read = ReadBuffer(Words({0x5513AAAA, 0x80000001, 4, 0xFFFFFFFC}) + Bytes({'a', 0, 0, 0, 'b', 0, 0, 0}) +
                           Words({0x80000001, 3, 0xFFFFFFFD}) + Bytes({'a', 0, 0, 0, 'c', 0}));
    BinIStream in(&read);
    in.ReadHeader();
    String terminated, unterminated;
    in.ReadString(terminated);
    in.ReadString(unterminated);
    EXPECT_TRUE(in.Good());
    // Just one NUL is dropped, and only at the very end: four units a, NUL, b, NUL give three,
    // while a, NUL, c keeps its three.
    EXPECT_EQ(Units(terminated), std::string("a\0\0\0b\0", 6));
    EXPECT_EQ(Units(unterminated), std::string("a\0\0\0c\0", 6));
    EXPECT_FALSE(terminated == unterminated) << "the units after the NUL count";

    std::stringbuf buffer;
    BinOStream out(&buffer);
    out.WriteHeader();
    out.WriteString(terminated);
    // The first record ends at byte 24: 4 of header, 12 of marker, count and check, and 8 of
    // units. Equal bytes show that writing puts the terminator back.
    EXPECT_EQ(buffer.str(), read.str().substr(0, 24));
}

// The word 7 is not a header, so ReadHeader has to leave it for the next read. A version 1 string
// has no marker and no check, just a length and narrow bytes.
TEST(BinIStream, DataWithoutHeaderIsVersionOneFromItsFirstByte) {
    auto read = ReadBuffer(Words({7, 2}) + "hi");
    BinIStream in(&read);
    in.ReadHeader();
    EXPECT_EQ(in.Version(), 1);
    int first = 0;
    in >> first;
    EXPECT_EQ(first, 7);
    String text;
    in.ReadString(text);
    EXPECT_EQ(text, String(L"hi"));
    EXPECT_TRUE(in.Good());
}

TEST(BinIStream, HeaderOfAnotherVersionIsRecognised) {
    // Only the third byte differs from the header written today; it is the version, and the other
    // three identify the word as a header.
    auto read = ReadBuffer(Words({0x5509AAAA}));
    BinIStream in(&read);
    in.ReadHeader();
    EXPECT_EQ(in.Version(), 9);
    long version = 0;
    EXPECT_EQ(in.GetVersion(&version), S_OK);
    EXPECT_EQ(version, 9);
}

TEST(BinIStream, StreamShorterThanAHeaderFails) {
    auto read = ReadBuffer(Bytes({0xAA, 0xAA}));
    BinIStream in(&read);
    in.ReadHeader();
    // Two of four bytes are too few to tell, so the version falls back to 1 and the stream is
    // failed; the read below then stores 0 over the 5.
    EXPECT_EQ(in.Version(), 1);
    EXPECT_EQ(in.State(), 2);
    int value = 5;
    in >> value;
    EXPECT_EQ(value, 0);
}

struct DamagedRecord {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string image;
};

class DamagedStringRecord : public testing::TestWithParam<DamagedRecord> {};

TEST_P(DamagedStringRecord, ThrowsTheLibraryError) {
    auto read = ReadBuffer(GetParam().image);
    BinIStream in(&read);
    // An image without a header word stays at version 1, which is how the first record reaches the
    // old length limit.
    in.ReadHeader();
    String text(L"kept");
    EXPECT_EQ(ThrownCode([&] { in.ReadString(text); }), BadRecord);
}

// The old layout takes up to 64000 bytes. In the newer one count and check must add up to zero in
// 32 bits, so 3 needs 0xFFFFFFFD. The last three records pass that test and are refused for their
// counts alone: 0x7FFFFFFF, 1000001 and 0xFFFFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedStringRecord,
    testing::Values(DamagedRecord{"OldLengthOverLimit", Words({64001}) + std::string(64001, 'a')},
                    DamagedRecord{"CheckIsTheCountItself", Words({0x5513AAAA, 0x80000001, 3, 3})},
                    DamagedRecord{"CheckOffByOne", Words({0x5513AAAA, 0x80000001, 3, 0xFFFFFFFC})},
                    DamagedRecord{"HugeCountWithMatchingCheck",
                                  Words({0x5513AAAA, 0x80000001, 0x7FFFFFFF, 0x80000001})},
                    DamagedRecord{"CountOverTheBound", Words({0x5513AAAA, 0, 1000001, 0xFFF0BDBF})},
                    DamagedRecord{"AllOnesCount", Words({0x5513AAAA, 0x80000001, 0xFFFFFFFF, 1})}),
    [](const auto& info) { return std::string(info.param.name); });

// The longest length the old layout accepts; one byte more throws, as OldLengthOverLimit shows.
TEST(BinStrings, LongestOldStringIsRead) {
    auto read = ReadBuffer(Words({64000}) + std::string(64000, 'z'));
    BinIStream in(&read);
    in.ReadHeader();
    String text;
    in.ReadString(text);
    EXPECT_EQ(text.Length(), 64000);
    EXPECT_TRUE(in.Good());
}

TEST(BinStrings, TextCutShortEndsAfterTheUnitsThatArrived) {
    // Five units announced, two and a half delivered, into a String whose body held other text.
    auto read = ReadBuffer(Words({0x5513AAAA, 0x80000001, 5, 0xFFFFFFFB}) + Bytes({'o', 0, 'k', 0, 'X'}));
    BinIStream in(&read);
    in.ReadHeader();
    String text(L"long previous text");
    in.ReadString(text);
    // The byte X is half a unit and is dropped. The length is cut to 2, so nothing left in the old
    // body shows, and the stream fails without throwing.
    EXPECT_EQ(Units(text), Units(String(L"ok")));
    EXPECT_EQ(in.State(), 2);

    // In a narrow record every byte is a unit, so all three that arrived count.
    auto narrowRead = ReadBuffer(Words({0x5513AAAA, 0, 6, 0xFFFFFFFA}) + "abc");
    BinIStream narrowIn(&narrowRead);
    narrowIn.ReadHeader();
    String narrow(L"previous");
    narrowIn.ReadString(narrow);
    EXPECT_EQ(narrow, String(L"abc"));
    EXPECT_EQ(narrowIn.State(), 2);
}

TEST(BinStrings, FailedStreamEmptiesTheString) {
    // The data ends before the count, so nothing is known about the new text; the old one must
    // still not survive.
    auto read = ReadBuffer(Words({0x5513AAAA, 0x80000001}));
    BinIStream in(&read);
    in.ReadHeader();
    String text(L"previous");
    in.ReadString(text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(in.State(), 2);
}

TEST(BinStrings, UnsharedBodyLargeEnoughIsReused) {
    std::stringbuf buffer;
    BinOStream out(&buffer);
    out.WriteHeader();
    out.WriteString(String(L"abc"));
    auto read = ReadBuffer(buffer.str());
    BinIStream in(&read);
    in.ReadHeader();
    String text(L"a longer text of the reader");
    // The address tells whether the reader wrote into the existing body, which has room for the
    // four units and no other owner.
    const wchar_t* before = text.c_str();
    in.ReadString(text);
    EXPECT_EQ(text.c_str(), before);
    EXPECT_EQ(text, String(L"abc"));
}

TEST(BinNarrowRecords, RoundTripIncludingNullAndEmpty) {
    std::stringbuf buffer;
    BinOStream out(&buffer);
    out.WriteNarrow("std");
    out.WriteCText("c text");
    out.WriteCText(nullptr);
    out.WriteCText("");
    out.WriteCText("fits");
    // These records have a length and bytes but no header, check or terminator. The length
    // 0xFFFFFFFF stands for null and so keeps it apart from an empty text, which has length 0.
    EXPECT_EQ(buffer.str(), Words({3}) + "std" + Words({6}) + "c text" + Words({0xFFFFFFFF, 0, 4}) + "fits");

    auto read = ReadBuffer(buffer.str());
    BinIStream in(&read);
    std::string narrow;
    in.ReadNarrow(narrow);
    EXPECT_EQ(narrow, "std");
    auto text = in.ReadCText();
    ASSERT_TRUE(text);
    EXPECT_STREQ(text.get(), "c text");
    EXPECT_EQ(in.ReadCText(), nullptr);
    // Filled beforehand so that a missing terminator shows: the empty text must put a NUL in front
    // of the x's.
    char small[8] = "xxxxxxx";
    EXPECT_EQ(in.ReadCText(small, sizeof small), small);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(in.ReadCText(small, sizeof small), small);
    EXPECT_STREQ(small, "fits");
    EXPECT_TRUE(in.Good());
}

TEST(BinNarrowRecords, TextThatDoesNotFitBesideItsTerminatorFailsTheStream) {
    auto read = ReadBuffer(Words({4}) + "four" + Words({1}) + "x");
    BinIStream in(&read);
    // Four bytes of text fill this buffer and leave no room for the NUL, so the first call gives
    // null and fails the stream. The second finds the stream failed, reads length 0 and gives an
    // empty text instead of the x that follows.
    char buffer[4];
    EXPECT_EQ(in.ReadCText(buffer, sizeof buffer), nullptr);
    EXPECT_EQ(in.State(), 2);
    EXPECT_EQ(in.ReadCText(buffer, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, "");
}

TEST(BinNarrowRecords, LengthsOverTheBoundThrowAndShortTextsAreCut) {
    // Each call takes one length word and throws on it, so the second call meets the second word.
    // 0xFFFFFFFE is the largest length that does not mean null for a C text.
    auto huge = ReadBuffer(Words({0xFFFFFFFE, 0x7FFFFFFF}));
    BinIStream in(&huge);
    EXPECT_EQ(ThrownCode([&] { in.ReadCText(); }), BadRecord);
    std::string narrow;
    EXPECT_EQ(ThrownCode([&] { in.ReadNarrow(narrow); }), BadRecord);

    auto cut = ReadBuffer(Words({10}) + "abc");
    BinIStream cutIn(&cut);
    cutIn.ReadNarrow(narrow);
    EXPECT_EQ(narrow, "abc");
    EXPECT_EQ(cutIn.State(), 2);
}

TEST(BinIStream, NullBufferIsBadWithVersionZeroAndReadsZero) {
    BinIStream in(nullptr);
    EXPECT_EQ(in.State(), 4);
    in.ReadHeader();
    // Version 0 means that there was no buffer at all, as opposed to 1 for data without a header.
    EXPECT_EQ(in.Version(), 0);
    int i = 9;
    bool b = true;
    in >> i >> b;
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(b);
    EXPECT_EQ(in.Read32(), 0u);
    char c = 'x';
    EXPECT_EQ(in.Read8(&c), E_FAIL);
    // The output is set even when the call fails, so a caller that ignores the result doesn't work
    // with an old value.
    EXPECT_EQ(c, 0);
    long position = 0;
    EXPECT_EQ(in.GetPosition(&position), E_FAIL);
    EXPECT_EQ(position, -1);
    String text(L"kept?");
    in.ReadString(text);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(BinOStream, NullBufferWritesNothingAndFlushes) {
    BinOStream out(nullptr);
    EXPECT_EQ(out.State(), 4);
    out << 1;
    EXPECT_EQ(out.Write32(1), E_FAIL);
    out.Flush();
    // Reset can't clear the bad state of a stream that has no buffer to write to.
    out.Reset();
    EXPECT_EQ(out.State(), 4);
}

TEST(BinIStream, FailureIsStickyAndReadsNothingMore) {
    auto read = ReadBuffer(Bytes({1, 2, 3, 4, 5, 6}));
    BinIStream in(&read);
    in.Read64();
    EXPECT_EQ(in.State(), 2);
    // The bytes are available again, but the failed stream must not touch them: the buffer still
    // stands at its first byte after the read.
    read.pubseekoff(0, std::ios_base::beg, std::ios_base::in);
    EXPECT_EQ(in.Read8(), 0);
    EXPECT_EQ(read.sgetc(), 1);
    // Bits outside the stream's state are masked off, so 0x102 is stored as 2. Clearing the state
    // with 0 lets reading go on.
    in.SetState(0x102);
    EXPECT_EQ(in.State(), 2);
    in.SetState(0);
    EXPECT_EQ(in.Read8(), 1);
}

TEST(BinInStreamInterface, ReadsThroughTheTableAndReportsTheEnd) {
    // Behind the header the values lie without padding: the byte at 4, the short at 5, the long at
    // 7, the float at 11, the double at 15 and the last byte at 23.
    std::string image = Words({0x5513AAAA}) + Bytes({0x11, 0x22, 0x33}) + Words({0x44556677}) +
                        Words({0x3FC00000}) + Words({0, 0x40000000}) + Bytes({9});
    auto read = ReadBuffer(image);
    BinIStream in(&read);
    in.ReadHeader();
    IBinInStream* face = &in;
    // The count stays at 1 whatever is called: the object lives on the stack here, and Release
    // must not delete it.
    EXPECT_EQ(face->AddRef(), 1u);
    EXPECT_EQ(face->Release(), 1u);
    void* object = &in;
    EXPECT_EQ(face->QueryInterface(IID_IUnknown, &object), E_NOTIMPL);
    EXPECT_EQ(face->Unused1(), E_NOTIMPL);
    EXPECT_EQ(face->Unused5(nullptr, nullptr), E_NOTIMPL);
    long version = 0;
    EXPECT_EQ(face->GetVersion(&version), S_OK);
    EXPECT_EQ(version, 19);
    long position = 0;
    EXPECT_EQ(face->GetPosition(&position), S_OK);
    EXPECT_EQ(position, 4);
    char c = 0;
    short s = 0;
    long l = 0;
    float f = 0;
    double d = 0;
    EXPECT_EQ(face->Read8(&c), S_OK);
    EXPECT_EQ(face->Read16(&s), S_OK);
    EXPECT_EQ(face->Read32(&l), S_OK);
    EXPECT_EQ(face->ReadFloat(&f), S_OK);
    EXPECT_EQ(face->ReadDouble(&d), S_OK);
    EXPECT_EQ(c, 0x11);
    EXPECT_EQ(s, 0x3322);
    EXPECT_EQ(l, 0x44556677);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, 2.0);
    EXPECT_EQ(face->Read8(&c), S_OK);
    EXPECT_EQ(face->Read8(&c), E_FAIL);
    // At the end of the data the output gets the low byte of the end-of-file value -1, unlike the
    // 0 stored when there is no buffer.
    EXPECT_EQ(static_cast<unsigned char>(c), 0xFF);
    EXPECT_EQ(face->GetState(), E_FAIL);
    EXPECT_EQ(face->GetPosition(&position), E_FAIL);
    EXPECT_EQ(position, -1);
}

TEST(BinOutStreamInterface, WritesThroughTheTableAndSeeks) {
    std::stringbuf buffer;
    BinOStream out(&buffer);
    IBinOutStream* face = &out;
    EXPECT_EQ(face->AddRef(), 1u);
    EXPECT_EQ(face->Release(), 1u);
    EXPECT_EQ(face->Unused8(nullptr), E_NOTIMPL);
    EXPECT_EQ(face->Write32(0x01020304), S_OK);
    EXPECT_EQ(face->WriteFloat(1.5f), S_OK);
    EXPECT_EQ(face->WriteDouble(2.0), S_OK);
    EXPECT_EQ(face->WriteBytes("xy", 2), S_OK);
    long position = 0;
    EXPECT_EQ(face->GetPosition(&position), S_OK);
    // The sum of 4, 4, 8 and 2 bytes.
    EXPECT_EQ(position, 18);
    // Seek counts from the start of the stream, so Z replaces the 3 of 0x01020304, stored as 4, 3,
    // 2, 1, and the bytes behind it stay.
    EXPECT_EQ(face->Seek(1), S_OK);
    EXPECT_EQ(face->Write8('Z'), S_OK);
    EXPECT_EQ(buffer.str(), Bytes({4, 'Z', 2, 1}) + Words({0x3FC00000, 0, 0x40000000}) + "xy");
    EXPECT_EQ(face->Seek(-5), E_FAIL);
    EXPECT_EQ(out.State(), 2);
}

TEST(BinOStream, WriteThatTheBufferTakesInPartFailsAndStopsWriting) {
    char array[6] = {};
    ZEL::basic_strstreambuf<char> fixed(array, sizeof array, array);
    BinOStream out(&fixed);
    out << 0x04030201;
    EXPECT_TRUE(out.Good());
    out << 0x08070605;
    // The first value left two bytes free. They take 5 and 6, and the partial write is reported as
    // a failure, not undone.
    EXPECT_EQ(out.State(), 2);
    EXPECT_EQ(std::string(array, 6), Bytes({1, 2, 3, 4, 5, 6}));
    // After the rewind there is room again, so the first byte staying 1 instead of 9 shows that
    // the failed state stops the write, not a full buffer.
    fixed.pubseekoff(0, std::ios_base::beg, std::ios_base::out);
    out << 0x0B0A0909;
    EXPECT_EQ(array[0], 1);
}

// Takes every byte but refuses to synchronise, so that the flush alone can fail.
class FailingSyncBuffer : public std::stringbuf {
protected:
    int sync() override { return -1; }
};

TEST(BinOStream, FailedFlushMakesTheStreamBad) {
    FailingSyncBuffer buffer;
    BinOStream out(&buffer);
    out << 1;
    out.Flush();
    EXPECT_EQ(out.State() & 4, 4);
    EXPECT_EQ(out.GetState(), E_FAIL);
}

TEST(BinOStream, ResetStartsTheOutputAgainAtZero) {
    std::stringbuf buffer;
    BinOStream out(&buffer);
    out << 1 << 2;
    out.Reset();
    out << 3;
    // Reset moves back to the start without cutting the output: 3 replaces 1, and 2 remains behind
    // it.
    EXPECT_EQ(buffer.str(), Words({3, 2}));
}

TEST(BinStream, OwnedBufferIsDeletedWithTheStream) {
    // Static because the member functions of a local class can't use the automatic variables
    // around it.
    static int deleted = 0;
    struct CountedBuffer : std::stringbuf {
        ~CountedBuffer() override { ++deleted; }
    };
    {
        BinIStream in(new CountedBuffer);
        in.SetOwnsBuffer(true);
    }
    EXPECT_EQ(deleted, 1);
    CountedBuffer kept;
    { BinOStream out(&kept); }
    // A stream leaves its buffer alone unless told to own it. The count is read while kept is
    // still alive, as its own destructor adds one later.
    EXPECT_EQ(deleted, 1);
}

TEST(BinStream, SeeksMoveEitherSideAndAFailedSeekFails) {
    auto read = ReadBuffer(Words({1, 2, 3}));
    BinIStream in(&read);
    in.SeekInput(8);
    EXPECT_EQ(in.Read32(), 3u);
    // The read before ended at 12, so eight back is byte 4, where the 2 starts.
    in.SeekInput(-8, std::ios_base::cur);
    EXPECT_EQ(in.Read32(), 2u);
    in.SeekInput(-100, std::ios_base::cur);
    EXPECT_EQ(in.State(), 2);
}

} // namespace
