// The library's error texts, thrown as XZEL.
#pragma once

namespace ZEL::StorageText {

inline constexpr wchar_t MapNotMultiple[] =
    L"No. clusters in file not a multiple of no. of entries per Cluster";
inline constexpr wchar_t MapUnreadable[] = L"Error reading Cluster Map";

} // namespace ZEL::StorageText

namespace ZEL {

[[noreturn]] void ThrowStorageText(const wchar_t* text);

} // namespace ZEL
