#include "tests/support/ChildProcess.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A process the child starts and leaves running inherits the child's output pipe, as Wine's desktop process
// does when the child is the first to need the desktop's window. The run ends with the child all the same,
// with what the child printed.
TEST(ChildProcess, ARunEndsWithTheChildWhileWhatItStartedLivesOn) {
    const ChildResult child = RunChild(L"cmd.exe /c \"start /b ping -n 3600 127.0.0.1 >nul & echo started\"");
    RunChild(L"taskkill.exe /f /im ping.exe");
    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.exitCode, 0u);
    EXPECT_EQ(child.output, "started\n");
}

// With HOROLAN_KEEP_TRANSCRIPTS naming a folder, a run leaves its command line, exit code, script and output
// there under the running test's name; without it, nothing.
TEST(ChildProcess, ARunIsKeptUnderItsTestsNameOnlyWhenAsked) {
    wchar_t asked[MAX_PATH * 4] = {};
    const bool wasAsked = GetEnvironmentVariableW(L"HOROLAN_KEEP_TRANSCRIPTS", asked, MAX_PATH * 4) != 0;
    TempFolder folder;
    const std::wstring steps = folder / L"steps.vxs";
    std::ofstream(std::filesystem::path(steps), std::ios::binary) << "new\nquit\n";
    const std::wstring line = L"cmd.exe /c echo printed --script \"" + steps + L"\"";

    SetEnvironmentVariableW(L"HOROLAN_KEEP_TRANSCRIPTS", folder.Path().c_str());
    RunChild(line);
    SetEnvironmentVariableW(L"HOROLAN_KEEP_TRANSCRIPTS", nullptr);
    RunChild(line);
    SetEnvironmentVariableW(L"HOROLAN_KEEP_TRANSCRIPTS", wasAsked ? asked : nullptr);

    const std::wstring name = L"ChildProcess.ARunIsKeptUnderItsTestsNameOnlyWhenAsked";
    std::ifstream kept(std::filesystem::path(folder / (name + L".1.txt").c_str()), std::ios::binary);
    std::ostringstream text;
    text << kept.rdbuf();
    const std::string script(steps.begin(), steps.end());
    EXPECT_EQ(text.str(), "command: cmd.exe /c echo printed --script \"" + script + "\"\nexit: 0\n" +
                              "script " + script + ":\nnew\nquit\n\nend of script\n" +
                              "transcript:\nprinted --script \"" + script + "\"\n");
    EXPECT_FALSE(std::filesystem::exists(folder / (name + L".2.txt").c_str()));
}

} // namespace
