// Paths, file probes, temporary names and the survey of fixed drives.
#include "tests/support/ChildProcess.h"
#include "utility/DriveSpace.h"
#include "utility/FileProbes.h"
#include "utility/PathBuffer.h"
#include "utility/PathNames.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using ZEL::String;

std::wstring Text(const String& s) {
    return s.c_str();
}

std::wstring Lower(std::wstring text) {
    for (auto& c : text) {
        c = static_cast<wchar_t>(towlower(c));
    }
    return text;
}

// The file is opened without sharing, so the handle must be closed before anything else can open
// it. A failed assertion leaves only this helper, not the calling test.
void Touch(const std::wstring& path) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
}

// The limit is MAX_PATH, 260, less the terminating null.
TEST(PathNames, FullPathsUpTo259Characters) {
    TempFolder folder;
    ASSERT_TRUE(SetCurrentDirectoryW(folder.Path().c_str()));
    String path(L"sub\\..\\file.txt");
    EXPECT_TRUE(ZEL::MakeFullPath(path));
    EXPECT_EQ(Text(path), folder / L"file.txt");

    String empty;
    EXPECT_FALSE(ZEL::MakeFullPath(empty));

    // A name that makes the full path exactly 259 characters fits; one more does not, and nothing is cut.
    std::wstring prefix = folder.Path() + L"\\";
    // The padding depends on the length of the temporary folder's path: with a prefix of 40
    // characters, 219 letters are added to reach 259.
    String fits((prefix + std::wstring(259 - prefix.size(), L'a')).c_str());
    EXPECT_TRUE(ZEL::MakeFullPath(fits));
    EXPECT_EQ(fits.Length(), 259);
    std::wstring tooLong = prefix + std::wstring(260 - prefix.size(), L'b');
    String longer(tooLong.c_str());
    EXPECT_FALSE(ZEL::MakeFullPath(longer));
    EXPECT_EQ(Text(longer), tooLong);
}

TEST(PathNames, LongNamesComeFromTheFileSystem) {
    TempFolder folder;
    Touch(folder / L"MixedCase.Txt");
    String path((folder / L"mixedcase.txt").c_str());
    EXPECT_TRUE(ZEL::ResolveLongName(path));
    EXPECT_EQ(Text(path), folder / L"MixedCase.Txt");

    ASSERT_TRUE(SetCurrentDirectoryW(folder.Path().c_str()));
    String bare(L"MIXEDCASE.TXT");
    EXPECT_TRUE(ZEL::ResolveLongName(bare));
    // A bare name stays bare: only its spelling is corrected and no folder is put in front.
    EXPECT_EQ(Text(bare), L"MixedCase.Txt");

    // Both patterns would match MixedCase.Txt in a file search, so they must be refused instead of
    // being replaced by the first match.
    for (const wchar_t* wild : {L"Mixed*.txt", L"MixedCas?.Txt"}) {
        String pattern((folder / wild).c_str());
        EXPECT_FALSE(ZEL::ResolveLongName(pattern)) << wild;
        EXPECT_EQ(Text(pattern), folder / wild);
    }
    String missing((folder / L"none.txt").c_str());
    EXPECT_FALSE(ZEL::ResolveLongName(missing));
    EXPECT_EQ(Text(missing), folder / L"none.txt");

    // NormalisePath makes the path full and lower case. Unlike ResolveLongName it changes its
    // argument even when it returns false, as the absent file shows.
    String typed(L"MIXEDCASE.TXT");
    EXPECT_TRUE(ZEL::NormalisePath(typed));
    EXPECT_EQ(Text(typed), Lower(folder / L"MixedCase.Txt"));
    String absent(L"Absent.TXT");
    EXPECT_FALSE(ZEL::NormalisePath(absent));
    EXPECT_EQ(Text(absent), Lower(folder / L"Absent.TXT"));
}

TEST(PathNames, HostRelativePathStartsAtTheExecutablesFolder) {
    wchar_t executable[MAX_PATH];
    GetModuleFileNameW(nullptr, executable, MAX_PATH);
    // The + 1 keeps the backslash, so a relative name can be appended directly.
    std::wstring folder(executable, wcsrchr(executable, L'\\') + 1);
    EXPECT_EQ(Text(ZEL::HostRelativePath(String(L"data\\settings.ini"))), folder + L"data\\settings.ini");
    EXPECT_EQ(Text(ZEL::HostRelativePath(String(L"plain.txt"))), folder + L"plain.txt");
    // At 304 characters the name cannot fit behind the folder, and it comes back unchanged,
    // without a folder.
    std::wstring tooLong = std::wstring(300, L'x') + L".txt";
    EXPECT_EQ(Text(ZEL::HostRelativePath(String(tooLong.c_str()))), tooLong);
}

TEST(FileProbes, ExistenceReadOnlyAndTemporaryNames) {
    TempFolder folder;
    std::wstring file = folder / L"probe.bin";
    EXPECT_FALSE(ZEL::FileExists(String(file.c_str())));
    Touch(file);
    EXPECT_TRUE(ZEL::FileExists(String(file.c_str())));
    EXPECT_FALSE(ZEL::IsFileReadOnly(String(file.c_str())));
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(ZEL::IsFileReadOnly(String(file.c_str())));
    // Windows does not delete a read-only file, so the attribute is cleared before the test ends.
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);

    String name;
    // Only the folder of the first path is used; the new name starts with the given prefix. With
    // true as the last argument the file exists afterwards, with false only the name is returned.
    EXPECT_TRUE(ZEL::MakeTempFileName(String(file.c_str()), String(L"ZT"), name, true));
    // rfind with position 0 tests for a prefix, since it can match only at the start.
    EXPECT_EQ(Text(name).rfind(folder / L"ZT", 0), 0u);
    EXPECT_TRUE(ZEL::FileExists(name));

    ASSERT_TRUE(SetCurrentDirectoryW(folder.Path().c_str()));
    String dropped;
    EXPECT_TRUE(ZEL::MakeTempFileName(String(L"nofolder.txt"), String(L"ZU"), dropped, false));
    // A path without a folder gives a name in the current directory, written with a leading ".\".
    EXPECT_EQ(Text(dropped).rfind(L".\\ZU", 0), 0u);
    EXPECT_FALSE(ZEL::FileExists(dropped));

    String nowhere;
    EXPECT_FALSE(
        ZEL::MakeTempFileName(String((folder / L"missing\\x.txt").c_str()), String(L"ZV"), nowhere, true));
}

// For 1, 512 and 3 the product is 1536 bytes, giving 1 KB; dividing before multiplying would give
// 0. For 128, 4096 and 8388608 it is 2^42 bytes or 2^32 KB, one more than 32 bits hold, so the
// result stops at 0xFFFFFFFF where a plain cut would give 0.
TEST(DriveSpace, KilobytesAreComputedIn64Bits) {
    struct Case {
        unsigned long sectors, bytes, clusters, expected;
    } cases[] = {
        {1, 512, 1, 0},                   // half a kilobyte
        {1, 512, 3, 1},                   // 1.5 KB: the product comes first
        {8, 512, 1000, 4000},             // 4 KB clusters
        {8, 512, 0xFFFFFFFF, 0xFFFFFFFF}, // 16 TB
        {128, 4096, 8388608, 0xFFFFFFFF}, // 4 TB and more
        {64, 512, 131071, 4194272},       // just under 4 GB
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZEL::KilobytesOf(c.sectors, c.bytes, c.clusters), c.expected)
            << c.sectors << " " << c.bytes << " " << c.clusters;
    }
    // Relies on the machine having no drive Q: with free space; a root that cannot be queried
    // counts as 0.
    EXPECT_EQ(ZEL::FreeSpaceKB(String(L"Q:\\")), 0u);
}

// Drives with no free space are not ranked, so {0, 0} gives -1 twice and {0, 50, 70} gives 2 and
// 1. In {10, 30, 20, 40} the last drive takes first place and index 1 becomes second.
TEST(DriveSpace, RankingKeepsTheEarlierOfEqualDrives) {
    struct Case {
        std::vector<unsigned long> free;
        int best, second;
    } cases[] = {
        {{}, -1, -1},       {{500}, 0, -1},          {{0, 0}, -1, -1},    {{100, 300, 200}, 1, 2},
        {{300, 300}, 0, 1}, {{200, 100, 100}, 0, 1}, {{0, 50, 70}, 2, 1}, {{10, 30, 20, 40}, 3, 1},
    };
    for (const Case& c : cases) {
        // Neither 9 is a possible result, so the checks also prove that both outputs are written
        // when there is nothing to rank.
        int best = 9, second = 9;
        ZEL::RankBySpace(c.free.data(), static_cast<unsigned long>(c.free.size()), best, second);
        EXPECT_EQ(best, c.best);
        EXPECT_EQ(second, c.second);
    }
}

TEST(DriveSpace, SurveyOfTheFixedDrives) {
    CArrayCtor<String, 1, 1> roots;
    CArrayCtor<unsigned long, 1, 1> freeKB;
    // The list must be emptied before it is filled: a leftover "stale" would fail the drive type
    // check in the loop.
    roots.Add(String(L"stale"));
    int best = 9, second = 9;
    ZEL::ListFixedDrives(roots, freeKB, &best, &second);
    ASSERT_GE(roots.GetCount(), 1u);
    // The two arrays run in parallel; best and second are indexes into both.
    EXPECT_EQ(freeKB.GetCount(), roots.GetCount());
    for (unsigned long i = 0; i < roots.GetCount(); ++i) {
        EXPECT_EQ(GetDriveTypeW(roots[i].c_str()), static_cast<UINT>(DRIVE_FIXED)) << Text(roots[i]);
    }
    // Must stop the test at -1, because best is used as an index below.
    ASSERT_GE(best, 0);
    EXPECT_LT(best, static_cast<int>(roots.GetCount()));
    EXPECT_GT(freeKB[best], 0u);
    // Both rank outputs are optional.
    ZEL::ListFixedDrives(roots, freeKB, nullptr, nullptr);
    EXPECT_GE(roots.GetCount(), 1u);
}

// Overlong text is cut here, not refused as MakeFullPath does. One place is kept for the null: 259
// characters remain in a path, and 7 in a root, "C:\long".
TEST(PathBuffers, CopiesAreCutToTheBuffer) {
    std::wstring long300(300, L'p');
    ZEL::PathBuffer path(long300.c_str());
    EXPECT_EQ(wcslen(path.c_str()), 259u);
    ZEL::PathBuffer joined(L"C:\\folder");
    joined += L"\\file.txt";
    EXPECT_STREQ(joined.c_str(), L"C:\\folder\\file.txt");
    ZEL::RootBuffer root(L"C:\\longer than eight");
    EXPECT_STREQ(root.c_str(), L"C:\\long");
}

} // namespace
