/*
 * Builds a Boost.Spirit Classic grammar on each call, whose actions set bits in the target while
 * the text is being matched. The scanner skips no blanks, so a space that is not part of a
 * separator ends the parse.
 */
#include "utility/BitsetParser.h"

#include "utility/Bitset.h"

#include <boost/spirit/include/classic_core.hpp>

#include <cwchar>
#include <algorithm>

namespace ZEL {

namespace {
namespace spirit = boost::spirit::classic;

using Scanner = spirit::scanner<const wchar_t*>;
using Rule = spirit::rule<Scanner>;

const wchar_t* OrEmpty(const wchar_t* text) {
    return text ? text : L"";
}

const wchar_t* SkipDigits(const wchar_t* first, const wchar_t* last) {
    while (first != last && *first >= L'0' && *first <= L'9')
        ++first;
    return first;
}
} // namespace

template <class BitsetT>
void bitsetparser<BitsetT>::set_bitpos::operator()(const wchar_t* first, const wchar_t* last) const {
    // The grammar admits no number above MaxNumber.
    long long value = 0;
    for (; first != last; ++first)
        value = std::min<long long>(value * 10 + (*first - L'0'), MaxNumber);
    // Number 5 gives bit 4 and number 1 gives bit 0; number 0 gives bit 1.
    int bit = static_cast<int>(value >= 1 ? value - 1 : 1 - value);
    if (position)
        *position = bit;
    target->Set(static_cast<unsigned>(bit), true);
}

template <class BitsetT>
void bitsetparser<BitsetT>::set_range::operator()(const wchar_t* first, const wchar_t* last) const {
    const wchar_t* firstEnd = SkipDigits(first, last);
    int from = 0;
    int to = 0;
    set_bitpos{target, &from}(first, firstEnd);
    set_bitpos{target, &to}(firstEnd + std::wcslen(separator), last);
    // Both ends are already set, so only the bits between remain. 3-5 sets bits 2 and 4, then the
    // half-open range 3 to 4; for 5-3 that range is empty.
    target->SetRange(static_cast<unsigned>(from + 1), static_cast<unsigned>(to));
}

template <class BitsetT> void bitsetparser<BitsetT>::Parse(const wchar_t* text) {
    if (!text)
        return;
    const wchar_t* rangeSeparator = OrEmpty(rangeSeparator_);
    Rule number = spirit::max_limit_d(MaxNumber)[spirit::uint_p];
    Rule range = number >> spirit::str_p(rangeSeparator) >> number;
    // The range is tried first, since a lone number would match the 3 of 3-5 and stop at the
    // separator. Its inner numbers carry no action, so a failed range sets nothing before the
    // fallback.
    Rule item = range[set_range{&target_, rangeSeparator}] | number[set_bitpos{&target_, nullptr}];
    Rule list = item >> *(spirit::str_p(OrEmpty(listSeparator_)) >> item);
    spirit::parse(text, list);
}

template class bitsetparser<Bitset>;

} // namespace ZEL
