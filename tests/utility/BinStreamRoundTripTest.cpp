// The binary streams read back every sequence of values and records they write, over a COM stream through
// its 1024-byte buffer: seeded values over their whole ranges, texts with non-ASCII characters and NUL
// units, narrow texts of every byte, null C texts, times with and without offsets, and bit sets of any
// size and fill.
#include "utility/Bitset.h"
#include "utility/StorageBinIStreamLite.h"
#include "utility/StorageBinOStreamLite.h"
#include "utility/String.h"
#include "utility/Time.h"

#include "tests/utility/TestStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using ZEL::BinIStream;
using ZEL::BinOStream;

std::wstring Units(const ZEL::String& text) {
    return std::wstring(text.c_str(), text.Length());
}

// Compares the representations, because a NaN is unequal to itself and 0.0 == -0.0 would hide a
// lost sign.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// One seeded generator feeds every method, so the values depend on the order of the calls: a draw
// added or moved changes all that are drawn after it.
class Values {
public:
    explicit Values(unsigned seed) : random_(seed) {}

    unsigned long long Bits() { return random_(); }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // Of six equally likely outcomes one gives a special value, one an arbitrary 64-bit pattern
    // and the other four a number of ordinary size.
    double Double() {
        using Limits = std::numeric_limits<double>;
        switch (Between(0, 5)) {
        case 0: {
            const double special[] = {Limits::quiet_NaN(), Limits::infinity(), -0.0, Limits::denorm_min(),
                                      Limits::max(), -Limits::lowest()};
            return special[Between(0, 5)];
        }
        case 1: {
            const unsigned long long bits = Bits();
            double value;
            // Copying the bytes keeps the drawn pattern, NaN payloads and denormals included,
            // where a conversion would give the nearest number.
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        default:
            return std::uniform_real_distribution<double>(-1e9, 1e9)(random_);
        }
    }
    // Draws units, not well-formed text: about one in five is NUL and one in five a surrogate that
    // may stand unpaired, so the streams must not validate or convert what they carry.
    ZEL::String Text() {
        std::wstring units;
        for (int n = Between(0, 40); n > 0; --n) {
            const int kind = Between(0, 4);
            units += kind == 0   ? L'\0'
                     : kind == 1 ? static_cast<wchar_t>(Between(0x80, 0xD7FF))
                     : kind == 2 ? static_cast<wchar_t>(Between(0xD800, 0xDFFF))
                                 : static_cast<wchar_t>(Between(0x20, 0x7E));
        }
        // Now and then longer than the stream buffer, so that a record spans refills.
        if (Between(0, 20) == 0)
            units.append(static_cast<size_t>(Between(600, 2000)), L'\x00E9');
        ZEL::String text;
        wchar_t* chars = text.GetBuffer(static_cast<int>(units.size()));
        std::wmemcpy(chars, units.data(), units.size());
        // The length is passed on, since measuring up to the first NUL would lose the units behind
        // it.
        text.ReleaseBuffer(static_cast<int>(units.size()));
        return text;
    }
    std::string Narrow() {
        std::string bytes;
        for (int n = Between(0, 40); n > 0; --n)
            bytes += static_cast<char>(Between(0, 255));
        return bytes;
    }
    // The fill is set after the bits and leaves the stored words alone, so a filled set usually
    // has zeros in its words. SetAll, about one time in eleven, overrides both.
    ZEL::Bitset Set() {
        ZEL::Bitset set;
        for (int n = Between(0, 20); n > 0; --n)
            set.Set(static_cast<unsigned>(Between(0, 3000)), true);
        if (Between(0, 3) == 0)
            set.SetFill(true);
        if (Between(0, 10) == 0)
            set.SetAll();
        return set;
    }

private:
    std::mt19937_64 random_;
};

// One value written and what reading it back must give.
struct Step {
    // The whole sequence is written before its first value is read, so each closure owns a copy of
    // what it needs.
    std::function<void(BinOStream&)> write;
    std::function<void(BinIStream&)> readAndCheck;
};

// Draws the value while the step is made, not while it is written, so that both closures see the
// same one and writing or reading never advances the generator.
Step RandomStep(Values& values) {
    switch (values.Between(0, 9)) {
    case 0: {
        const int value = static_cast<int>(values.Bits());
        return {[=](BinOStream& out) { out << value; }, [=](BinIStream& in) {
                    int read = 0;
                    in >> read;
                    EXPECT_EQ(read, value);
                }};
    }
    case 1: {
        const bool value = values.Between(0, 1);
        return {[=](BinOStream& out) { out << value; }, [=](BinIStream& in) {
                    // Starting from the opposite value exposes a read that stores nothing.
                    bool read = !value;
                    in >> read;
                    EXPECT_EQ(read, value);
                }};
    }
    case 2: {
        const double value = values.Double();
        return {[=](BinOStream& out) { out << value; }, [=](BinIStream& in) {
                    double read = 0;
                    in >> read;
                    EXPECT_TRUE(SameBits(read, value)) << read << " " << value;
                }};
    }
    case 3: {
        // One time in three there is no offset, which NaN stands for; otherwise it is a multiple
        // of 900 from -50400 to 50400.
        const double offset = values.Between(0, 2) == 0 ? std::numeric_limits<double>::quiet_NaN()
                                                          : values.Between(-56, 56) * 900.0;
        const ZEL::Time value(values.Double(), offset);
        return {[=](BinOStream& out) { out << value; }, [=](BinIStream& in) {
                    ZEL::Time read;
                    in >> read;
                    // The local value may be NaN, and so may the UTC value derived from it, so
                    // both are compared by bits.
                    EXPECT_TRUE(SameBits(read.LocalValue(), value.LocalValue()));
                    EXPECT_EQ(read.HasOffset(), value.HasOffset());
                    EXPECT_TRUE(SameBits(read.UtcValue(), value.UtcValue()));
                }};
    }
    case 4:
    case 5: {
        const ZEL::String value = values.Text();
        return {[=](BinOStream& out) { out.WriteString(value); }, [=](BinIStream& in) {
                    // The old text must be gone afterwards, even when the value read is empty.
                    ZEL::String read(L"previous text");
                    in.ReadString(read);
                    EXPECT_EQ(Units(read), Units(value));
                }};
    }
    case 6: {
        const std::string value = values.Narrow();
        return {[=](BinOStream& out) { out.WriteNarrow(value); }, [=](BinIStream& in) {
                    std::string read = "previous";
                    in.ReadNarrow(read);
                    EXPECT_EQ(read, value);
                }};
    }
    case 7: {
        // A C text ends at its first NUL; a null text stays null.
        const bool null = values.Between(0, 4) == 0;
        std::string text = values.Narrow();
        // Without a NUL, find gives npos and substr keeps the whole text; "ab\0c" becomes "ab".
        text = text.substr(0, text.find('\0'));
        return {[=](BinOStream& out) { out.WriteCText(null ? nullptr : text.c_str()); },
                [=](BinIStream& in) {
                    const std::unique_ptr<char[]> read = in.ReadCText();
                    // A failed assertion leaves this closure, so the string below is never built
                    // from a null pointer.
                    ASSERT_EQ(read == nullptr, null);
                    if (!null) {
                        EXPECT_EQ(std::string(read.get()), text);
                    }
                }};
    }
    case 8: {
        const unsigned long long value = values.Bits();
        return {[=](BinOStream& out) {
                    // The three writes take bits 0 to 7, bits 8 to 23 and all 64 of the value. The
                    // reads must give them back unsigned: a byte 0xFF comes back as 255, not -1.
                    out.Write8(static_cast<char>(value));
                    out.Write16(static_cast<short>(value >> 8));
                    out.Write64(static_cast<long long>(value));
                },
                [=](BinIStream& in) {
                    EXPECT_EQ(in.Read8(), static_cast<unsigned char>(value));
                    EXPECT_EQ(in.Read16(), static_cast<unsigned short>(value >> 8));
                    EXPECT_EQ(in.Read64(), value);
                }};
    }
    default: {
        const ZEL::Bitset value = values.Set();
        return {[=](BinOStream& out) { EXPECT_EQ(value.Write(out), S_OK); }, [=](BinIStream& in) {
                    ZEL::Bitset read;
                    EXPECT_EQ(read.Read(in), S_OK);
                    EXPECT_TRUE(read == value);
                    // Equality treats missing words as fill and so can't show how many are stored;
                    // the count and the raw words are compared as well. A set that has been read
                    // keeps at least two words.
                    EXPECT_EQ(read.WordCount(), std::max(value.WordCount(), 2u));
                    EXPECT_EQ(std::memcmp(read.Words(), value.Words(), 4 * value.WordCount()), 0);
                }};
    }
    }
}

// Each sequence is read back as one run, so a value read with the wrong width also shifts every
// value after it.
TEST(BinStreamRoundTrip, SeededValuesAndRecordsComeBackAsWritten) {
    Values values(19);
    for (int n = 0; n < 200; ++n) {
        SCOPED_TRACE(testing::Message() << "sequence " << n);
        std::vector<Step> steps;
        for (int count = values.Between(1, 60); count > 0; --count)
            steps.push_back(RandomStep(values));
        TestStream stream(STGM_READWRITE);
        {
            StorageBinOStreamLite out(&stream);
            for (const Step& step : steps)
                step.write(out);
            // Closing must come before the rewind below, so that the bytes still buffered are in
            // the COM stream when the reader starts.
            ASSERT_TRUE(out.CloseBuffer());
            ASSERT_TRUE(out.Good());
        }
        stream.position = 0;
        StorageBinIStreamLite in(&stream);
        // No step handles a header, yet the version is known here: the two stream classes write
        // and read it themselves.
        EXPECT_EQ(in.Version(), 19);
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "value " << i);
            steps[i].readAndCheck(in);
            ASSERT_TRUE(in.Good());
        }
        // The steps check the values, this read checks their total length: a byte left over would
        // let it succeed.
        in.Read8();
        EXPECT_FALSE(in.Good()) << "nothing follows the last value";
        // Expectations that fail inside the closures don't end the test, so this stops after the
        // first bad sequence instead of repeating the failure for the later ones.
        if (HasFailure())
            return;
    }
}

} // namespace
