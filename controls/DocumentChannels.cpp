/*
 * Reads channel data from a host document through COM calls and falls back to defaults when one
 * fails. The title map is built over the limited count, with one entry for each index from 0, so
 * its size equals that count.
 */
#include "controls/DocumentChannels.h"
#include "framework/interfaces/KyrDataDocument.h"
#include "utility/ComRef.h"
#include "utility/StringOutArg.h"

#include <algorithm>

namespace ZELControls {

namespace {
// The selectors of the channel-title query.
const ULONG TitleSelector = 0xC0000000;
} // namespace

unsigned GetDocumentChannelCount(IKYRDataDocument* document) {
    LONG count = 0;
    // Counts below 1 are sorted out before the cast, which would turn -1 into a huge unsigned
    // number.
    if (!document || FAILED(document->GetChannelCount(0, &count)) || count < 1)
        return 1;
    return std::min(unsigned(count), MaxDocumentChannels);
}

ChannelTitles GetDocumentChannelTitles(IKYRDataDocument* document) {
    unsigned count = GetDocumentChannelCount(document);
    // What a failed call leaves in its out-parameter is not the caller's.
    IKYRChannelCollection* received = nullptr;
    ZEL::ComRef<IKYRChannelCollection> channels(
        document && SUCCEEDED(document->GetChannels(&received)) ? received : nullptr);
    ChannelTitles titles;
    for (unsigned c = 0; c < count; ++c) {
        ZEL::String title;
        // A failed query may have left something in the title, so it is cleared; without a
        // collection it keeps its initial value.
        if (channels &&
            FAILED(channels->GetChannelTitle(TitleSelector, LONG(c), TitleSelector, ZEL::StringOut(title))))
            title = L"";
        titles.emplace(c, title);
    }
    return titles;
}

unsigned CountDocumentChannels(IKYRDataDocument* document) {
    return unsigned(GetDocumentChannelTitles(document).size());
}

} // namespace ZELControls
