// The no-hardware subpane of the real module in the stand-in host: the settings dialog opened from the
// Setup menu lists the open documents as rows, a row change tells the dialog whether Clone All can run,
// and the data files of a loaded schedule are opened from their rows and by Open All.
#include "tests/schedule/ScheduleFileImage.h"
#include "tests/support/ChildProcess.h"
#include "host/boxes/Utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class SubpaneModuleRun : public testing::Test {
protected:
    std::string Run(const std::string& script) {
        const std::wstring path = folder / (L"run" + std::to_wstring(++runs_) + L".vxs").c_str();
        std::ofstream(path.c_str()) << script << "quit\n";
        ChildResult child = RunChild(L"\"" + BinPath(L"Vexil.exe") + L"\" --define \"out=" + folder.Path() +
                                     L"\" --script \"" + path + L"\"");
        EXPECT_TRUE(child.started);
        EXPECT_EQ(child.exitCode, 0u) << child.output;
        return child.output;
    }
    static bool Has(const std::string& transcript, const std::string& line) {
        return transcript.find("\n" + line + "\n") != std::string::npos ||
               transcript.find("\n" + line + "\r\n") != std::string::npos;
    }

    TempFolder folder;

private:
    int runs_ = 0;
};

TEST_F(SubpaneModuleRun, TheRowsListTheOpenDocumentsAndDecideCloneAll) {
    const std::string transcript = Run("new\n"
                                       "new\n"
                                       "save Data2 ${out}\\second.zelvxl\n"
                                       "menu \"Setup|Horolan...\"\n"
                                       "read 1115\n"
                                       "read 1117\n"
                                       "read 1167\n"
                                       "click 1115\n"
                                       "read 1167\n"
                                       "click 1117\n"
                                       "read 1167\n"
                                       "click 2\n");
    EXPECT_TRUE(Has(transcript, "control: 1115 Data1 (checked)")) << transcript;
    EXPECT_TRUE(Has(transcript, "control: 1117 second")) << transcript;
    const size_t unchecked = transcript.find("> click 1115");
    const size_t checked = transcript.find("> click 1117");
    ASSERT_NE(unchecked, std::string::npos);
    ASSERT_NE(checked, std::string::npos);
    EXPECT_TRUE(Has(transcript, "control: 1167 Clon&e All...")) << "the first document is selected";
    EXPECT_GT(transcript.find("control: 1167 Clon&e All... (disabled)", unchecked), unchecked)
        << "no row is checked";
    EXPECT_LT(transcript.find("control: 1167 Clon&e All... (disabled)", unchecked), checked);
    EXPECT_EQ(transcript.find("control: 1167 Clon&e All... (disabled)", checked), std::string::npos)
        << "a row is checked again";
}

TEST_F(SubpaneModuleRun, OpenAndOpenAllOpenTheDataFilesOfALoadedSchedule) {
    Run("new\nsave Data1 ${out}\\r0.zelvxl\nnew\nsave Data2 ${out}\\r1.zelvxl\nnew\nsave Data3 "
        "${out}\\r2.zelvxl\n");
    ScheduleFileText file;
    for (FileRecord& record : file.records) {
        for (int slot = 0; slot < 3; ++slot) {
            record.used[slot] = "1";
            record.paths[slot] = Utf8(folder / (L"r" + std::to_wstring(slot) + L".zelvxl").c_str());
        }
    }
    std::ofstream((folder / L"two.zelhoro").c_str(), std::ios::binary) << file.Text();

    const std::string transcript = Run("new\n"
                                       "menu \"Setup|Horolan...\"\n"
                                       "answer-file ${out}\\two.zelhoro\n"
                                       "click 12\n"
                                       "run 1s\n"
                                       "read 1115\n"
                                       "read 1117\n"
                                       "click 3\n"
                                       "read 1115\n"
                                       "click 0/12\n"
                                       "run 1s\n"
                                       "read 1117\n"
                                       "read 1119\n"
                                       "read 0/12\n"
                                       "click 2\n");
    const size_t opening = transcript.find("> click 3");
    ASSERT_NE(opening, std::string::npos) << transcript;
    const std::string before = transcript.substr(0, opening), after = transcript.substr(opening);
    EXPECT_TRUE(Has(before, "control: 1115 r0 (disabled) (checked)")) << transcript;
    EXPECT_TRUE(Has(before, "control: 1117 r1 (disabled) (checked)")) << transcript;
    const size_t openAll = after.find("> click 0/12");
    ASSERT_NE(openAll, std::string::npos) << transcript;
    const std::string row = after.substr(0, openAll), all = after.substr(openAll);
    EXPECT_TRUE(Has(row, "document: r0 opened " + Utf8(folder / L"r0.zelvxl"))) << transcript;
    EXPECT_TRUE(Has(row, "control: 1115 r0 (checked)")) << transcript;
    EXPECT_TRUE(Has(all, "progress: Open All open")) << transcript;
    EXPECT_TRUE(Has(all, "document: r1 opened " + Utf8(folder / L"r1.zelvxl"))) << transcript;
    EXPECT_TRUE(Has(all, "document: r2 opened " + Utf8(folder / L"r2.zelvxl"))) << transcript;
    EXPECT_EQ(all.find("document: r0 opened"), std::string::npos) << "row 0 is open already";
    EXPECT_TRUE(Has(all, "progress: Open All closed at 50%")) << "four rows of eight: " << transcript;
    EXPECT_TRUE(Has(all, "control: 1117 r1 (checked)")) << transcript;
    EXPECT_TRUE(Has(all, "control: 1119 r2 (checked)")) << transcript;
    EXPECT_TRUE(Has(all, "control: 0/12 Open &All (hidden)")) << transcript;
}

} // namespace
