// Vexil.exe's command line.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct CommandLine {
    std::wstring script;             // --script FILE
    bool virtualClock = false;       // --clock real|virtual
    std::wstring profile = L"Default"; // --profile NAME: the settings store's key
    std::vector<std::pair<std::wstring, std::wstring>> defines; // --define NAME=VALUE, for the script
    std::vector<int> answers;        // --answer yes|no|cancel|ok|retry, repeatable
    bool trace = false;              // --trace
    bool declineRegistration = false; // --decline-registration
    bool declineNotice = false;      // --decline-notice
    std::vector<std::wstring> files; // files to open
    std::wstring error;              // non-empty when the command line is wrong

    static CommandLine Parse(int argc, wchar_t** argv);
};
