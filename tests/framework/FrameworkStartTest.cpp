// Starting the framework in-process: the fallback load of Kyr.dll from the host executable's folder.
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Each wide character is cut to one char, which keeps ASCII only. The probe prints its paths as
// UTF-8, so a folder name with other characters would make the comparisons below fail.
std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

TEST(FrameworkStart, LoadsTheLibraryFromTheHostExecutablesFolder) {
    ChildResult child = RunChild(L"\"" + BinPath(L"framework_start_probe.exe") + L"\" load");
    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.exitCode, 0u) << child.output;
    EXPECT_NE(child.output.find("registry: found\n"), std::string::npos) << child.output;
    // The full path shows which copy was loaded, and the closing newline keeps a longer path from
    // matching.
    EXPECT_NE(child.output.find("framework: " + Narrow(BinPath(L"Kyr.dll")) + "\n"), std::string::npos)
        << child.output;
    EXPECT_NE(child.output.find("second call same: yes\n"), std::string::npos) << child.output;
}

TEST(FrameworkStart, MissingLibraryShowsOneBoxAndEndsTheProcess) {
    // The probe alone in a folder: the framework library is looked for there, not on the search path.
    TempFolder folder;
    std::filesystem::copy_file(BinPath(L"framework_start_probe.exe"), folder / L"probe.exe");
    ChildResult child = RunChild(L"\"" + (folder / L"probe.exe") + L"\" load", folder.Path());
    ASSERT_TRUE(child.started);
    // This is -1 as an unsigned exit code. The probe's own returns are 0, 2 and 3, so the process
    // ended inside the registry call.
    EXPECT_EQ(child.exitCode, 0xFFFFFFFFu) << child.output;
    std::string box =
        "box: Vexil load failed: Vexil failed to load " + Narrow(folder / L"Kyr.dll") + " => ok\n";
    // Comparing the whole output also rules out a second box and any "registry:" line printed
    // after the failed load.
    EXPECT_EQ(child.output, box);
}

TEST(FrameworkStart, RegisteredFrameworkIsUsedAsItIs) {
    ChildResult child = RunChild(L"\"" + BinPath(L"framework_start_probe.exe") + L"\" registered");
    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.exitCode, 0u) << child.output;
    // The probe prints "none" when no Kyr.dll is loaded in its process, so the registered object
    // kept the fallback load from running.
    EXPECT_NE(child.output.find("framework: none\n"), std::string::npos) << child.output;
    EXPECT_NE(child.output.find("registry is ours: yes\n"), std::string::npos) << child.output;
}

TEST(FrameworkStart, OleAlreadyInitialisedIsUsedAndStaysBalanced) {
    ChildResult child = RunChild(L"\"" + BinPath(L"framework_start_probe.exe") + L"\" ole-ready");
    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.exitCode, 0u) << child.output;
    EXPECT_EQ(child.output, "registry: found\nstill initialised: yes\n");
}

TEST(FrameworkStart, AnIdAskedForWhenOleCannotStartIsInFamilyZero) {
    ChildResult child = RunChild(L"\"" + BinPath(L"framework_start_probe.exe") + L"\" no-ole");
    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.exitCode, 0u) << child.output;
    // The family fills the id's high word: family 0 with number 5 gives 0x00000005.
    EXPECT_EQ(child.output, "family: 0\nid: 5\n");
}

} // namespace
