/*
 * Compares names with only a to z folded, independent of any locale, and fills the fixed name
 * field of a record.
 */
#include "storage/ElementNames.h"

#include <algorithm>
#include <iterator>

namespace ZEL::CompoundFile {

namespace {

wchar_t Fold(wchar_t unit) {
    return unit >= L'a' && unit <= L'z' ? wchar_t(unit - (L'a' - L'A')) : unit;
}

} // namespace

bool NamesMatch(const wchar_t* stored, const wchar_t* wanted, std::size_t limit) {
    for (std::size_t i = 0; i < limit; ++i) {
        if (Fold(stored[i]) != Fold(wanted[i])) {
            return false;
        }
        if (stored[i] == 0) {
            return true;
        }
    }
    // A name that fills its field has no terminator; agreement over all limit units is then a
    // match.
    return true;
}

void StoreName(wchar_t (&field)[32], const wchar_t* name) {
    std::fill(std::begin(field), std::end(field), L'\0');
    for (std::size_t i = 0; i < 32 && name[i] != 0; ++i) {
        field[i] = name[i];
    }
}

} // namespace ZEL::CompoundFile
