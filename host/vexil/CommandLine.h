// Vexil.exe's command line.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct CommandLine {
    std::wstring script;              // --script FILE
    std::vector<int> answers;         // --answer yes|no|cancel|ok|retry, repeatable
    bool trace = false;               // --trace
    bool declineRegistration = false; // --decline-registration
    bool declineNotice = false;       // --decline-notice
    std::vector<std::wstring> files;  // files to open
    std::wstring error;               // non-empty when the command line is wrong

    // --clock real|virtual
    bool virtualClock = false;
    // --profile NAME: the key of the settings store
    std::wstring profile = L"Default";
    // --pace DURATION: the real time each script step waits before it runs, so that a person can follow
    double paceSeconds = 0;
    // --define NAME=VALUE, repeatable: ${NAME} in the script's lines
    std::vector<std::pair<std::wstring, std::wstring>> defines;

    static CommandLine Parse(int argc, wchar_t** argv);
};
