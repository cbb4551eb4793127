// Scripted runs of Vexil.exe with the real module on the virtual clock, each with a settings store, a
// folder and a desktop of its own.
#pragma once

#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <string>

struct SystemRun {
    unsigned long exitCode = 0;
    // Without the module's registration lines.
    std::string transcript;

    bool Has(const std::string& text) const { return transcript.find(text) != std::string::npos; }
    // How often the text occurs.
    int Count(const std::string& text) const;
};

class SystemRuns : public ::testing::Test {
protected:
    SystemRuns();
    ~SystemRuns() override;

    // "${out}" in the script is the test's folder; files are opened before the first step. The run may
    // take timeoutMs of real time.
    SystemRun Run(const std::string& script, const std::wstring& files = L"", unsigned long timeoutMs = 600000);
    // The settings dialog set to record for recordText recordUnit every everyText everyUnit, run from the
    // Setup menu and accepted; more steps in the dialog go in between.
    static std::string SetSchedule(const std::string& recordText, const std::string& recordUnit,
                                   const std::string& everyText, const std::string& everyUnit,
                                   const std::string& moreSteps = "");

    TempFolder folder;
    std::wstring profile;
};
