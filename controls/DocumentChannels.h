// The channels of a host data document: their count and their titles.
#pragma once

#include "utility/String.h"

#include <map>

struct IKYRDataDocument;

namespace ZELControls {

// Channel index (from 0) to title.
using ChannelTitles = std::map<unsigned, ZEL::String>;

// The most channels a data document holds; a larger count from the host is cut to it.
inline constexpr unsigned MaxDocumentChannels = 256;

// The document's channel count, from 1 to MaxDocumentChannels (1 also without a document, or when it does
// not answer).
unsigned GetDocumentChannelCount(IKYRDataDocument* document);
// One entry per channel; a channel whose title the document does not give has an empty title.
ChannelTitles GetDocumentChannelTitles(IKYRDataDocument* document);
// The number of channels of the document's title map, at least 1.
unsigned CountDocumentChannels(IKYRDataDocument* document);

} // namespace ZELControls
