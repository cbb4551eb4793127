// Texts of the test program's own string table (string_test.rc), with and without an application object.
#include "owl/Application.h"
#include "tests/utility/StringProbe.h"

#include <gtest/gtest.h>

#include <optional>

using ZEL::String;

namespace {

const LANGID German = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
const LANGID English = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The string table is linked into the test program, so its own module is the one to search.
HINSTANCE Self() {
    return GetModuleHandleW(nullptr);
}

struct ResourceCase {
    const char* name;
    LANGID application; // 0: no application object
    UINT id;
    std::wstring text;
};

// The cases run as suite Cases/ResourceText, so the plain tests below can use the name
// ResourceText without a clash of fixtures.
class ResourceText : public testing::TestWithParam<ResourceCase> {};

TEST_P(ResourceText, FollowsTheApplicationLanguageThenTheDefaultSearch) {
    const ResourceCase& c = GetParam();
    // Holds the application object only for cases that name a language, and destroys it when the
    // case ends.
    std::optional<OWL::TApplication> application;
    if (c.application)
        application.emplace(c.application);
    const String s(Self(), c.id, false);
    EXPECT_EQ(UnitsOf(s), c.text);
    // A text that is empty or not found takes the shared empty body instead of an allocation of
    // its own.
    if (c.text.empty()) {
        EXPECT_TRUE(SharesEmptyBody(s));
    }
}

// Strings are stored in blocks of 16, block id / 16 + 1 and entry id % 16. Ids 100 to 105 lie in
// block 7, 200 in block 13 and 300 in block 19. The search must fall back both when the German
// block lacks the entry (101) and when there is no German block at all (200).
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceText,
    testing::Values(ResourceCase{"ApplicationLanguage", German, 100, L"Hallo"},
                    ResourceCase{"OtherApplicationLanguage", English, 100, L"Hello"},
                    ResourceCase{"MissingEntryFallsBack", German, 101, L"Only in English"},
                    ResourceCase{"MissingBlockFallsBack", German, 200, L"Another block, only in English"},
                    ResourceCase{"NoApplication", 0, 101, L"Only in English"},
                    ResourceCase{"EmptyEntry", German, 102, L""},
                    ResourceCase{"MissingEverywhere", German, 105, L""},
                    ResourceCase{"MissingBlock", 0, 300, L""}, ResourceCase{"IdZero", German, 0, L""},
                    // Ids are 16-bit: this one would name block 7, entry 4 (id 100) if cut to a word.
                    ResourceCase{"IdBeyondSixteenBits", German, 0x100064, L""}),
    [](const auto& info) { return info.param.name; });

TEST(ResourceText, ANullModuleMeansTheExecutable) {
    EXPECT_EQ(UnitsOf(String(nullptr, 101, false)), L"Only in English");
}

// The text has 33 units, so its body holds 34 with the terminator and nothing to spare. The count
// of 1 shows that the String is its only holder.
TEST(ResourceText, HoldsTheEntryInABodyOfItsSize) {
    const String s(Self(), 103, false);
    EXPECT_EQ(UnitsOf(s), L"A text of more than sixteen units");
    EXPECT_EQ(s.Capacity(), 34);
    EXPECT_EQ(RefsOf(s), 1);
}

TEST(ResourceText, WithoutSubstitutionTheTokensStay) {
    EXPECT_EQ(UnitsOf(String(Self(), 104, false)), L"Made by ZEL for VEXILFORWINDOWS");
}

// The inner block ends the application's life before the last two checks. Current must then be
// null, or a later load would ask a destroyed object for its language.
TEST(ResourceText, TheApplicationLanguageEndsWithTheApplication) {
    {
        OWL::TApplication application(German);
        EXPECT_EQ(OWL::TApplication::Current(), &application);
        EXPECT_EQ(UnitsOf(String(Self(), 100, false)), L"Hallo");
    }
    EXPECT_EQ(OWL::TApplication::Current(), nullptr);
    EXPECT_NE(UnitsOf(String(Self(), 100, false)), L"Hallo");
}

} // namespace
