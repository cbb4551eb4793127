// The names the file commands work with: the extension rule, the file dialogs' filter, and the names of
// cloned data files.
#include "windows/CloneNames.h"
#include "windows/ScheduleFileNames.h"

#include <gtest/gtest.h>

namespace {

using namespace VexilHorolan;

// The rule compares only the end of the path and ignores case, so "Plan.ZelHoro" stays as typed.
// Another extension is kept and followed by the right one, as in "plan.txt.zelhoro". "planzelhoro"
// lacks the dot and so doesn't count as having the extension.
TEST(ScheduleFileNames, TheExtensionIsAppendedUnlessThePathEndsWithIt) {
    const struct {
        const wchar_t* chosen;
        const wchar_t* used;
    } cases[] = {
        {L"C:\\runs\\plan", L"C:\\runs\\plan.zelhoro"},
        {L"C:\\runs\\plan.zelhoro", L"C:\\runs\\plan.zelhoro"},
        {L"C:\\runs\\Plan.ZelHoro", L"C:\\runs\\Plan.ZelHoro"},
        {L"C:\\runs\\plan.txt", L"C:\\runs\\plan.txt.zelhoro"},
        {L"C:\\runs\\plan.zelhoro.txt", L"C:\\runs\\plan.zelhoro.txt.zelhoro"},
        {L"C:\\runs\\planzelhoro", L"C:\\runs\\planzelhoro.zelhoro"},
        {L"", L".zelhoro"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(WithScheduleExtension(c.chosen).c_str(), c.used);
    EXPECT_STREQ(WithDataFileExtension(L"D:\\x\\Day 1").c_str(), L"D:\\x\\Day 1.zelvxl");
    EXPECT_STREQ(WithDataFileExtension(L"D:\\x\\Day 1.ZELVXL").c_str(), L"D:\\x\\Day 1.ZELVXL");
}

TEST(ScheduleFileNames, TheFilterListsOneDescriptionAndOnePattern) {
    const ZEL::String& filter = ScheduleFileFilter();
    const wchar_t* description = filter.c_str();
    EXPECT_STREQ(description, L"Vexil Horolan File (*.zelhoro)");
    // The filter holds its strings back to back, each closed by a NUL, so c_str() shows only the
    // first. The description has 30 characters, which puts the pattern at index 31.
    const wchar_t* pattern = description + wcslen(description) + 1;
    EXPECT_STREQ(pattern, L"*.zelhoro");
    EXPECT_EQ(pattern[wcslen(pattern) + 1], L'\0') << "two NULs end the list";
}

// Whatever stands before the last slash or backslash is dropped, so a title such as "..\..\escape"
// can't lead out of the clone's folder. An extension in the title stays.
TEST(CloneNames, ANameIsTheFileNamePartOfTheTitle) {
    EXPECT_STREQ(CloneBaseName(L"Day 1").c_str(), L"Day 1");
    EXPECT_STREQ(CloneBaseName(L"C:\\runs\\Day 1.zelvxl").c_str(), L"Day 1.zelvxl");
    EXPECT_STREQ(CloneBaseName(L"..\\..\\escape").c_str(), L"escape");
    EXPECT_STREQ(CloneBaseName(L"sub/dir/name").c_str(), L"name");
}

TEST(CloneNames, NamesThatCannotNameAFileAreRefused) {
    for (const wchar_t* name : {L"Day 1", L"Mäuse µs", L"a.b.c", L"(1) [2] {3}"})
        EXPECT_TRUE(IsUsableFileName(name)) << ZEL::String(name).NarrowText();
    // The refused names are the empty one, those with a character Windows reserves, and one with a
    // control character.
    for (const wchar_t* name :
         {L"", L"a:b", L"what?", L"star*", L"\"quoted\"", L"<tag>", L"pipe|", L"tab\there"})
        EXPECT_FALSE(IsUsableFileName(name)) << ZEL::String(name).NarrowText();
}

} // namespace
