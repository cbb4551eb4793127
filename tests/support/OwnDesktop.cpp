// own_desktop PROGRAM [ARGS...]: runs a test program on a Wine desktop of its own and ends with its exit
// code. Windows found by title, the foreground window and the input queue then belong to that program and
// the programs it starts, whatever other tests run beside it. Everything the program starts ends with it.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The command line after this program's own name, as it was given.
const wchar_t* ChildCommandLine() {
    const wchar_t* line = GetCommandLineW();
    bool quoted = false;
    for (; *line && (quoted || (*line != L' ' && *line != L'\t')); ++line)
        if (*line == L'"')
            quoted = !quoted;
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

int Fail(const char* what) {
    std::fprintf(stderr, "own_desktop: %s (error %lu)\n", what, GetLastError());
    return 125;
}

} // namespace

int wmain() {
    std::wstring commandLine = ChildCommandLine();
    if (commandLine.empty())
        return Fail("no program named");
    std::wstring name = L"horolan-test-" + std::to_wstring(GetCurrentProcessId());
    HDESK desktop = CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (!desktop)
        return Fail("cannot create a desktop");
    // The desktop's window comes from a process Wine starts for the desktop, which keeps every handle of
    // the process that needed the window first until the desktop closes. Asked for here, it holds only this
    // launcher's own output; asked for by a program the test started, it would hold that program's output
    // pipe open and the test would wait on it for good.
    if (!SetThreadDesktop(desktop) || !GetDesktopWindow())
        return Fail("cannot open the desktop's window");

    // Ends the program and all it started when this launcher ends, also when the test runner kills it.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job)
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = name.data();
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr,
                        &startup, &process))
        return Fail("cannot start the program");
    if (job)
        AssignProcessToJobObject(job, process.hProcess);
    ResumeThread(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (job)
        CloseHandle(job);
    CloseDesktop(desktop);
    return static_cast<int>(exitCode);
}
