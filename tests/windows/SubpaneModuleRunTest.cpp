// The no-hardware subpane of the real module in the stand-in host: the settings dialog opened from the
// Setup menu lists the open documents as rows, and a row change tells the dialog whether Clone All can
// run.
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class SubpaneModuleRun : public testing::Test {
protected:
    std::string Run(const std::string& script) {
        const std::wstring path = folder / L"run.vxs";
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
    EXPECT_TRUE(Has(transcript, "control: 1115 Data1")) << transcript;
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

} // namespace
