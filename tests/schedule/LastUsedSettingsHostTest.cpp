// The real module in the stand-in host: the host initialises and terminates the global object, which
// keeps the last-used settings in the host's registry-backed store from one run to the next.
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>

namespace {

// A settings profile of the test's own, removed from the registry afterwards.
class HostRuns : public testing::Test {
protected:
    ~HostRuns() override { RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\Vexil\\" + profile_).c_str()); }

    // Runs the host with the script; registered: the module registers (and is initialised).
    std::string Run(const std::string& script, bool registered) {
        const std::wstring path = folder_ / (L"run" + std::to_wstring(++runs_) + L".vxs").c_str();
        std::ofstream(path.c_str()) << script << "quit\n";
        std::wstring line =
            L"\"" + BinPath(L"Vexil.exe") + L"\" --profile " + profile_ + L" --script \"" + path + L"\"";
        if (!registered)
            line += L" --decline-registration";
        ChildResult child = RunChild(line);
        EXPECT_TRUE(child.started);
        EXPECT_EQ(child.exitCode, 0u) << child.output;
        return child.output;
    }

    // The "setting:" lines of a run that prints the nine values.
    std::string StoredValues(bool registered) {
        std::string script;
        for (const char* name :
             {"recordunits", "record", "every", "everyunits", "from", "start", "end", "everyday", "fordays"})
            script += std::string("setting zel\\Horolan\\") + name + "\n";
        std::istringstream output(Run(script, registered));
        std::string lines, line;
        while (std::getline(output, line)) {
            if (line.rfind("setting: ", 0) == 0)
                lines += line + "\n";
        }
        return lines;
    }

    TempFolder folder_;
    std::wstring profile_ = L"HorolanScheduleTest" + std::to_wstring(GetCurrentProcessId());
    int runs_ = 0;
};

TEST_F(HostRuns, ValuesStoredBeforeOneRunAreCheckedKeptAndStoredAgainForTheNext) {
    // Written while the module is not registered, so that no termination overwrites them.
    Run("setting zel\\Horolan\\recordunits 600\n"
        "setting zel\\Horolan\\record 2\n"
        "setting zel\\Horolan\\every abc\n"
        "setting zel\\Horolan\\start 28800\n"
        "setting zel\\Horolan\\fordays 40\n",
        false);
    const std::string written = "setting: zel\\Horolan\\recordunits = 600\n"
                                "setting: zel\\Horolan\\record = 2\n"
                                "setting: zel\\Horolan\\every = 3600\n"
                                "setting: zel\\Horolan\\everyunits = 3\n"
                                "setting: zel\\Horolan\\from = 0\n"
                                "setting: zel\\Horolan\\start = 28800\n"
                                "setting: zel\\Horolan\\end = 61200\n"
                                "setting: zel\\Horolan\\everyday = 1\n"
                                "setting: zel\\Horolan\\fordays = 1\n";
    // The run with the module loads the values at its start and stores them at its end.
    StoredValues(true);
    EXPECT_EQ(StoredValues(false), written);
    // The next run starts from them and leaves them as they are.
    StoredValues(true);
    EXPECT_EQ(StoredValues(false), written);
}

TEST_F(HostRuns, AFirstRunStoresTheDefaults) {
    EXPECT_NE(StoredValues(true).find("recordunits not stored"), std::string::npos);
    EXPECT_EQ(StoredValues(false), "setting: zel\\Horolan\\recordunits = 300\n"
                                   "setting: zel\\Horolan\\record = 3\n"
                                   "setting: zel\\Horolan\\every = 3600\n"
                                   "setting: zel\\Horolan\\everyunits = 3\n"
                                   "setting: zel\\Horolan\\from = 0\n"
                                   "setting: zel\\Horolan\\start = 32400\n"
                                   "setting: zel\\Horolan\\end = 61200\n"
                                   "setting: zel\\Horolan\\everyday = 1\n"
                                   "setting: zel\\Horolan\\fordays = 1\n");
}

} // namespace
