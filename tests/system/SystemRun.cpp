/*
 * Runs Vexil.exe as a child process on a script saved in the test's folder, then returns its exit
 * code and filtered output for the tests to search. The profile name ties the steps together: each
 * child gets it, and the destructor deletes the registry tree of that name.
 */
#include "tests/system/SystemRun.h"

#include <windows.h>

#include <fstream>
#include <sstream>

// The search resumes one character after each hit, so overlapping occurrences count too: "aa"
// occurs twice in "aaa".
int SystemRun::Count(const std::string& text) const {
    int count = 0;
    for (size_t at = transcript.find(text); at != std::string::npos; at = transcript.find(text, at + 1))
        ++count;
    return count;
}

SystemRuns::SystemRuns() : profile(L"system-run-" + std::to_wstring(GetCurrentProcessId())) {}

SystemRuns::~SystemRuns() {
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\Vexil\\" + profile).c_str());
}

SystemRun SystemRuns::Run(const std::string& script, const std::wstring& files, unsigned long timeoutMs) {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the child starts.
    std::ofstream((folder / L"run.vxs").c_str(), std::ios::binary) << script;
    ChildResult child = RunChild(L"\"" + BinPath(L"Vexil.exe") + L"\" --clock virtual --profile " + profile +
                                     L" --define out=\"" + folder.Path() + L"\" --script \"" +
                                     (folder / L"run.vxs") + L"\" " + files,
                                 L"", timeoutMs, profile);
    EXPECT_TRUE(child.started);
    std::istringstream lines(child.output);
    SystemRun run;
    run.exitCode = child.exitCode;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("register", 0) != 0)
            run.transcript += line + "\n";
    return run;
}

// moreSteps must end in a newline, or its last step would run into "click 1".
std::string SystemRuns::SetSchedule(const std::string& recordText, const std::string& recordUnit,
                                    const std::string& everyText, const std::string& everyUnit,
                                    const std::string& moreSteps) {
    return "menu \"Setup|Horolan...\"\n"
           "type 1094 " +
           recordText + "\ntype 1110 " + recordUnit + "\ntype 1096 " + everyText + "\ntype 1109 " +
           everyUnit + "\n" + moreSteps + "click 1\n";
}
