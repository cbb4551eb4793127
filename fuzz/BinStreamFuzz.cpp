// The binary stream's records, read from memory and over a COM stream: each input is read as a document of
// every kind of record the format has; a document read whole is written again and must read back the same.
#include "fuzz/FuzzEngine.h"
#include "fuzz/StreamBytes.h"

#include "framework/KeyAccel.h"
#include "utility/BinIStream.h"
#include "utility/BinOStream.h"
#include "utility/Bitset.h"
#include "utility/StorageBinIStreamLite.h"
#include "utility/String.h"
#include "utility/Time.h"
#include "utility/XZEL.h"

#include <cstring>
#include <memory>
#include <optional>

namespace {

// One value for each kind of record, in the order they stand in the stream. Write and Read walk
// the fields in this same order, so a field added here has to go at the same place in both, and
// into operator==, or the round trip does not test it.
struct Document {
    int number = 0;
    bool flag = false;
    double real = 0;
    ZEL::Time time;
    ZEL::String text;
    std::string narrow;
    std::optional<std::string> cText;
    std::optional<std::string> shortCText;
    ZEL::Bitset set;
    ZEL::String empty;
    KYRKeyAccel accel;
    ZEL::String paths[3];
    unsigned char byte = 0;
    unsigned short half = 0;
    unsigned long long wide = 0;
};

// Compares the bytes, since damaged input can hold any double. A NaN would differ from itself
// under ==, and a 0.0 that came back as -0.0 would pass unnoticed.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool operator==(const Document& a, const Document& b) {
    for (int k = 0; k < 3; ++k) {
        if (a.paths[k] != b.paths[k])
            return false;
    }
    return a.number == b.number && a.flag == b.flag && SameBits(a.real, b.real) &&
           SameBits(a.time.LocalValue(), b.time.LocalValue()) && a.time.HasOffset() == b.time.HasOffset() &&
           SameBits(a.time.UtcValue(), b.time.UtcValue()) && a.text == b.text && a.narrow == b.narrow &&
           a.cText == b.cText && a.shortCText == b.shortCText && a.set == b.set && a.empty == b.empty &&
           a.accel == b.accel && a.byte == b.byte && a.half == b.half && a.wide == b.wide;
}

void Write(const Document& d, ZEL::BinOStream& out) {
    out.WriteHeader();
    out << d.number << d.flag << d.real << d.time;
    out.WriteString(d.text);
    out.WriteNarrow(d.narrow);
    // A null pointer stands for a text that is absent, which Read keeps apart from an empty one by
    // leaving the optional unset.
    out.WriteCText(d.cText ? d.cText->c_str() : nullptr);
    out.WriteCText(d.shortCText ? d.shortCText->c_str() : nullptr);
    d.set.Write(out);
    out.WriteString(d.empty);
    d.accel.Write(out);
    for (const ZEL::String& path : d.paths)
        out.WriteString(path);
    out.Write8(static_cast<char>(d.byte));
    out.Write16(static_cast<short>(d.half));
    out.Write64(static_cast<long long>(d.wide));
}

// The document as the settings load would read it; false when a record is damaged or the data ends early.
// A reader over a COM stream has read its header as it was built.
bool Read(ZEL::BinIStream& in, Document& d, bool readHeader = true) {
    // Damaged records are expected from mutated input, so XZEL means only that the document is not
    // whole, provided its code is one of the two for bad and newer records. Any other exception
    // passes through to the engine, which reports it.
    try {
        if (readHeader)
            in.ReadHeader();
        in >> d.number >> d.flag >> d.real >> d.time;
        in.ReadString(d.text);
        in.ReadNarrow(d.narrow);
        if (auto owned = in.ReadCText())
            d.cText = owned.get();
        // Small on purpose, so that the overload with a caller's buffer meets texts longer than
        // its room; the seed's "short" takes 6 of the 8 bytes with its terminator.
        char small[8];
        if (in.ReadCText(small, sizeof small))
            d.shortCText = small;
        d.set.Read(in);
        in.ReadString(d.empty);
        d.accel.Read(in);
        for (ZEL::String& path : d.paths)
            in.ReadString(path);
        d.byte = in.Read8();
        d.half = in.Read16();
        d.wide = in.Read64();
    } catch (const XZEL& error) {
        Fuzz::Check(error.Code() == static_cast<unsigned long>(ZEL::BinBadRecordCode) ||
                        error.Code() == static_cast<unsigned long>(ZEL::BinNewerRecordCode),
                    "a damaged record threw an undocumented code");
        return false;
    }
    Fuzz::Check(d.text.Length() <= static_cast<int>(ZEL::BinMaxRecordLength) + 1 &&
                    d.narrow.size() <= ZEL::BinMaxRecordLength,
                "a text came back longer than the format allows");
    // Data that ends early need not throw, so the stream's state has the last word on whether
    // every field was really read.
    return in.Good();
}

std::string Written(const Document& d) {
    std::stringbuf buffer;
    ZEL::BinOStream out(&buffer);
    Write(d, out);
    Fuzz::Check(out.Good(), "a document read whole could not be written again");
    return buffer.str();
}

// Reads the same bytes through both kinds of stream. They must agree on whether the document is
// whole even when it is damaged, but values are compared only for a whole one, as a failed read
// leaves fields half filled. Then the value is written and read once more; the bytes need not
// match the input, which may be in an older layout.
void ReadInput(const std::string& input) {
    Document fromMemory;
    auto memory = Fuzz::ReadBuffer(input);
    ZEL::BinIStream in(&memory);
    const bool whole = Read(in, fromMemory);

    Fuzz::MemoryIStream stream(input);
    StorageBinIStreamLite overCom(&stream);
    Document fromCom;
    Fuzz::Check(Read(overCom, fromCom, false) == whole, "the COM stream and memory read the same bytes differently");
    if (!whole)
        return;
    Fuzz::Check(fromCom == fromMemory, "the COM stream and memory read different values");

    const std::string again = Written(fromMemory);
    auto rewritten = Fuzz::ReadBuffer(again);
    ZEL::BinIStream reread(&rewritten);
    Document back;
    Fuzz::Check(Read(reread, back), "a document written again does not read back");
    Fuzz::Check(back == fromMemory, "a document written again reads back different values");
}

std::vector<std::string> Seeds() {
    Document d;
    d.number = 7;
    d.flag = true;
    d.real = 2.5;
    d.time = ZEL::Time(1e9, -36000);
    d.text = L"Schedule \u00c4 recording";
    d.narrow = "narrow";
    d.cText = "c text";
    d.shortCText = "short";
    // Bits 3 and 140 lie far apart, so the record has empty words between them (140 is bit 12 of
    // the fifth 32-bit word), and the fill covers the bits beyond the stored ones.
    d.set.Set(3);
    d.set.Set(140);
    d.set.SetFill(true);
    d.accel = KYRKeyAccel::FromPacked(FCONTROL | VK_F5 << 16);
    // The path between the two stays empty, so an empty record is read with full ones on both
    // sides.
    d.paths[0] = L"C:\\data\\one.vxd";
    d.paths[2] = L"two";
    d.byte = 1;
    d.half = 2;
    d.wide = 3;
    // Every field at its default: both optional texts absent, all strings and the set empty.
    Document bare;
    return {Written(d), Written(bare),
            // Data of the formats before checked records: no header, counted 8-bit strings.
            Fuzz::Words({2, 5}) + "hello" + Fuzz::Words({0}) + Fuzz::Words({1, 0, 2, 0xFFFFFFFE, 0x55, 0}) +
                Fuzz::Words({1, 'x'}),
            // A version-9 header: the last format before checked string records.
            Fuzz::Words({0x5509AAAA, 3, 0, 0, 0}) + Fuzz::Words({4}) + "abcd" + Fuzz::Words({1}) + "n"};
}

} // namespace

int main(int argc, char** argv) { return Fuzz::Run(argc, argv, {"binstream", Seeds(), ReadInput}); }
