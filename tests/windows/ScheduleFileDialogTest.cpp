// The schedule files' open and save dialogs, as real dialogs answered as the stand-in host answers them:
// the save dialog asks about replacing the file under its final name.
#include "host/boxes/FileDialogAnswerer.h"
#include "host/boxes/MessageBoxAnswerer.h"
#include "host/boxes/Utf8.h"
#include "tests/support/ChildProcess.h"
#include "windows/ScheduleFileDialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace VexilHorolan;

class ScheduleFileDialogTest : public testing::Test {
protected:
    // The shell's file dialogs need COM on the thread that shows them. It is set up once for the
    // suite and balanced by the teardown.
    static void SetUpTestSuite() { OleInitialize(nullptr); }
    static void TearDownTestSuite() { OleUninitialize(); }

    // The stream is a temporary, so the file is closed before a dialog looks at it.
    void Touch(const wchar_t* name) { std::ofstream((folder / name).c_str()) << "7"; }

    TempFolder folder;
    // Declared before the answerer that appends to it, so it is built first and destroyed last.
    std::vector<std::string> boxes;
    MessageBoxAnswerer boxAnswerer{[this](const MessageBoxAnswerer::Box& box) {
        boxes.push_back(Utf8(box.caption + L": " + box.text));
    }};
    FileDialogAnswerer fileAnswerer{[](const FileDialogAnswerer::Dialog&) {}};
};

TEST_F(ScheduleFileDialogTest, ANameWithoutTheExtensionGetsItAndANewFileIsNotAskedAbout) {
    fileAnswerer.Queue(folder / L"plan.txt");
    // The file exists under the chosen name but not under the final one. The extension is
    // appended, not swapped for .txt, so there is nothing to replace.
    Touch(L"plan.txt");
    ZEL::String chosen;
    ASSERT_TRUE(ChooseScheduleToSave(nullptr, folder.Path().c_str(), chosen));
    EXPECT_EQ(std::wstring(chosen.c_str()), folder / L"plan.txt.zelhoro");
    EXPECT_TRUE(boxes.empty()) << "plan.txt itself is not replaced";
}

TEST_F(ScheduleFileDialogTest, ReplacingIsAskedAboutTheFileThatWouldBeReplaced) {
    Touch(L"plan.txt.zelhoro");
    fileAnswerer.Queue(folder / L"plan.txt");
    // Used only after the No: the first choice becomes plan.txt.zelhoro, which exists, and the
    // second is a new name that raises no question.
    fileAnswerer.Queue(folder / L"other.zelhoro");
    boxAnswerer.Queue(IDNO);
    ZEL::String chosen;
    ASSERT_TRUE(ChooseScheduleToSave(nullptr, folder.Path().c_str(), chosen));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Horolan: " + Utf8(folder / L"plan.txt.zelhoro") +
                            " already exists.\nDo you want to replace it?");
    EXPECT_EQ(std::wstring(chosen.c_str()), folder / L"other.zelhoro") << "No shows the dialog again";

    fileAnswerer.Queue(folder / L"plan.txt");
    boxAnswerer.Queue(IDYES);
    ASSERT_TRUE(ChooseScheduleToSave(nullptr, folder.Path().c_str(), chosen));
    EXPECT_EQ(std::wstring(chosen.c_str()), folder / L"plan.txt.zelhoro");
}

TEST_F(ScheduleFileDialogTest, CancelChoosesNothing) {
    // Starts with a text so that the last check can show that neither cancelled dialog touched it.
    ZEL::String chosen(L"before");
    EXPECT_FALSE(ChooseScheduleToSave(nullptr, folder.Path().c_str(), chosen));
    EXPECT_FALSE(ChooseScheduleToLoad(nullptr, folder.Path().c_str(), chosen));
    EXPECT_STREQ(chosen.c_str(), L"before");
}

TEST_F(ScheduleFileDialogTest, TheOpenDialogGivesThePathAsChosen) {
    Touch(L"Saved Plan.ZELHORO");
    // The upper-case extension must come back unchanged, neither lowered nor followed by a second
    // one.
    fileAnswerer.Queue(folder / L"Saved Plan.ZELHORO");
    ZEL::String chosen;
    ASSERT_TRUE(ChooseScheduleToLoad(nullptr, folder.Path().c_str(), chosen));
    EXPECT_EQ(std::wstring(chosen.c_str()), folder / L"Saved Plan.ZELHORO");
}

} // namespace
