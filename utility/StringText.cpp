// The text operations of String beyond its core: set searches, substrings, bounded appends, unit
// replacement, lower case, trimming, resizing, direct buffer access and word wrap.
#include "utility/String.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <new>

namespace ZEL {

namespace {

bool InSet(const wchar_t* set, wchar_t unit) {
    // wcschr would also find the terminator of the set, so a NUL unit is ruled out first. A null
    // set contains nothing.
    return set && unit && std::wcschr(set, unit);
}

// The units after which a long line may be broken.
constexpr const wchar_t* BreakUnits = L" \t,.\\;:?]})!/|";

} // namespace

int String::FindOneOf(const wchar_t* set, int start) const {
    for (int i = std::max(start, 0); i < Length(); ++i)
        if (InSet(set, chars_[i]))
            return i;
    return -1;
}

int String::FindOneOf(const String& set, int start) const {
    return FindOneOf(set.c_str(), start);
}

int String::FindFirstNotOf(const wchar_t* set, int start) const {
    for (int i = std::max(start, 0); i < Length(); ++i)
        if (!InSet(set, chars_[i]))
            return i;
    return -1;
}

int String::FindLastOf(const wchar_t* set, int start) const {
    // A start beyond the end is held at the last unit; a negative one finds nothing.
    for (int i = std::min(start, Length() - 1); i >= 0; --i)
        if (InSet(set, chars_[i]))
            return i;
    return -1;
}

int String::FindLastNotOf(const wchar_t* set, int start) const {
    for (int i = std::min(start, Length() - 1); i >= 0; --i)
        if (!InSet(set, chars_[i]))
            return i;
    return -1;
}

String String::Mid(int start, int count) const {
    if (start < 0 || start >= Length() || count == 0)
        return String();
    // A negative count takes the whole rest. Comparing with the rest avoids the sum start + count,
    // which could overflow: Mid(3, 10) of "hello" has a rest of 2 and gives "lo".
    const int rest = Length() - start;
    return String(chars_ + start, count < 0 ? rest : std::min(count, rest));
}

String& String::Append(const wchar_t* text, unsigned count) {
    if (!text)
        return *this;
    // Stops at the first NUL or after count units, so text needs no terminator when it has at
    // least count units.
    const long long taken = static_cast<long long>(wcsnlen(text, count));
    if (taken == 0)
        return *this;
    const long long length = Rep()->Used() - 1 + taken;
    if (length >= LONG_MAX)
        throw std::bad_alloc();
    if (length + 1 > Rep()->Capacity()) {
        // A copy first, so that units inside the old body are still there to be taken.
        const String keep(*this);
        // Half as much again keeps repeated appends from reallocating each time: a new length of
        // 20 asks for 30 units. For a length of 1 the product truncates to 1, and length + 1
        // secures the terminator's place.
        Reallocate(std::max(static_cast<long long>(1.5 * static_cast<double>(length)), length + 1));
        std::wmemcpy(chars_ + keep.Length(), text, taken);
    } else {
        MakeUnshared();
        // The source may lie in this same body and overlap the target, hence a move and not a
        // copy.
        std::wmemmove(chars_ + Length(), text, taken);
    }
    Rep()->SetUsed(static_cast<LONG>(length + 1));
    return *this;
}

String& String::Append(const String& text, unsigned start, unsigned count) {
    if (start >= static_cast<unsigned>(text.Length()))
        return *this;
    // Keeps the source units alive while Append may replace the body, even when text is this very
    // String.
    const String part(text);
    // The subtraction cannot wrap, because start was found to be below the length.
    return Append(part.chars_ + start, std::min(count, static_cast<unsigned>(part.Length()) - start));
}

void String::Replace(wchar_t from, wchar_t to) {
    if (from == to)
        return;
    MakeUnshared();
    std::replace(chars_, chars_ + Length(), from, to);
}

void String::MakeLower() {
    MakeUnshared();
    _wcslwr_s(chars_, Capacity());
}

String String::Trim() const {
    int first = 0;
    int end = Length();
    while (first < end && std::iswspace(chars_[first]))
        ++first;
    while (end > first && std::iswspace(chars_[end - 1]))
        --end;
    return Mid(first, end - first);
}

void String::Resize(int n, wchar_t fill) {
    if (n < 0)
        n = 0;
    const int kept = std::min(n, Length());
    // The body is kept only if it is unshared and has exactly n + 1 units; otherwise the first
    // kept units go to a new one.
    if (Rep()->Refs() > 1 || Capacity() != n + 1) {
        StringRep* copy = StringRep::Create(n + 1LL, chars_, kept);
        Adopt(copy);
    } else {
        MakeUnshared();
    }
    // Growing from 3 to 5 units fills positions 3 and 4; when shrinking, kept equals n and nothing
    // is filled.
    std::wmemset(chars_ + kept, fill, n - kept);
    Rep()->SetUsed(n + 1);
}

wchar_t* String::GetBuffer(int n) {
    if (n < 0)
        n = 0;
    // The old text is given up in both cases. The caller may write n units and then calls
    // ReleaseBuffer, which sets the used count again.
    if (Rep()->Refs() == 1 && Capacity() >= n + 1)
        Rep()->SetUsed(1);
    else
        Adopt(StringRep::Create(n + 1LL));
    chars_[n] = L'\0';
    return chars_;
}

void String::ReleaseBuffer() {
    // The search is bounded by the capacity, so a buffer filled without a NUL is not read past its
    // end.
    ReleaseBuffer(static_cast<int>(wcsnlen(chars_, Capacity())));
}

void String::ReleaseBuffer(int length) {
    const int capacity = Capacity();
    length = std::max(length, 0);
    // For a capacity of 16, lengths of 15 and more all give 16 used units.
    Rep()->SetUsed(length < capacity ? length + 1 : capacity);
}

void String::AllocBuffer(int n) {
    Adopt(StringRep::Create(std::max(n, 0)));
}

void String::Clear() {
    // A shared body must keep its text for the other holders, so this String moves to an empty one
    // of equal capacity.
    if (Rep()->Refs() > 1)
        Adopt(StringRep::Create(Capacity()));
    else
        Rep()->SetUsed(1);
}

// A line longer than the width is broken after the last break unit that keeps it within the width; the
// blanks before the break are dropped. A line without a break unit in reach is left as it is.
void String::WordWrap(int width) {
    if (width < 1 || width >= Length())
        return;
    const auto lineEnd = [this](int from) {
        const int feed = from < Length() ? Find(L"\n", from) : -1;
        return feed < 0 ? Length() : feed;
    };
    int p = 0;
    do {
        const int e = lineEnd(p);
        // The line fits; go on behind its line feed. The continue still tests the loop condition.
        if (p + width >= e) {
            p = e + 1;
            continue;
        }
        do {
            // The search starts one unit beyond the width, as a blank there is dropped anyway. For
            // "aaa bbb" and width 3, b is 3, the feed goes in at 4, the blank at 3 is erased and p
            // becomes 4, the start of "bbb".
            int b = std::min(p + width, Length() - 1);
            while (b >= 0 && !InSet(BreakUnits, chars_[b]))
                --b;
            if (b < p) {
                // No break unit lies in this window, so it slides on, by 5 units for a width of
                // 40. The added 1 keeps p moving for widths below 10.
                p += width / 10 + 1;
                continue;
            }
            Replace(b + 1, 0, String(L"\n"));
            int k = b;
            while (k >= 0 && chars_[k] == L' ')
                --k;
            if (k < b) {
                Erase(k + 1, b + 1);
                p = k + 2;
            } else {
                p = b + 1;
            }
        } while (p + width < e);
    } while (p + width < Length());
}

} // namespace ZEL
