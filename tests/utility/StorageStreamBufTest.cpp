/*
 * Checks the stream buffers, and the binary readers and writers on top of them, first over
 * TestStream, a test stream that counts calls and references and fails on request, then over a
 * real compound file. Written bytes reach the stream when a block fills, on a sync or on closing,
 * so many tests keep the buffer in an inner scope and examine the stream after it. The counters
 * tell buffered work from calls on the stream.
 */
#include "utility/StorageBinIStreamLite.h"
#include "utility/StorageBinOStreamLite.h"
#include "utility/StorageInStreamBuf.h"
#include "utility/StorageOutStreamBuf.h"
#include "utility/String.h"

#include "tests/utility/ByteImage.h"
#include "tests/utility/TestStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Traits = std::char_traits<char>;

// The buffers return characters as ints from 0 to 255, while a plain char above 127 could compare
// as negative.
int Byte(const std::string& bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

// i * 7 alone repeats every 256 bytes, so i / 256 shifts each further run by one: index 102 gives
// 202, index 358 gives 203. Reading the wrong block thus shows.
std::string Pattern(std::size_t n) {
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 256);
    return bytes;
}

struct AccessCase {
    DWORD access;
    int mode;
};

class AttachMode : public testing::TestWithParam<AccessCase> {};

TEST_P(AttachMode, ComesFromTheAccessBitsOfTheStream) {
    TestStream stream(GetParam().access | STGM_SHARE_EXCLUSIVE);
    StorageStreamBuf buffer;
    EXPECT_EQ(buffer.Attach(&stream), &buffer);
    EXPECT_EQ(buffer.Mode(), GetParam().mode);
    EXPECT_TRUE(buffer.IsOpen());
}

// STGM_READ is 0 and cannot be found by testing a bit. The last case, 3, is none of the three
// access values: the stream is attached all the same, with mode 0.
INSTANTIATE_TEST_SUITE_P(Access, AttachMode,
                         testing::Values(AccessCase{STGM_READ, StorageStreamBuf::In},
                                         AccessCase{STGM_WRITE, StorageStreamBuf::Out},
                                         AccessCase{STGM_READWRITE,
                                                    StorageStreamBuf::In | StorageStreamBuf::Out},
                                         AccessCase{3, 0}));

// Attach adds one reference and starts at the stream's own position, here 2, hence 'c'. A second
// Attach on an open buffer returns null and leaves the first in force.
TEST(StorageStreamBuf, HoldsAReferenceWhileOpen) {
    TestStream stream(STGM_READWRITE, "abc");
    stream.position = 2;
    {
        StorageStreamBuf buffer;
        ASSERT_TRUE(buffer.Attach(&stream));
        EXPECT_EQ(stream.refs, 2);
        EXPECT_EQ(buffer.GetStream(), &stream);
        EXPECT_EQ(buffer.Attach(&stream), nullptr);
        EXPECT_EQ(buffer.pubseekoff(0, std::ios_base::cur, std::ios_base::in), 2);
        EXPECT_EQ(buffer.sgetc(), 'c');
        EXPECT_TRUE(buffer.Close());
        EXPECT_EQ(stream.refs, 1);
        EXPECT_FALSE(buffer.IsOpen());
        EXPECT_EQ(buffer.sgetc(), Traits::eof());
        ASSERT_TRUE(buffer.Attach(&stream));
    }
    EXPECT_EQ(stream.refs, 1);
}

TEST(StorageStreamBuf, AttachFailsWhenTheStreamCannotTellItsPosition) {
    TestStream noSeek(STGM_READ);
    noSeek.failSeek = true;
    StorageStreamBuf buffer;
    EXPECT_EQ(buffer.Attach(&noSeek), nullptr);
    EXPECT_EQ(buffer.Attach(nullptr), nullptr);
    EXPECT_EQ(noSeek.refs, 1);
    EXPECT_FALSE(buffer.IsOpen());
}

// Without statistics there are no access bits to read, so both directions are allowed and refusing
// is left to the stream.
TEST(StorageStreamBuf, AStreamWithoutStatisticsIsReadAndWrittenAsItAllows) {
    TestStream noStat(STGM_READ, "ab");
    noStat.failStat = true;
    StorageStreamBuf buffer;
    ASSERT_EQ(buffer.Attach(&noStat), &buffer);
    EXPECT_EQ(buffer.Mode(), StorageStreamBuf::In | StorageStreamBuf::Out);
    EXPECT_EQ(buffer.sgetc(), 'a');
}

// Six of ten bytes fit, so the first sync fails with "6789" still pending. The second must start
// there, or the stream would hold "0123450123456789". The position counts the ten bytes once.
TEST(StorageStreamBuf, AfterAShortWriteOnlyTheRestIsWrittenAgain) {
    TestStream stream(STGM_WRITE);
    stream.writeRoom = 6;
    StorageOutStreamBuf buffer;
    ASSERT_TRUE(buffer.Attach(&stream));
    buffer.sputn("0123456789", 10);
    EXPECT_EQ(buffer.pubsync(), -1);
    EXPECT_EQ(stream.bytes, "012345");
    stream.writeRoom = std::string::npos;
    EXPECT_EQ(buffer.pubsync(), 0);
    EXPECT_EQ(stream.bytes, "0123456789");
    EXPECT_EQ(buffer.pubseekoff(0, std::ios_base::cur, std::ios_base::out), 10);
}

TEST(StorageStreamBuf, BufferWithInvalidModeStillReleasesTheStream) {
    TestStream stream(3);
    {
        StorageStreamBuf buffer;
        ASSERT_TRUE(buffer.Attach(&stream));
    }
    EXPECT_EQ(stream.refs, 1);
}

// The direction comes from the stream and not from the class: the output buffer reads here and the
// input buffer writes. A refused read never reaches the stream.
TEST(StorageStreamBuf, ReadOnlyTakesNoWritesAndWriteOnlyGivesNoReads) {
    TestStream readable(STGM_READ, "data");
    StorageOutStreamBuf reading;
    ASSERT_TRUE(reading.Attach(&readable));
    EXPECT_EQ(reading.sputc('x'), Traits::eof());
    EXPECT_EQ(reading.sgetc(), 'd');

    TestStream writable(STGM_WRITE, "data");
    StorageInStreamBuf writing;
    ASSERT_TRUE(writing.Attach(&writable));
    EXPECT_EQ(writing.sgetc(), Traits::eof());
    EXPECT_EQ(writing.sputc('x'), 'x');
    EXPECT_EQ(writable.reads, 0);
}

TEST(StorageStreamBuf, WritesReachTheStreamInBlocks) {
    TestStream stream(STGM_WRITE);
    const std::string bytes = Pattern(1500);
    {
        StorageOutStreamBuf buffer;
        ASSERT_TRUE(buffer.Attach(&stream));
        EXPECT_EQ(buffer.sputn(bytes.data(), 1500), 1500);
        // The first 1024 bytes go out as one block during sputn; the other 476 wait for the
        // destructor, which makes the second write.
        EXPECT_EQ(stream.writes, 1);
        EXPECT_EQ(stream.bytes.size(), 1024u);
    }
    EXPECT_EQ(stream.writes, 2);
    EXPECT_EQ(stream.bytes, bytes);
}

// After "ab" the position is 6 while "6789" is still pending behind it. The flush has to reach the
// furthest byte written, not just the current position. The one seek counted is the position query
// in Attach.
TEST(StorageOutStreamBuf, SeekBackInsideTheBufferKeepsTheBytesAfterIt) {
    TestStream stream(STGM_WRITE);
    {
        StorageOutStreamBuf buffer;
        ASSERT_TRUE(buffer.Attach(&stream));
        buffer.sputn("0123456789", 10);
        EXPECT_EQ(buffer.pubseekoff(-6, std::ios_base::cur, std::ios_base::out), 4);
        buffer.sputn("ab", 2);
        EXPECT_EQ(buffer.pubseekoff(0, std::ios_base::cur, std::ios_base::out), 6);
        EXPECT_EQ(buffer.pubseekpos(9, std::ios_base::out), 9);
        EXPECT_EQ(stream.seeks, 1);
        EXPECT_EQ(stream.writes, 0);
    }
    EXPECT_EQ(stream.bytes, "0123ab6789");
    EXPECT_EQ(stream.writes, 1);
}

TEST(StorageOutStreamBuf, SeekBeyondTheBufferLandsOnTheLogicalTarget) {
    TestStream stream(STGM_WRITE);
    {
        StorageOutStreamBuf buffer;
        ASSERT_TRUE(buffer.Attach(&stream));
        buffer.sputn("0123456789", 10);
        buffer.pubseekoff(-6, std::ios_base::cur, std::ios_base::out);
        // The offset counts from the logical position 4 and gives 24. Counted from the end of the
        // ten flushed bytes, it would give 30.
        EXPECT_EQ(buffer.pubseekoff(20, std::ios_base::cur, std::ios_base::out), 24);
        buffer.sputc('Q');
        EXPECT_EQ(buffer.pubseekoff(0, std::ios_base::end, std::ios_base::out), 25);
        EXPECT_EQ(buffer.pubseekpos(9, std::ios_base::out), 9);
        buffer.sputc('E');
    }
    ASSERT_EQ(stream.bytes.size(), 25u);
    EXPECT_EQ(stream.bytes.substr(0, 10), "012345678E");
    EXPECT_EQ(stream.bytes[24], 'Q');
}

TEST(StorageInStreamBuf, PositionCountsWhatWasHandedOutNotWhatWasReadAhead) {
    TestStream stream(STGM_READ, Pattern(3000));
    stream.position = 100;
    StorageInStreamBuf buffer;
    ASSERT_TRUE(buffer.Attach(&stream));
    char five[5];
    EXPECT_EQ(buffer.sgetn(five, 5), 5);
    // One read fetches 1024 bytes from 100, so the stream stands at 1124 although the caller took
    // five. Reported positions follow the caller: 105, then 102.
    EXPECT_EQ(stream.position, 1124u);
    EXPECT_EQ(buffer.pubseekoff(0, std::ios_base::cur, std::ios_base::in), 105);
    EXPECT_EQ(buffer.pubseekoff(-3, std::ios_base::cur, std::ios_base::in), 102);
    EXPECT_EQ(buffer.sgetc(), Byte(Pattern(3000), 102));
    // Position 1000 lies in the buffered range 100 to 1123, so the stream is neither moved nor
    // read again.
    EXPECT_EQ(buffer.pubseekpos(1000, std::ios_base::in), 1000);
    EXPECT_EQ(stream.seeks, 1);
    EXPECT_EQ(stream.reads, 1);
    EXPECT_EQ(buffer.sgetc(), Byte(Pattern(3000), 1000));
}

TEST(StorageInStreamBuf, SeekOutsideTheBufferReadsTheBytesOfTheNewPosition) {
    const std::string bytes = Pattern(8000);
    TestStream stream(STGM_READ, bytes);
    StorageInStreamBuf buffer;
    ASSERT_TRUE(buffer.Attach(&stream));
    std::string block(1024, '\0');
    EXPECT_EQ(buffer.sgetn(block.data(), 1024), 1024);
    EXPECT_EQ(buffer.pubseekpos(5000, std::ios_base::in), 5000);
    // Nothing is read between the two seeks, so this one must count from 5000 and not from 1024,
    // where reading stopped.
    EXPECT_EQ(buffer.pubseekoff(-10, std::ios_base::cur, std::ios_base::in), 4990);
    EXPECT_EQ(buffer.sgetc(), Byte(bytes, 4990));
    EXPECT_EQ(buffer.pubseekoff(-1, std::ios_base::end, std::ios_base::in), 7999);
    EXPECT_EQ(buffer.sbumpc(), Byte(bytes, 7999));
    EXPECT_EQ(buffer.sgetc(), Traits::eof());
}

TEST(StorageStreamBuf, WritingAfterReadingGivesTheReadAheadBack) {
    TestStream stream(STGM_READWRITE, "0123456789");
    {
        StorageStreamBuf buffer;
        ASSERT_TRUE(buffer.Attach(&stream));
        char three[3];
        buffer.sgetn(three, 3);
        // Reading ahead took the stream to 10 although only three bytes were used. The first write
        // must move it back to 3, or 'X' would land behind the '9'.
        buffer.sputc('X');
        EXPECT_EQ(stream.position, 3u);
    }
    EXPECT_EQ(stream.bytes, "012X456789");
}

// A failed read looks like the end of the data: no header is found, so the version is 1, and the
// state is 2, which SetFail gives too.
TEST(StorageStreamBuf, FailedReadEndsTheData) {
    TestStream stream(STGM_READ, "abc");
    stream.failRead = true;
    StorageBinIStreamLite in(&stream);
    EXPECT_EQ(in.State(), 2);
    EXPECT_EQ(in.Version(), 1);
}

// The first word, 42, is no header, so it is given back inside the buffer and read again as data;
// the only seek is the one in Attach. The string is stored as its length, 2, and narrow
// characters.
TEST(StorageBinIStreamLite, HeaderlessStreamIsReadFromItsFirstByteWithoutASeekOfTheStream) {
    TestStream stream(STGM_READ, Words({42, 2}) + "ok");
    StorageBinIStreamLite in(&stream);
    EXPECT_EQ(in.Version(), 1);
    int first = 0;
    in >> first;
    EXPECT_EQ(first, 42);
    ZEL::String text;
    in.ReadString(text);
    EXPECT_EQ(text, ZEL::String(L"ok"));
    EXPECT_EQ(stream.seeks, 1);
    EXPECT_TRUE(in.Good());
    EXPECT_TRUE(in.CloseBuffer());
    EXPECT_EQ(stream.refs, 1);
}

// Version 0 and state 4 set a failed attach apart from a stream that merely has no header, which
// gets version 1.
TEST(StorageBinIStreamLite, StreamThatCannotBeAttachedIsBadWithVersionZero) {
    TestStream stream(STGM_READ, Words({0x5513AAAA}));
    stream.failSeek = true;
    StorageBinIStreamLite in(&stream);
    EXPECT_EQ(in.State(), 4);
    EXPECT_EQ(in.Version(), 0);
    StorageBinIStreamLite none(nullptr);
    EXPECT_EQ(none.State(), 4);
}

// The position includes buffered bytes: start 3 plus a 4-byte header gives 7 before anything is
// written.
TEST(StorageBinOStreamLite, HeaderStaysInTheBufferUntilTheEnd) {
    TestStream stream(STGM_WRITE, "previous");
    stream.position = 3;
    {
        StorageBinOStreamLite out(&stream);
        long position = 0;
        EXPECT_EQ(out.GetPosition(&position), S_OK);
        EXPECT_EQ(position, 7);
        EXPECT_EQ(stream.writes, 0);
        out << 5;
    }
    EXPECT_EQ(stream.bytes, "pre" + Words({0x5513AAAA, 5}));
    EXPECT_EQ(stream.refs, 1);
}

// The constructor has already buffered a header at position 4. Reset drops it with the old
// contents and adds no new one, so the 9 stands alone.
TEST(StorageBinOStreamLite, ResetEmptiesTheStreamAndStartsAtZero) {
    TestStream stream(STGM_WRITE, "old contents of the stream");
    stream.position = 4;
    {
        StorageBinOStreamLite out(&stream);
        out.Reset();
        EXPECT_EQ(stream.bytes, "");
        out << 9;
        EXPECT_TRUE(out.Good());
    }
    EXPECT_EQ(stream.bytes, Words({9}));
}

// Header and two values take 12 bytes, but only 6 fit. The inserts still succeed, since they just
// fill the buffer; the failure appears when it is written out. A failed close releases the stream
// all the same.
TEST(StorageBinOStreamLite, FailedFinalWriteIsReportedByFlushAndByClose) {
    TestStream stream(STGM_WRITE);
    stream.writeRoom = 6;
    StorageBinOStreamLite out(&stream);
    out << 1 << 2;
    EXPECT_TRUE(out.Good());
    out.Flush();
    EXPECT_EQ(out.GetState(), E_FAIL);
    EXPECT_EQ(out.State() & 4, 4);
    EXPECT_FALSE(out.CloseBuffer());
    EXPECT_EQ(stream.refs, 1);

    TestStream second(STGM_WRITE);
    second.writeRoom = 6;
    StorageBinOStreamLite closing(&second);
    closing << 1 << 2;
    EXPECT_FALSE(closing.CloseBuffer());
    EXPECT_EQ(closing.GetState(), E_FAIL);
}

TEST(StorageBinOStreamLite, SuccessfulCloseReportsSuccessButKeepsAnEarlierFailure) {
    TestStream stream(STGM_WRITE);
    StorageBinOStreamLite out(&stream);
    out << 1;
    EXPECT_TRUE(out.CloseBuffer());
    EXPECT_TRUE(out.Good());
    EXPECT_EQ(stream.bytes, Words({0x5513AAAA, 1}));

    TestStream failed(STGM_WRITE);
    StorageBinOStreamLite earlier(&failed);
    earlier.SetFail();
    // The result covers the closing alone, so it is true here, while the state 2 set earlier
    // stays.
    EXPECT_TRUE(earlier.CloseBuffer());
    EXPECT_EQ(earlier.State(), 2);
}

TEST(StorageBinOStreamLite, ReadOnlyStreamRefusesTheHeader) {
    TestStream stream(STGM_READ);
    StorageBinOStreamLite out(&stream);
    EXPECT_EQ(out.State(), 2);
    EXPECT_EQ(stream.writes, 0);
}

TEST(StorageBinStreams, SetBufferIsRefused) {
    TestStream stream(STGM_READWRITE, Words({0x5513AAAA}));
    char bytes[16];
    StorageBinIStreamLite in(&stream);
    in.SetBuffer(bytes, sizeof bytes);
    EXPECT_EQ(in.State(), 2);
    StorageBinOStreamLite out(&stream);
    EXPECT_TRUE(out.Good());
    out.SetBuffer(bytes, sizeof bytes);
    EXPECT_EQ(out.State(), 2);
}

TEST(StorageStreamBufFactories, GiveAnAttachedBufferOrNone) {
    TestStream stream(STGM_READ, "x");
    auto in = StorageInStreamBuf::Create(&stream);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->sgetc(), 'x');
    TestStream broken(STGM_WRITE);
    broken.failSeek = true;
    EXPECT_EQ(StorageOutStreamBuf::Create(&broken), nullptr);
    EXPECT_EQ(StorageInStreamBuf::Create(nullptr, L"name", StorageStreamBuf::In, 0), nullptr);
}

// Named streams of a compound file on disk, deleted when it is released.
class CompoundFile : public testing::Test {
protected:
    // COM must be running before the storage is created. With a null name the system chooses a
    // temporary file, which goes away with the last release.
    void SetUp() override {
        ASSERT_HRESULT_SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        ASSERT_HRESULT_SUCCEEDED(StgCreateDocfile(
            nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0,
            &storage));
    }
    // This runs even when SetUp stopped early, so storage can be null. It has to be released
    // before COM shuts down.
    void TearDown() override {
        if (storage)
            storage->Release();
        CoUninitialize();
    }

    // The explicit close makes a failed final write visible and lets the name be opened again.
    // ASSERT_TRUE leaves just this helper; the calling test goes on.
    void Write(const wchar_t* name, int mode, int flags, int value) {
        StorageBinOStreamLite out(storage, name, mode, flags);
        out << value;
        ASSERT_TRUE(out.CloseBuffer());
    }
    // The values of a stream without its header, or -1 when it does not open.
    std::string Contents(const wchar_t* name) {
        // The bytes come back raw, header word included, and a stream that does not open gives the
        // text "missing".
        StorageStreamBuf buffer;
        if (!buffer.Open(storage, name, StorageStreamBuf::In, 0))
            return "missing";
        std::string bytes;
        for (int c; (c = buffer.sbumpc()) != Traits::eof();)
            bytes += static_cast<char>(c);
        return bytes;
    }

    IStorage* storage = nullptr;
};

TEST_F(CompoundFile, OutputCreatesTheStreamAndInputReadsItBack) {
    Write(L"settings", StorageStreamBuf::Out, 0, 7);
    // Mode 0 works here although Open refuses it, because the reader supplies the input direction.
    // The header makes the version 19.
    StorageBinIStreamLite in(storage, L"settings", 0, 0);
    EXPECT_EQ(in.Version(), 19);
    int value = 0;
    in >> value;
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(in.Good());
}

TEST_F(CompoundFile, AttachTakesTheRealAccessMode) {
    IStream* stream = nullptr;
    ASSERT_HRESULT_SUCCEEDED(
        storage->CreateStream(L"direct", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream));
    {
        StorageBinOStreamLite out(stream);
        out << 3;
        EXPECT_TRUE(out.CloseBuffer());
    }
    // The writer left the stream at its end, and Attach starts at the current position, so the
    // header is found only after moving back.
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    StorageBinIStreamLite in(stream);
    EXPECT_EQ(in.Version(), 19);
    int value = 0;
    in >> value;
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(in.CloseBuffer());
    EXPECT_EQ(stream->Release(), 0u);
}

// Out alone truncates. AtEnd keeps the old bytes and appends a second header and value. Out with
// In writes from the start without truncating, so the first 8 bytes change and the last 8 stay.
TEST_F(CompoundFile, TruncatingOutputReplacesAndAtEndAppends) {
    Write(L"s", StorageStreamBuf::Out, 0, 1);
    Write(L"s", StorageStreamBuf::Out, 0, 2);
    EXPECT_EQ(Contents(L"s"), Words({0x5513AAAA, 2}));
    Write(L"s", StorageStreamBuf::Out | StorageStreamBuf::AtEnd, 0, 3);
    EXPECT_EQ(Contents(L"s"), Words({0x5513AAAA, 2, 0x5513AAAA, 3}));
    Write(L"s", StorageStreamBuf::Out | StorageStreamBuf::In, 0, 4);
    EXPECT_EQ(Contents(L"s"), Words({0x5513AAAA, 4, 0x5513AAAA, 3}));
}

// A failed Open leaves the buffer closed and ready for another try, while Open on a buffer already
// open is refused.
TEST_F(CompoundFile, FlagsNarrowOpeningToCreatingOrOpeningOnly) {
    StorageStreamBuf buffer;
    EXPECT_EQ(buffer.Open(storage, L"absent", StorageStreamBuf::Out, StorageStreamBuf::OpenOnly), nullptr);
    EXPECT_EQ(Contents(L"absent"), "missing");
    EXPECT_EQ(buffer.Open(storage, L"absent", StorageStreamBuf::In, 0), nullptr);
    EXPECT_EQ(buffer.Open(storage, L"new", StorageStreamBuf::Out, StorageStreamBuf::CreateOnly), &buffer);
    EXPECT_EQ(buffer.Mode(), StorageStreamBuf::Out | StorageStreamBuf::Truncate);
    EXPECT_EQ(buffer.Open(storage, L"other", StorageStreamBuf::Out, 0), nullptr);
    buffer.sputn("abc", 3);
    EXPECT_TRUE(buffer.Close());
    // CreateOnly must fail on an existing name before touching its contents, so "abc" survives.
    EXPECT_EQ(buffer.Open(storage, L"new", StorageStreamBuf::Out, StorageStreamBuf::CreateOnly), nullptr);
    EXPECT_EQ(Contents(L"new"), "abc");
}

TEST_F(CompoundFile, RefusesAnEmptyModeOrName) {
    StorageStreamBuf buffer;
    EXPECT_EQ(buffer.Open(storage, L"x", 0, 0), nullptr);
    EXPECT_EQ(buffer.Open(storage, L"x", StorageStreamBuf::Binary, 0), nullptr);
    EXPECT_EQ(buffer.Open(storage, L"", StorageStreamBuf::Out, 0), nullptr);
    // The cast selects the wide overload; a bare nullptr would fit the narrow one as well.
    EXPECT_EQ(buffer.Open(storage, static_cast<const wchar_t*>(nullptr), StorageStreamBuf::Out, 0), nullptr);
    StorageBinIStreamLite in(storage, L"nothing", 0, 0);
    EXPECT_EQ(in.State(), 4);
}

// The inner scope ends first, so the bytes are written and the stream is released before Contents
// opens it. A failed constructor shows in IsOpen and mode 0.
TEST_F(CompoundFile, NarrowNameIsConvertedAndTheConstructorOpensAtOnce) {
    {
        StorageStreamBuf buffer(storage, "narrow", StorageStreamBuf::Out, 0);
        ASSERT_TRUE(buffer.IsOpen());
        buffer.sputn("n", 1);
    }
    EXPECT_EQ(Contents(L"narrow"), "n");
    StorageStreamBuf failed(storage, "", StorageStreamBuf::Out, 0);
    EXPECT_FALSE(failed.IsOpen());
    EXPECT_EQ(failed.Mode(), 0);
}

} // namespace
