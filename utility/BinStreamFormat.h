// Constants of the binary stream format: little-endian values, unaligned, nothing between them.
#pragma once

#include <windows.h>

namespace ZEL {

// Written by every writer: the third byte (0x13, 19) is the format version.
inline constexpr unsigned long BinHeaderWord = 0x5513AAAAu;
// A word is a header when (word & BinHeaderMask) == BinHeaderPattern.
inline constexpr unsigned long BinHeaderMask = 0xFF00FFFFu;
inline constexpr unsigned long BinHeaderPattern = 0x5500AAAAu;
inline constexpr long BinFormatVersion = 19;
// Data without a header word.
inline constexpr long BinHeaderlessVersion = 1;

// From this format version on, strings are checked records; before it, counted 8-bit text.
inline constexpr long BinCheckedStringVersion = 10;
// The kind of a string record whose UTF-16 units follow (negative kinds); others carry 8-bit text.
inline constexpr long BinWideStringKind = static_cast<long>(0x80000001u);
// The longest counted 8-bit string of the formats before checked records.
inline constexpr unsigned long BinMaxOldStringLength = 64000;
// The longest text any record may carry, in units or bytes; longer records are taken as damaged.
inline constexpr unsigned long BinMaxRecordLength = 1000000;
// The length of a null narrow C text.
inline constexpr unsigned long BinNullTextLength = 0xFFFFFFFFu;

// XZEL codes of damaged records: a count that its check does not confirm, or a length over the bounds;
// and a record of a newer version than the reader knows.
inline constexpr HRESULT BinBadRecordCode = static_cast<HRESULT>(0xA0048203u);
inline constexpr HRESULT BinNewerRecordCode = static_cast<HRESULT>(0xA0048205u);

// State bits of a binary stream: a transfer came short or a seek failed; no buffer or a failed flush.
inline constexpr int BinStateFail = 2;
inline constexpr int BinStateBad = 4;

} // namespace ZEL
