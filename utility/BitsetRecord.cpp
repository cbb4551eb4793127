// The bit-set record: version, fill word, word count, its check (0 - count) and the words, each 32 bits.
#include "utility/Bitset.h"

#include "utility/BinIStream.h"
#include "utility/BinOStream.h"
#include "utility/XZEL.h"

namespace ZEL {

namespace {
constexpr long RecordVersion = 1;
} // namespace

HRESULT Bitset::Write(BinOStream& out) const {
    unsigned long count = WordCount();
    unsigned long header[4] = {RecordVersion, body_->FillWord(), count, 0 - count};
    out.WriteRaw(header, sizeof header);
    for (unsigned i = 0; i < count && out.Good(); ++i) {
        unsigned long word = Words()[i];
        out.WriteRaw(&word, 4);
    }
    return out.Good() ? S_OK : E_FAIL;
}

// A fill word of a damaged record that is neither 0 nor all ones is taken as all ones, so that the set keeps
// one value for every bit beyond its words. A count beyond the bound is taken as damage; a count of 0
// stores no word.
HRESULT Bitset::Read(BinIStream& in) {
    if (static_cast<long>(in.Read32()) > RecordVersion)
        throw XZEL(BinNewerRecordCode);
    SetFill(in.Read32() != 0);
    unsigned long count = in.Read32();
    unsigned long check = in.Read32();
    if (static_cast<unsigned long>(count + check) != 0 || count > MaxRecordWords)
        throw XZEL(BinBadRecordCode);
    if (count > 0) {
        WordRef(count - 1);
        for (unsigned i = 0; i < count; ++i)
            body_->Words()[i] = in.Read32();
    }
    return in.Good() ? S_OK : E_FAIL;
}

} // namespace ZEL
