/*
 * Breaks a text into lines by taking one line at a time off the front of a working copy until
 * nothing is left. The state that outlives a line is kept in the rest of the text itself: when a
 * cut falls inside double quotes, a marker character is put in front of the rest, and the next
 * call removes it and starts as quoted.
 */
#include "controls/BalloonTextWrap.h"

#include <algorithm>
#include <cwctype>

namespace ZELControls {

namespace {
// Starts the rest of a text that was cut inside a quoted run.
constexpr wchar_t QuotedMarker = L'\x0001';

// A line feed is not blank, so skipping blanks cannot swallow a line end. A carriage return is: in
// "a \r\nb" it goes with the space's run, and the line feed still ends the line.
bool IsBlank(wchar_t c) {
    return c != L'\n' && std::iswspace(c);
}

// Takes one line off the front of the text; empty when nothing is left to take.
std::wstring TakeLine(std::wstring& text, size_t limit) {
    if (text.empty())
        return {};
    bool quoted = false;
    if (text[0] == QuotedMarker) {
        quoted = true;
        text.erase(0, 1);
    }
    const bool startsQuoted = quoted;
    size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    text.erase(0, first);
    if (text.empty())
        return {};

    size_t breakAfter = 0;
    for (size_t i = 0; i < limit && i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\n' || c == L'\r') {
            std::wstring line = text.substr(0, i) + L"\r\n";
            size_t consumed = i + 1;
            if (consumed < text.size() && text[consumed] == L'\n')
                ++consumed;
            text.erase(0, consumed);
            return line;
        }
        if (c == L'"') {
            quoted = !quoted;
        } else if (!quoted && (c == L',' || IsBlank(c))) {
            breakAfter = i + 1;
            if (IsBlank(c)) {
                size_t blanks = i + 1;
                while (blanks < text.size() && IsBlank(text[blanks]))
                    ++blanks;
                // Cuts a run of blanks to its first one, so the rest moves up within the limit.
                // With limit 8, "one,  two three" becomes "one, two three" and breaks after index
                // 4, giving "one, " and then "two ".
                text.erase(i + 1, blanks - i - 1);
            }
        }
    }
    if (text.size() <= limit) {
        std::wstring line = text;
        text.clear();
        return line;
    }
    // Without a break point the line is cut hard after limit + 1 characters, which is at least one
    // even for limit 0, so the loop in WrapBalloonText always advances.
    const size_t cut = breakAfter ? breakAfter : limit + 1;
    std::wstring line = text.substr(0, cut) + L"\r\n";
    // Counted again up to the cut, since the scan may have read quotes beyond it, or stopped one
    // character short of a hard cut.
    bool quotedAtCut = startsQuoted;
    for (size_t i = 0; i < cut; ++i)
        if (text[i] == L'"')
            quotedAtCut = !quotedAtCut;
    text.erase(0, cut);
    if (quotedAtCut)
        text.insert(text.begin(), QuotedMarker);
    return line;
}
} // namespace

std::wstring WrapBalloonText(const std::wstring& text, int width) {
    if (text.empty() || text == L" ")
        return L" \n";
    const size_t limit = size_t(std::max(width, 2) - 2);
    std::wstring rest = text;
    std::wstring wrapped;
    for (std::wstring line = TakeLine(rest, limit); !line.empty(); line = TakeLine(rest, limit))
        wrapped += line;
    return wrapped;
}

} // namespace ZELControls
