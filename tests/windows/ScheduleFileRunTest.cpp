// The real module in the stand-in host, driven by scripts: a schedule saved from the settings dialog and
// loaded back in a new run of the host, and a schedule cloned into an empty folder.
#include "host/boxes/Utf8.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>

namespace {

// Each test gets a fresh folder but keeps one folder and one profile for all its runs. Files and
// settings that one run leaves are therefore there for the next run of the same test.
class ScheduleFileRuns : public testing::Test {
protected:
    // The profile is named after the process id, so all tests in one process use the same name.
    // Deleting its key here keeps one test's settings out of the next.
    ~ScheduleFileRuns() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\Vexil\\" + profile).c_str());
    }

    // Runs the host once on the script and returns its transcript. Each call writes a new script
    // file, run1.vxs, run2.vxs and so on, and adds the "quit" that ends the host. The checks are
    // EXPECT because ASSERT can't be used in a function that returns a value.
    std::string Run(const std::string& script) {
        const std::wstring path = folder / (L"run" + std::to_wstring(++runs_) + L".vxs").c_str();
        std::ofstream(path.c_str()) << script << "quit\n";
        // ${out} in a script stands for the test's folder. The whole definition is quoted so that
        // a folder with spaces remains one argument.
        ChildResult child = RunChild(L"\"" + BinPath(L"Vexil.exe") + L"\" --profile " + profile +
                                     L" --define \"out=" + folder.Path() + L"\" --script \"" + path + L"\"");
        EXPECT_TRUE(child.started);
        EXPECT_EQ(child.exitCode, 0u) << child.output;
        return child.output;
    }
    // A file that doesn't exist reads as an empty string, which the refusal test uses to show that
    // nothing was written. Binary mode keeps the "\r\n" that the checks search for.
    std::string Read(const wchar_t* name) const {
        std::ifstream file((folder / name).c_str(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    // The added line break makes the match end where the line ends; its start is not checked.
    static bool Has(const std::string& output, const std::string& line) {
        return output.find(line + "\n") != std::string::npos;
    }

    TempFolder folder;
    const std::wstring profile = L"schedule-file-run-" + std::to_wstring(GetCurrentProcessId());

private:
    int runs_ = 0;
};

TEST_F(ScheduleFileRuns, ASavedScheduleLoadsBackInANewRunOfTheHost) {
    // The chosen name has no extension, yet the file is read below as plan.zelhoro, so the save
    // must have added it. The typed 10 minutes are expected in the file as 600 seconds.
    const std::string saved = Run("new\n"
                                  "save Data1 \"${out}\\day one.zelvxl\"\n"
                                  "menu \"Setup|Horolan...\"\n"
                                  "type 1094 10\n"
                                  "answer-file ${out}\\plan\n"
                                  "click 11\n"
                                  "run 2s\n"
                                  "click 2\n");
    EXPECT_TRUE(Has(saved, "progress: Saving Schedule closed at 100%")) << saved;
    const std::string file = Read(L"plan.zelhoro");
    // rfind from position 0 can match only at the very start, so this checks the first line of the
    // file.
    EXPECT_EQ(file.rfind("7\r\n", 0), 0u) << file;
    EXPECT_NE(file.find("\r\n600\r\n"), std::string::npos) << "the edited recording time";
    // The data file lies beside the schedule, so it is listed without its folder, and the space in
    // its name is written as "?".
    EXPECT_NE(file.find("\r\nday?one.zelvxl\r\n"), std::string::npos) << file;

    // A new process has nothing of the first run in memory. The field 1094 is read before and
    // after the load, so its value can be told apart from what the dialog opened with.
    const std::string loaded = Run("open \"${out}\\day one.zelvxl\"\n"
                                   "menu \"Setup|Horolan...\"\n"
                                   "read 1094\n"
                                   "answer-file ${out}\\plan.zelhoro\n"
                                   "click 12\n"
                                   "run 2s\n"
                                   "read 1094\n"
                                   "read 1115\n"
                                   "click 1\n");
    // The searches below start at this position, which leaves out the reading of 1094 made before
    // the load.
    const size_t load = loaded.find("file: Open => ");
    ASSERT_NE(load, std::string::npos) << loaded;
    EXPECT_NE(loaded.find("control: 1094 10", load), std::string::npos) << loaded;
    EXPECT_NE(loaded.find("control: 1115 day one", load), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("box: "), std::string::npos) << loaded;
}

TEST_F(ScheduleFileRuns, CloneAllMakesBlankCopiesAndTheirScheduleInAnEmptyFolder) {
    CreateDirectoryW((folder / L"clone").c_str(), nullptr);
    // The answers for the boxes come before the click on 1167, because that click is what brings
    // the boxes up.
    const std::string output = Run("new\n"
                                   "save Data1 \"${out}\\day one.zelvxl\"\n"
                                   "menu \"Setup|Horolan...\"\n"
                                   "answer no\n"
                                   "answer-file ${out}\\clone\n"
                                   "click 1167\n"
                                   "run 2s\n"
                                   "run 2s\n"
                                   "click 2\n");
    EXPECT_TRUE(Has(output, "document: day one copied to " +
                                std::string(folder.Path().begin(), folder.Path().end()) +
                                "\\clone\\day one.zelvxl"))
        << output;
    EXPECT_NE(output.find("box: Horolan: The schedule and the selected data files have"), std::string::npos);
    // The cloned schedule lists the copy by its bare name, as the copy lies beside it in the clone
    // folder.
    EXPECT_NE(Read(L"clone\\cloned.zelhoro").find("\r\nday?one.zelvxl\r\n"), std::string::npos);
}

// The cases run one after another in the same folder, each in a new host. A refused clone must
// leave "clone" empty, because a later case picks it again and the last check reads from it.
TEST_F(ScheduleFileRuns, CloneAllRefusesWithTheReasonAndCopiesNothing) {
    const std::wstring full = folder / L"full";
    CreateDirectoryW(full.c_str(), nullptr);
    // This file is what makes the folder count as occupied.
    std::ofstream((full + L"\\cloned.zelhoro").c_str()) << "an earlier clone";
    for (const wchar_t* place : {L"a", L"b", L"clone"})
        CreateDirectoryW((folder / place).c_str(), nullptr);
    const struct {
        const char* name;
        std::string steps;
        std::string box;
    } cases[] = {
        {"folder not empty", "save Data1 \"${out}\\day one.zelvxl\"\nanswer-file ${out}\\full\n",
         "The selected folder already contains Horolan files.\n\nYou must clone your schedule to an empty "
         "folder."},
        {"GLP", "save Data1 \"${out}\\day one.zelvxl\"\nset 1 glp on\n",
         "A Vexil data file has GLP status or has been signed.\nThe schedule cannot be cloned."},
        {"never saved", "",
         "The schedule references unsaved Vexil data\nfiles and so cannot be cloned."},
        {"unusable name",
         "save Data1 \"${out}\\day one.zelvxl\"\nset 1 title \"day: one\"\nanswer-file ${out}\\clone\n",
         "The name of the Vexil data file \"day: one\" cannot be used for a file."},
        {"same name", "save Data1 ${out}\\a\\day.zelvxl\nnew\nsave Data2 ${out}\\b\\day.zelvxl\n"
                      "answer-file ${out}\\clone\n",
         "More than one selected Vexil data file is named \"day\"."},
    };
    // The GLP and never-saved cases give no folder, so their refusals have to come without one
    // being chosen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same name needs both rows checked; the first document's row is checked from the start.
        const std::string select = std::string(c.name) == "same name" ? "click 1117\n" : "";
        const std::string output = Run("new\n" + c.steps + "menu \"Setup|Horolan...\"\n" + select +
                                       "click 1167\nrun 1s\nrun 1s\nclick 2\n");
        // The transcript writes a box's line breaks as \n.
        std::string written;
        for (char ch : c.box)
            written += ch == '\n' ? std::string("\\n") : std::string(1, ch);
        EXPECT_NE(output.find("box: Horolan: " + written), std::string::npos) << output;
        // "copied to" is what the transcript reports for a copied document, as the test above
        // shows, so its absence means that no copy was made.
        EXPECT_EQ(output.find("copied to"), std::string::npos) << output;
    }
    // The unusable-name and same-name cases both chose this folder, and neither may leave a
    // schedule in it.
    EXPECT_TRUE(Read(L"clone\\cloned.zelhoro").empty());
}

} // namespace
