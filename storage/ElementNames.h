// How element names (and the file's magic text) compare: unit by unit with ASCII letters folded, up to the
// terminator, so that names of different lengths never match.
#pragma once

#include <cstddef>

namespace ZEL::CompoundFile {

// Compares at most limit units; both texts are read no further than their terminator.
bool NamesMatch(const wchar_t* stored, const wchar_t* wanted, std::size_t limit);

// Copies a name into a record's field of 32 units: NUL-terminated when shorter, cut to 32 units when longer.
void StoreName(wchar_t (&field)[32], const wchar_t* name);

} // namespace ZEL::CompoundFile
