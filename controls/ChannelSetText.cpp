/*
 * Turns a channel set into text and back, and supplies the list separator and the text for every
 * channel that this depends on. FormatChannelList and ParseChannelList share RangeSeparator, so
 * they agree on how a range is written; callers have to give both the same list separator and
 * allText. In both, the case of every channel is settled before single channels are looked at.
 */
#include "controls/ChannelSetText.h"
#include "utility/BitsetParser.h"
#include "utility/LocaleInfo.h"
#include "utility/StringStream.h"

#include <cwchar>
#include <iterator>

namespace ZELControls {

namespace {
const wchar_t* const RangeSeparator = L"-";
const UINT AllChannelsTextId = 19313;
const wchar_t* const OwnAllChannelsText = L"All channels";
} // namespace

ZEL::String FormatChannelList(const ZEL::Bitset& set, const wchar_t* listSeparator,
                              const ZEL::String& allText) {
    if (set.IsFull())
        return allText;
    long long length = set.BitLength();
    if (length < 0)
        length = 32LL * set.WordCount();
    ZEL::Automation::ClassicOStringStream out;
    bool first = true;
    for (long long a = 0; a < length; ++a) {
        if (!set.Test(unsigned(a)))
            continue;
        long long b = a;
        // Bits 0, 1, 2 and 4 give a = 0, b = 2 and the text 1-3; the loop goes on at bit 3 and
        // then adds 5 on its own.
        while (b + 1 < length && set.Test(unsigned(b + 1)))
            ++b;
        if (!first)
            out << listSeparator;
        first = false;
        out << a + 1;
        if (b > a)
            out << RangeSeparator << b + 1;
        a = b;
    }
    return out.str();
}

ZEL::Bitset ParseChannelList(const ZEL::String& text, const wchar_t* listSeparator,
                             const ZEL::String& allText) {
    ZEL::Bitset result;
    if (!allText.IsEmpty()) {
        ZEL::String lowerText = text, lowerAll = allText;
        lowerText.MakeLower();
        lowerAll.MakeLower();
        if (lowerText.Find(lowerAll.c_str()) >= 0) {
            result.SetAll();
            return result;
        }
    }
    ZEL::bitsetparser<ZEL::Bitset>(result, listSeparator, RangeSeparator).Parse(text.c_str());
    return result;
}

ZEL::String LoadAllChannelsText(HINSTANCE module) {
    ZEL::String text(module, AllChannelsTextId, true);
    return text.IsEmpty() ? ZEL::String(OwnAllChannelsText) : text;
}

const ZEL::String& AllChannelsText() {
    // The text is loaded at the first call and not again, so every caller shares this one string.
    static const ZEL::String text = LoadAllChannelsText(nullptr);
    return text;
}

ZEL::String UserListSeparator() {
    const wchar_t* separator = LocaleInfo::Instance().ListSeparator();
    return separator && *separator ? separator : L",";
}

void IntegerText(long value, wchar_t (&buffer)[16]) {
    // The longest 32-bit value, -2147483648, takes 11 characters and the NUL, 12 of the 16.
    swprintf(buffer, std::size(buffer), L"%ld", value);
}

} // namespace ZELControls
