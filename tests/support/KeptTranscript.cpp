/*
 * Records a finished child run as a text file, one file per run, for later comparison.
 * KeepTranscript reads the environment variable on each call, asks GoogleTest for the running
 * test's name and takes the next number for that name from a map shared by all calls in the
 * process. The command line is then searched for script paths, and each script's text is copied in
 * ahead of the output.
 */
#include "tests/support/KeptTranscript.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

// The paths that follow --script on the command line, quoted or not.
std::vector<std::wstring> ScriptPaths(const std::wstring& commandLine) {
    const std::wstring option = L"--script ";
    std::vector<std::wstring> paths;
    // A quoted path ends at the next quote, so it may hold spaces; an unquoted one ends at a space
    // or with the line. In --script "a b.vxs" the path is a b.vxs.
    for (size_t at = commandLine.find(option); at != std::wstring::npos; at = commandLine.find(option, at)) {
        at += option.size();
        const bool quoted = at < commandLine.size() && commandLine[at] == L'"';
        const size_t start = at + (quoted ? 1 : 0);
        const size_t end = commandLine.find(quoted ? L'"' : L' ', start);
        paths.push_back(
            commandLine.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    }
    return paths;
}

// "<test suite>.<test>" of the running test (or of the suite while it is set up), as a file name.
std::wstring TestName() {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    std::string name = "NoTest";
    if (const testing::TestInfo* test = unit.current_test_info())
        name = std::string(test->test_suite_name()) + "." + test->name();
    else if (const testing::TestSuite* suite = unit.current_test_suite())
        name = std::string(suite->name()) + ".SetUp";
    std::wstring file(name.begin(), name.end());
    // Parameterized tests have slashes in their names: S/Suite.Works/0 becomes S_Suite.Works_0.
    for (wchar_t& c : file)
        if (c == L'/' || c == L'\\' || c == L':')
            c = L'_';
    return file;
}

} // namespace

void KeepTranscript(const std::wstring& commandLine, unsigned long exitCode, const std::string& output) {
    wchar_t folder[MAX_PATH * 4];
    const DWORD length = GetEnvironmentVariableW(L"HOROLAN_KEEP_TRANSCRIPTS", folder, MAX_PATH * 4);
    // 0 means unset or empty; a length at or above the buffer's size means the value did not fit.
    if (length == 0 || length >= MAX_PATH * 4)
        return;
    static std::mutex lock;
    static std::map<std::wstring, unsigned> runs;
    const std::wstring test = TestName();
    unsigned run;
    {
        std::lock_guard<std::mutex> hold(lock);
        run = ++runs[test];
    }
    std::ofstream kept(std::filesystem::path(folder) / (test + L"." + std::to_wstring(run) + L".txt"),
                       std::ios::binary);
    kept << "command: " << Utf8(commandLine) << "\nexit: " << exitCode << "\n";
    for (const std::wstring& path : ScriptPaths(commandLine)) {
        // The script goes through a stream of its own: inserting an empty or unopened file sets
        // failbit, which on kept would drop everything written after it.
        std::ifstream script(std::filesystem::path(path), std::ios::binary);
        std::ostringstream text;
        text << script.rdbuf();
        kept << "script " << Utf8(path) << ":\n" << text.str() << "\nend of script\n";
    }
    kept << "transcript:\n" << output;
}
