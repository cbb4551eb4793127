/*
 * Checks the replacement of tokens in strings along two routes: String's loading constructor,
 * whose third argument switches it on, and direct calls of BrandingTable::Substitute. AddPair is
 * static and the pairs are not taken out again here, so each added pair uses a token the other
 * tests' texts do not contain.
 */
#include "utility/Branding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ZEL::String;

std::wstring Text(const String& text) {
    return std::wstring(text.c_str(), text.Length());
}

struct BrandCase {
    UINT id;
    const wchar_t* branded;
    const wchar_t* plain;
};

class BrandedTextTest : public testing::TestWithParam<BrandCase> {};

TEST_P(BrandedTextTest, ReplacesTheTokensOfSubstitutedLoadsOnly) {
    const BrandCase& c = GetParam();
    EXPECT_EQ(Text(String(nullptr, c.id, true)), c.branded);
    EXPECT_EQ(Text(String(nullptr, c.id, false)), c.plain);
}

// Text 300 needs the long token replaced as a whole: if VEXIL went first, the result would be
// "VexilFORWINDOWS 5". Text 302 shows that matching is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Texts, BrandedTextTest,
    testing::Values(BrandCase{300, L"Vexil 5", L"VEXILFORWINDOWS 5"},
                    BrandCase{301, L"Tessaravonics made this, Tessaravonics sells it",
                              L"ZEL made this, OEM sells it"},
                    BrandCase{302, L"Vexil, vEXIL and Kelvomat stay", L"Vexil, vEXIL and Kelvomat stay"},
                    BrandCase{303, L"Kelvomat and Kelvomat", L"KELVOMAT and KELVOMAT"},
                    BrandCase{304, L"Tessaravonics for Vexil", L"TESSARAVONICS for VEXIL"},
                    BrandCase{305, L"TessaravonicsTessaravonics", L"ZELZEL"}));

TEST(BrandingTable, AReplacementIsNotSearchedAgainForItsOwnToken) {
    ZEL::BrandingTable::AddPair(nullptr, L"ECHO", L"ECHOECHO");
    // An empty replacement deletes only the token, so the spaces on both sides of it remain and
    // the expected text has two in a row.
    ZEL::BrandingTable::AddPair(nullptr, L"GONE", L"");
    String text(L"ECHO, GONE and ECHO");
    ZEL::BrandingTable::Substitute(text);
    EXPECT_EQ(Text(text), L"ECHOECHO,  and ECHOECHO");
}

// Pairs are applied in the order they were added: STEP1 becomes STEP2, which the next pair turns
// into "done".
TEST(BrandingTable, LaterPairsSeeEarlierReplacements) {
    ZEL::BrandingTable::AddPair(nullptr, L"STEP1", L"STEP2");
    ZEL::BrandingTable::AddPair(nullptr, L"STEP2", L"done");
    String text(L"STEP1");
    ZEL::BrandingTable::Substitute(text);
    EXPECT_EQ(Text(text), L"done");
}

TEST(BrandingTable, ASharedTextIsSubstitutedInItsOwnCopy) {
    String(nullptr, 300, true); // the first substituting load builds the table
    const String original(L"by ZEL");
    String text(original);
    ZEL::BrandingTable::Substitute(text);
    EXPECT_EQ(Text(text), L"by Tessaravonics");
    EXPECT_EQ(Text(original), L"by ZEL");
}

} // namespace
