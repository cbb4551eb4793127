/*
 * Compiles a pattern into a list of elements, each with its own repeat bounds, and matches it by
 * recursive backtracking. find tries one start position after another; MatchFrom matches one
 * element there and calls itself for the rest, giving back characters when the rest fails. A
 * pattern that does not compile leaves status_ at ILLEGAL, and find checks that first.
 */
#include "owl/Regexp.h"

namespace OWL {

TRegexp::TRegexp(const wchar_t* pattern) {
    if (!Compile(pattern ? pattern : L"")) {
        status_ = ILLEGAL;
        elements_.clear();
    }
}

bool TRegexp::Element::Accepts(wchar_t ch) const {
    switch (kind) {
    case Literal:
        return ch == c;
    case Any:
        return true;
    case Class: {
        bool in = false;
        for (const Range& range : ranges)
            in = in || (ch >= range.first && ch <= range.last);
        return in != negated;
    }
    default:
        return false;
    }
}

bool TRegexp::Compile(const wchar_t* p) {
    if (*p == L'^') {
        anchored_ = true;
        ++p;
    }
    while (*p) {
        Element element;
        if (*p == L'*' || *p == L'+' || *p == L'?') {
            if (elements_.empty() || elements_.back().kind == Element::LineEnd)
                return false;
            Element& last = elements_.back();
            // Only one repeat per element is accepted: a** and a?+ both end here as illegal.
            if (last.repeats || last.minimum == 0)
                return false;
            last.minimum = *p == L'+' ? 1 : 0;
            last.repeats = *p != L'?';
            ++p;
            continue;
        }
        // A $ before the end of the pattern falls through to the literal case.
        if (*p == L'$' && p[1] == L'\0') {
            element.kind = Element::LineEnd;
            ++p;
        } else if (*p == L'.') {
            element.kind = Element::Any;
            ++p;
        } else if (*p == L'[') {
            element.kind = Element::Class;
            ++p;
            if (*p == L'^') {
                element.negated = true;
                ++p;
            }
            // A ] directly after [ or [^ is a member of the class, not its end, so []a] accepts ]
            // and a.
            bool first = true;
            while (*p && (first || *p != L']')) {
                first = false;
                wchar_t low = *p++;
                if (low == L'\\' && *p)
                    low = *p++;
                wchar_t high = low;
                // A - just before the closing ] is a plain member, so [a-] accepts a and -.
                if (*p == L'-' && p[1] && p[1] != L']') {
                    ++p;
                    high = *p++;
                    if (high == L'\\' && *p)
                        high = *p++;
                }
                element.ranges.push_back({low, high});
            }
            if (*p != L']')
                return false;
            ++p;
        } else {
            if (*p == L'\\' && p[1])
                ++p;
            element.c = *p++;
        }
        elements_.push_back(element);
    }
    return true;
}

size_t TRegexp::MatchFrom(size_t index, const std::wstring& text, size_t position) const {
    if (index == elements_.size())
        return position;
    const Element& element = elements_[index];
    if (element.kind == Element::LineEnd)
        return position == text.size() ? MatchFrom(index + 1, text, position) : std::wstring::npos;
    // The longest run first, then shorter ones down to the minimum.
    size_t run = 0;
    const size_t most = element.repeats ? text.size() - position : 1;
    while (run < most && position + run < text.size() && element.Accepts(text[position + run]))
        ++run;
    if (run < element.minimum)
        return std::wstring::npos;
    // The test sees taken before the decrement, so the minimum itself is tried too. For a*ab on
    // aaab, run is 3; taking 3 leaves no a for the next element, while taking 2 lets the rest
    // match and end at 4.
    for (size_t taken = run + 1; taken-- > element.minimum;) {
        size_t end = MatchFrom(index + 1, text, position + taken);
        if (end != std::wstring::npos)
            return end;
    }
    return std::wstring::npos;
}

size_t TRegexp::find(const std::wstring& text, size_t* length, size_t start) const {
    if (status_ != OK)
        return std::wstring::npos;
    // The position equal to the text size counts, so that $ or a* can match empty there.
    for (size_t position = start; position <= text.size(); ++position) {
        size_t end = MatchFrom(0, text, position);
        if (end != std::wstring::npos) {
            if (length)
                *length = end - position;
            return position;
        }
        if (anchored_)
            break;
    }
    return std::wstring::npos;
}

} // namespace OWL
