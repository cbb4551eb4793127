// A small regular expression: literal characters, '.', bracket classes with ranges and negation, the
// repeats '*', '+' and '?', and the anchors '^' (at the start) and '$' (at the end). A backslash makes
// the next character literal, inside a class too.
#pragma once

#include <string>
#include <vector>

namespace OWL {

class TRegexp {
public:
    enum TStat { OK, ILLEGAL };

    explicit TRegexp(const wchar_t* pattern);

    // ILLEGAL for an unclosed class or a repeat with nothing before it; such a pattern matches nothing.
    TStat status() const { return status_; }
    // Where the first match at or after start begins, with its length; npos when there is none.
    size_t find(const std::wstring& text, size_t* length, size_t start = 0) const;

private:
    struct Range {
        wchar_t first;
        wchar_t last;
    };
    struct Element {
        enum Kind { Literal, Any, Class, LineEnd } kind = Literal;
        wchar_t c = 0;
        std::vector<Range> ranges;
        bool negated = false;
        unsigned minimum = 1;
        bool repeats = false;

        bool Accepts(wchar_t ch) const;
    };

    bool Compile(const wchar_t* pattern);
    // The end of a match of the elements from index on, at position; npos when they do not match there.
    size_t MatchFrom(size_t index, const std::wstring& text, size_t position) const;

    std::vector<Element> elements_;
    bool anchored_ = false;
    TStat status_ = OK;
};

} // namespace OWL
