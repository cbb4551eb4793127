// The layer's rules for texts: regular expressions, character sets and the validators built on them.
#include "owl/FilterValidator.h"
#include "owl/RangeValidator.h"
#include "owl/Regexp.h"

#include <gtest/gtest.h>

using namespace OWL;

namespace {

// Answers the position of the first match or npos. A caller that does not need the length may
// leave it out; the local variable then takes it.
size_t Find(const wchar_t* pattern, const std::wstring& text, size_t* length = nullptr) {
    size_t ignored = 0;
    return TRegexp(pattern).find(text, length ? length : &ignored);
}

TEST(Regexp, MatchesClassesRepeatsAndAnchors) {
    struct Case {
        // C++ escaping comes off first: the literal ^[\\\\:]$ reaches the expression as ^[\\:]$, a
        // class of backslash and colon, which is why both characters match it.
        const wchar_t* pattern;
        const wchar_t* text;
        // Matches are the leftmost and as long as possible: a*b in xaab starts at 1, not at the b,
        // and is 3 long. Without a match the position is npos.
        size_t position;
        size_t length;
    } cases[] = {
        {L"^[0-9]+$", L"123", 0, 3},
        {L"[0-9]+", L"ab12c", 2, 2},
        {L"a*b", L"xaab", 1, 3},
        {L"^a?b$", L"b", 0, 1},
        {L"^a?b$", L"aab", std::wstring::npos, 0},
        {L"[^0-9]", L"12x", 2, 1},
        {L"a.c", L"zabc", 1, 3},
        {L"^[\\\\:]$", L":", 0, 1},
        {L"^[\\\\:]$", L"\\", 0, 1},
        {L"^[\\\\-][0-9]+$", L"-12", 0, 3},
        {L"\\.", L"1.5", 1, 1},
        {L"^[0-9]*[\\\\.][0-9]*$", L"1,5", std::wstring::npos, 0},
        {L"x$", L"xx", 1, 1},
    };
    for (const Case& c : cases) {
        size_t length = 0;
        EXPECT_EQ(Find(c.pattern, c.text, &length), c.position) << c.pattern << " in " << c.text;
        // A length has a meaning just for a match, so the 0 in the npos rows is not compared.
        if (c.position != std::wstring::npos) {
            EXPECT_EQ(length, c.length) << c.pattern << " in " << c.text;
        }
    }
}

TEST(Regexp, AnIllFormedPatternMatchesNothing) {
    // Three kinds of ill-formed pattern: a class that is not closed, a repeat with nothing before
    // it, and a repeat of a repeat.
    EXPECT_EQ(TRegexp(L"[0-9").status(), TRegexp::ILLEGAL);
    EXPECT_EQ(TRegexp(L"*a").status(), TRegexp::ILLEGAL);
    EXPECT_EQ(TRegexp(L"a**").status(), TRegexp::ILLEGAL);
    // The text would fit the class if it were closed, yet a pattern with an error status finds
    // nothing.
    EXPECT_EQ(Find(L"[0-9", L"5"), std::wstring::npos);
    EXPECT_EQ(TRegexp(L"^$").status(), TRegexp::OK);
    EXPECT_EQ(Find(L"^$", L""), 0u);
}

TEST(Validators, AFilterAcceptsOnlyItsCharacters) {
    // A hyphen between two characters makes a range, as in 0-9, while the leading one stands for
    // itself. In a-c- the last hyphen is likewise a plain character.
    TFilterValidator filter(L"-+eE0-9.");
    EXPECT_TRUE(filter.IsValid(L"-1.5e+3"));
    EXPECT_TRUE(filter.IsValid(L""));
    EXPECT_FALSE(filter.IsValid(L"1,5"));
    TCharSet set(L"a-c-");
    EXPECT_TRUE(set.Has(L'b'));
    EXPECT_TRUE(set.Has(L'-'));
    EXPECT_FALSE(set.Has(L'd'));
}

// Unlike the filter, the range refuses an empty text. A sign alone or a sign between digits is no
// number, and a value too large for a long must be refused, not wrapped into the range.
TEST(Validators, ARangeValidatorTakesWholeNumbersInItsRange) {
    TRangeValidator range(1, 30);
    struct Case {
        const wchar_t* text;
        bool valid;
    } cases[] = {{L"1", true}, {L"30", true}, {L"0", false},   {L"31", false},         {L"+5", true},
                 {L"", false}, {L"-", false}, {L"1-2", false}, {L"99999999999", false}};
    for (const Case& c : cases)
        EXPECT_EQ(range.IsValid(c.text), c.valid) << c.text;
    std::wstring text = L"12";
    long value = 0;
    // Without voTransfer nothing is moved and the answer is 0. With it the answer is the size of
    // the value, and the direction flag decides whether the text is read into the long or written
    // from it.
    EXPECT_EQ(range.Transfer(text, &value, tdGetData), 0u);
    range.SetOption(voTransfer);
    EXPECT_EQ(range.Transfer(text, &value, tdGetData), sizeof(long));
    EXPECT_EQ(value, 12);
    value = 7;
    range.Transfer(text, &value, tdSetData);
    EXPECT_EQ(text, L"7");
}

} // namespace
