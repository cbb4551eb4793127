// The module's file-dialog seam with the real common dialogs and folder browser, answered as the
// stand-in host answers them.
#include "host/boxes/FileDialogAnswerer.h"
#include "tests/support/ChildProcess.h"
#include "utility/FileDialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

class FileDialogTest : public testing::Test {
protected:
    // The folder browser's new dialog style needs OLE initialised on the calling thread, so this
    // is done once before the first test and balanced after the last.
    static void SetUpTestSuite() { OleInitialize(nullptr); }
    static void TearDownTestSuite() { OleUninitialize(); }

    // The record points into the fixture, at name and at the folder's path, so it must not outlive
    // the test. The dialog writes its result to name.
    OPENFILENAMEW Record() {
        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        // The filter list must end in two nulls: one is written here, the literal's own terminator
        // is the second.
        dialog.lpstrFilter = L"Vexil Horolan File (*.zelhoro)\0*.zelhoro\0";
        dialog.lpstrFile = name;
        dialog.nMaxFile = MAX_PATH;
        dialog.lpstrInitialDir = folder.Path().c_str();
        dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY;
        dialog.lpstrDefExt = L"zelhoro";
        return dialog;
    }

    TempFolder folder;
    wchar_t name[MAX_PATH] = {};
    // Declared before answerer, whose callback appends to it, so that it is built first and
    // destroyed last.
    std::vector<FileDialogAnswerer::Dialog> shown;
    FileDialogAnswerer answerer{
        [this](const FileDialogAnswerer::Dialog& dialog) { shown.push_back(dialog); }};
};

TEST_F(FileDialogTest, TheSaveDialogGivesTheChosenPath) {
    const std::wstring path = folder / L"plan one.zelhoro";
    answerer.Queue(path);
    OPENFILENAMEW dialog = Record();
    // On failure the extended error is printed; 0 there means the dialog was cancelled, other
    // values that it failed.
    ASSERT_TRUE(ZEL::ShowSaveFileDialog(dialog)) << std::hex << CommDlgExtendedError();
    EXPECT_EQ(std::wstring(name), path);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].answer, path);
}

TEST_F(FileDialogTest, TheOpenDialogGivesAnExistingFile) {
    const std::wstring path = folder / L"saved.zelhoro";
    // The temporary stream closes the file at the end of this statement, before the dialog opens.
    std::ofstream(path.c_str()) << "7";
    answerer.Queue(path);
    OPENFILENAMEW dialog = Record();
    ASSERT_TRUE(ZEL::ShowOpenFileDialog(dialog));
    EXPECT_EQ(std::wstring(name), path);
}

TEST_F(FileDialogTest, AnUnansweredDialogIsCancelled) {
    OPENFILENAMEW dialog = Record();
    EXPECT_FALSE(ZEL::ShowSaveFileDialog(dialog));
    // An empty answer cancels just as an empty queue does, and both dialogs are still reported to
    // shown.
    answerer.Queue(L"");
    EXPECT_FALSE(ZEL::ShowOpenFileDialog(dialog));
    EXPECT_EQ(shown.size(), 2u);
    ZEL::String chosen(L"untouched");
    BROWSEINFOW browser{};
    browser.ulFlags = BIF_NEWDIALOGSTYLE;
    EXPECT_FALSE(ZEL::BrowseForFolder(browser, chosen));
    EXPECT_STREQ(chosen.c_str(), L"untouched");
}

TEST_F(FileDialogTest, TheFolderBrowserGivesTheChosenFolder) {
    answerer.Queue(folder.Path());
    wchar_t display[MAX_PATH] = {};
    BROWSEINFOW browser{};
    // The browser writes the display name without being told a size, so the buffer must hold
    // MAX_PATH characters.
    browser.pszDisplayName = display;
    browser.lpszTitle = L"Select New Folder";
    browser.ulFlags = BIF_NEWDIALOGSTYLE;
    ZEL::String chosen;
    ASSERT_TRUE(ZEL::BrowseForFolder(browser, chosen));
    EXPECT_EQ(_wcsicmp(chosen.c_str(), folder.Path().c_str()), 0) << chosen.NarrowText();
}

} // namespace
