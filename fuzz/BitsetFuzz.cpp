// Bit sets from their stored records and from their text: each input is read as a run of records and, its
// bytes taken as characters, parsed as a channel list. A set that reads back is written again, as a record
// and as text, and must read back the same.
#include "fuzz/FuzzEngine.h"
#include "fuzz/RecordRead.h"
#include "fuzz/StreamBytes.h"

#include "controls/ChannelSetText.h"
#include "utility/BinIStream.h"
#include "utility/BinOStream.h"
#include "utility/Bitset.h"
#include "utility/BitsetParser.h"
#include "utility/XZEL.h"

namespace {

using ZEL::Bitset;

const ZEL::String AllText = L"All channels";

// The set written as a record and read again.
Bitset RecordRoundTrip(const Bitset& set) {
    std::stringbuf buffer;
    ZEL::BinOStream out(&buffer);
    out.WriteHeader();
    Fuzz::Check(set.Write(out) == S_OK, "a set read back could not be written");
    auto bytes = Fuzz::ReadBuffer(buffer.str());
    ZEL::BinIStream in(&bytes);
    in.ReadHeader();
    Bitset back;
    try {
        Fuzz::Check(back.Read(in) == S_OK && in.Good(), "a set written again does not read back");
    } catch (const XZEL&) {
        Fuzz::Fail("a set written again is refused as damaged");
    }
    return back;
}

void ReadRecords(const std::string& input) {
    auto bytes = Fuzz::ReadBuffer(input);
    ZEL::BinIStream in(&bytes);
    in.ReadHeader();
    for (int k = 0; k < 4 && in.Good(); ++k) {
        Bitset set;
        const std::optional<HRESULT> read = Fuzz::ReadRecord(set, in);
        if (!read)
            return;
        Fuzz::Check(set.WordCount() <= Bitset::MaxRecordWords, "a record made more words than the format allows");
        if (*read == S_OK && in.Good())
            Fuzz::Check(RecordRoundTrip(set) == set, "a set written again reads back different bits");
    }
}

void ParseText(const std::string& input, const wchar_t* separator) {
    // Bytes as characters, and pairs of bytes as UTF-16 units, so that any character can occur.
    std::wstring text(input.begin(), input.end());
    if (!input.empty() && input[0] & 1) {
        text.assign(input.size() / 2, L'\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<wchar_t>(static_cast<unsigned char>(input[2 * i]) |
                                           static_cast<unsigned char>(input[2 * i + 1]) << 8);
    }
    text = text.c_str();
    Bitset parsed;
    ZEL::bitsetparser<Bitset>(parsed, separator, L"-").Parse(text.c_str());
    Fuzz::Check(parsed.WordCount() <= ZEL::bitsetparser<Bitset>::MaxNumber / 32,
                "a text made a set larger than the parser's bound");
    Fuzz::Check(RecordRoundTrip(parsed) == parsed, "a parsed set written as a record reads back different bits");
    const ZEL::String written = ZELControls::FormatChannelList(parsed, separator, AllText);
    Fuzz::Check(ZELControls::ParseChannelList(written, separator, AllText) == parsed,
                "a parsed set written as text parses to different bits");

    // Bits set before the parse stay set, and a set with a fill keeps it.
    Bitset filled;
    filled.SetFill(true);
    ZEL::bitsetparser<Bitset>(filled, separator, L"-").Parse(text.c_str());
    Fuzz::Check(filled.Fill() && filled.WordCount() == 2, "a parse changed the fill of a set or grew it");
}

void ReadInput(const std::string& input) {
    ReadRecords(input);
    ParseText(input, L",");
    ParseText(input, L"; ");
}

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    Bitset sparse, filled, wide, empty;
    sparse.Set(3);
    sparse.Set(140);
    filled.Set(0);
    filled.SetFill(true);
    for (unsigned bit = 0; bit < 2000; bit += 3)
        wide.Set(bit);
    std::stringbuf buffer;
    ZEL::BinOStream out(&buffer);
    out.WriteHeader();
    for (const Bitset* set : {&sparse, &filled, &wide, &empty})
        set->Write(out);
    seeds.push_back(buffer.str());
    // A record of 0 words, and a record of the old layout without a header.
    seeds.push_back(Fuzz::Words({0x5513AAAA, 1, 0, 0, 0}));
    seeds.push_back(Fuzz::Words({1, 0, 2, 0xFFFFFFFE, 0x55, 0}));
    for (const char* text : {"1,3-5,8", "1-1048576", "7; 9-12; 40", "2-1,5--6,,9-", "1048576,1048577"})
        seeds.emplace_back(text);
    // ChannelSetText's own text of a set.
    const ZEL::String written = ZELControls::FormatChannelList(wide, L",", AllText);
    seeds.emplace_back(written.c_str(), written.c_str() + written.Length());
    return seeds;
}

} // namespace

int main(int argc, char** argv) { return Fuzz::Run(argc, argv, {"bitset", Seeds(), ReadInput}); }
