// Channel sets as the user reads and types them: runs of channels counted from 1, such as 1-3,5, or the
// host's text for every channel.
#pragma once

#include "utility/Bitset.h"
#include "utility/String.h"

#include <windows.h>

namespace ZELControls {

// The runs of a set (bit j is channel j + 1) between list separators, with "-" inside a run and numbers
// in the classic locale; an empty set gives an empty text, and a set of every channel allText. Bits beyond
// the stored words of a set that is neither finite nor every channel are not listed.
ZEL::String FormatChannelList(const ZEL::Bitset& set, const wchar_t* listSeparator,
                              const ZEL::String& allText);

// Every channel when the text contains allText (case aside; an empty allText is never found), otherwise the
// channels and ranges that the text names up to the first place where it stops following the grammar.
ZEL::Bitset ParseChannelList(const ZEL::String& text, const wchar_t* listSeparator,
                             const ZEL::String& allText);

// The host's text for every channel (string 19313 of the module's table, branded), or a text of its own when
// the table lacks it, so that it is never empty.
ZEL::String LoadAllChannelsText(HINSTANCE module);
// The host application's text, loaded once.
const ZEL::String& AllChannelsText();

// The user's list separator, or "," when the user has none.
ZEL::String UserListSeparator();

// Writes value in decimal, with its sign and a NUL, into buffer; every 32-bit value fits.
void IntegerText(long value, wchar_t (&buffer)[16]);

} // namespace ZELControls
