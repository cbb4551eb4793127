// Runs a program of the build as a child process and collects what it prints.
#pragma once

#include <string>

struct ChildResult {
    unsigned long exitCode = 0;
    std::string output; // standard output and standard error, as printed
    bool started = false;
};

// Runs commandLine (program path first) in folder (empty: the current folder), waiting at most timeoutMs.
// A Vexil.exe started without --profile keeps its settings in a profile of its own (VEXIL_PROFILE), which is
// removed from the registry when the child has ended; the user's "Default" profile is never touched.
// With a desktop name, the program runs on a desktop of that name of its own, so that its windows' focus
// and activation are not another program's.
ChildResult RunChild(const std::wstring& commandLine, const std::wstring& folder = L"",
                     unsigned long timeoutMs = 60000, const std::wstring& desktop = L"");

// The full path of name beside the running test program (the build's bin folder).
std::wstring BinPath(const wchar_t* name);

// A new empty folder under the temporary folder, removed with everything in it at destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::wstring& Path() const { return path_; }
    std::wstring operator/(const wchar_t* name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};
