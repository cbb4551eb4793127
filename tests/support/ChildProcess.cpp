#include "tests/support/ChildProcess.h"

#include "tests/support/KeptTranscript.h"

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace {

// A settings profile no other child of any test program uses.
std::wstring ChildProfile() {
    static std::atomic<unsigned> counter;
    return L"test-child-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++);
}

// This process's environment with VEXIL_PROFILE set to profile, as a block for CreateProcessW.
std::wstring EnvironmentWithProfile(const std::wstring& profile) {
    const std::wstring name = L"VEXIL_PROFILE=";
    std::wstring block;
    wchar_t* strings = GetEnvironmentStringsW();
    for (const wchar_t* entry = strings; *entry; entry += wcslen(entry) + 1)
        if (_wcsnicmp(entry, name.c_str(), name.size()) != 0)
            block.append(entry).push_back(L'\0');
    FreeEnvironmentStringsW(strings);
    block.append(name + profile).push_back(L'\0');
    block.push_back(L'\0');
    return block;
}

} // namespace

ChildResult RunChild(const std::wstring& commandLine, const std::wstring& folder, unsigned long timeoutMs,
                     const std::wstring& desktop) {
    ChildResult result;
    HDESK ownDesktop = nullptr;
    if (!desktop.empty()) {
        ownDesktop = CreateDesktopW(desktop.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
        if (!ownDesktop)
            return result;
    }
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return result;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    std::wstring desktopName = desktop;
    if (ownDesktop)
        startup.lpDesktop = desktopName.data();
    PROCESS_INFORMATION process{};
    std::wstring mutableLine = commandLine;
    const std::wstring profile = ChildProfile();
    std::wstring environment = EnvironmentWithProfile(profile);
    BOOL created = CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                                  environment.data(), folder.empty() ? nullptr : folder.c_str(), &startup, &process);
    CloseHandle(writeEnd);
    if (!created) {
        CloseHandle(readEnd);
        if (ownDesktop)
            CloseDesktop(ownDesktop);
        return result;
    }
    result.started = true;

    // The output ends when the child has ended and the pipe holds nothing more. A process the child started
    // (Wine's desktop process, when the child was the first to need the desktop's window) may keep the
    // pipe's writing end open for as long as it lives, so the end of the pipe cannot be waited for.
    std::atomic<bool> ended{false};
    std::thread reader([&] {
        char buffer[4096];
        for (;;) {
            const bool finished = ended.load();
            DWORD available = 0;
            if (!PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr))
                return; // every writer has closed its end
            if (available == 0) {
                if (finished)
                    return;
                Sleep(2);
                continue;
            }
            DWORD read = 0;
            if (!ReadFile(readEnd, buffer, available < sizeof buffer ? available : sizeof buffer, &read, nullptr))
                return;
            result.output.append(buffer, read);
        }
    });
    if (WaitForSingleObject(process.hProcess, timeoutMs) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 0xDEAD);
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &result.exitCode);
    ended = true;
    reader.join();
    CloseHandle(readEnd);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\Vexil\\" + profile).c_str());
    if (ownDesktop)
        CloseDesktop(ownDesktop);
    // Windows line ends become plain ones, so tests compare lines.
    std::string plain;
    for (char c : result.output)
        if (c != '\r')
            plain += c;
    result.output = plain;
    KeepTranscript(commandLine, result.exitCode, result.output);
    return result;
}

std::wstring BinPath(const wchar_t* name) {
    wchar_t path[MAX_PATH * 4];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    std::wstring full(path, length);
    return full.substr(0, full.find_last_of(L"\\/") + 1) + name;
}

TempFolder::TempFolder() {
    static std::atomic<unsigned> counter;
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    path_ = std::wstring(base) + L"horolan-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(counter++);
    // Process ids come round again, and a folder that an earlier program could not remove may still hold
    // its files.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
