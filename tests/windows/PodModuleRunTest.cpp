// The real module in the stand-in host on its virtual clock: the pod's subpane in the settings dialog
// opened from the Setup menu, driven by control id, and its battery test over a simulated pod.
#include "tests/support/ChildProcess.h"
#include "tests/support/TranscriptLines.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class PodModuleRuns : public testing::Test {
protected:
    // The transcript of a script run; the host must end well.
    std::string Run(const std::string& script) {
        const std::wstring path = folder / L"run.vxs";
        std::ofstream(path.c_str()) << script << "quit\n";
        ChildResult child = RunChild(L"\"" + BinPath(L"Vexil.exe") + L"\" --clock virtual --profile " +
                                     profile + L" --script \"" + path + L"\"");
        RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\Vexil\\" + profile).c_str());
        EXPECT_TRUE(child.started);
        EXPECT_EQ(child.exitCode, 0u) << child.output;
        return child.output;
    }
    static std::vector<std::string> Lines(const std::string& output, const std::string& prefix) {
        return TranscriptLines(output, prefix);
    }

    TempFolder folder;
    const std::wstring profile = L"pod-run-" + std::to_wstring(GetCurrentProcessId());
};

TEST_F(PodModuleRuns, TheSettingsDialogTestsTheBatteriesOfTheSelectedRows) {
    const std::string output = Run("clock \"2025-01-06 08:00:00\"\n"
                                   "new\nnew\nnew\n"
                                   "attach Data1 pod tx6=low\nattach Data2 pod\nattach Data3 pod\n"
                                   "menu \"Setup|Horolan...\"\n"
                                   "type 1111 \"JN Horolan Pod\"\n"
                                   "click 1117\nclick 1119\n"
                                   "type 1118 \"Tx 6\"\ntype 1120 \"Tx 12\"\n"
                                   "read 1120\n"
                                   "click 1168\n"
                                   "run 20s\n");
    EXPECT_EQ(Lines(output, "control: 1120"), std::vector<std::string>{"control: 1120 Tx 12"});
    // The rows' transmitters in row order, through the pod of the document recorded first.
    EXPECT_EQ(Lines(output, "pod: "),
              (std::vector<std::string>{"pod: Data1 remote high", "pod: Data1 select Tx 1",
                                        "pod: Data1 select Tx 6", "pod: Data1 select Tx 12",
                                        "pod: Data1 select none", "pod: Data1 remote low"}));
    EXPECT_EQ(Lines(output, "error:"), std::vector<std::string>{});
}

} // namespace
