// Clone All in the real settings dialog over the host's documents: blank copies and a schedule file in
// an empty folder, the refusals before anything is saved, and the switch to the copies, one document at a
// time.
#include "schedule/ScheduleFileFormat.h"
#include "schedule/VexilHoroGlobal.h"
#include "tests/windows/ScheduleCommandHost.h"

#include <fstream>

namespace {

using namespace VexilHorolan;

constexpr int CloneAllId = 1167;
const std::string SwitchQuestion =
    "Horolan: The schedule and the selected data files have\nbeen cloned "
    "successfully.\n\nDo you wish to close the original data files,\nand switch "
    "to these cloned copies now?  ";

// Each test runs the dialog over documents in the host's folder and clones into a second,
// temporary folder. Answers to boxes and to the folder dialog are queued beforehand, because both
// open while the click is still being handled.
class CloneAll : public ScheduleCommandHost {
protected:
    std::wstring Target(const wchar_t* name) const { return target / name; }
    std::string ScheduleText() const { return Read(Target(L"cloned.zelhoro")); }

    // Two documents with recorded data, selected, and the folder chosen for the clone.
    void TwoDocuments() {
        first = SavedDocument(L"day one.zelvxl", true);
        second = SavedDocument(L"second.zelvxl", true);
        Select({0, 1});
        // Kept so that a test can show later that the source file did not change on disk.
        firstBytes = Read(first->Path());
        // Serves one folder dialog only; a test that browses twice must queue another answer.
        fileAnswerer.Queue(target.Path());
    }

    TempFolder target;
    DataDocument* first = nullptr;
    DataDocument* second = nullptr;
    std::string firstBytes;
};

TEST_F(CloneAll, BlankCopiesAndTheScheduleFileGoIntoTheFolder) {
    TwoDocuments();
    // The folder need not be entirely empty: only files of the program's own kinds lead to a
    // refusal.
    std::ofstream(Target(L"notes.txt").c_str()) << "other files do not matter";
    answerer.Queue(IDNO);
    std::wstring slotPath, podSlotPath;
    RunDialog([&] {
        Click(CloneAllId);
        // Read right after the click, while the dialog is still open. The two documents sit in
        // different records: the first in slot 0 of the current one, the second in slot 1 of the
        // pod's.
        slotPath = global->CurrentRecord().slots[0].path.c_str();
        podSlotPath = global->Records()[HwPod].settings.slots[1].path.c_str();
    });

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], SwitchQuestion);
    EXPECT_TRUE(Exists(Target(L"day one.zelvxl")));
    EXPECT_TRUE(Exists(Target(L"second.zelvxl")));
    const std::string text = ScheduleText();
    // The space in the file name is stored as a question mark in the schedule file, while the file
    // on disk keeps its space.
    EXPECT_NE(text.find("\r\nday?one.zelvxl\r\nsecond.zelvxl\r\n"), std::string::npos) << text;
    // With No the documents stay the sources, while the slots name the copies.
    EXPECT_EQ(first->Path(), In(L"day one.zelvxl"));
    EXPECT_FALSE(first->Content().records.empty());
    EXPECT_EQ(slotPath, Target(L"day one.zelvxl"));
    EXPECT_EQ(podSlotPath, Target(L"second.zelvxl"));
    EXPECT_STREQ(global->SaveFolder().c_str(), target.Path().c_str());
}

TEST_F(CloneAll, ASecondCloneIntoTheSameFolderIsRefused) {
    TwoDocuments();
    answerer.Queue(IDNO);
    // The second folder answer, for the second click; the first was queued with the documents.
    fileAnswerer.Queue(target.Path());
    RunDialog([&] {
        Click(CloneAllId);
        // The first clone has left its files in the folder, and these cause the refusal.
        Click(CloneAllId);
    });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "Horolan: The selected folder already contains Horolan files.\n\nYou must clone your "
                        "schedule to an empty folder.");
}

TEST_F(CloneAll, YesSwitchesTheOpenDocumentsToTheirBlankCopies) {
    TwoDocuments();
    answerer.Queue(IDYES);
    RunDialog([&] { Click(CloneAllId); });

    for (DataDocument* document : {first, second}) {
        // Only the leading part is compared, so this says that the document now lies in the target
        // folder, whatever its file name.
        EXPECT_EQ(document->Path().substr(0, target.Path().size()), target.Path());
        EXPECT_TRUE(document->Content().records.empty());
    }
    EXPECT_EQ(Read(In(L"day one.zelvxl")), firstBytes) << "the source file is untouched";
    EXPECT_FALSE(ScheduleText().empty());
}

TEST_F(CloneAll, StopDuringTheSwitchLeavesEachDocumentWholeAndBoundToOneFile) {
    TwoDocuments();
    answerer.Queue(IDYES);
    // Stop takes effect between two documents: at 12 percent the first has been switched and the
    // second has not been touched. The schedule file is then missing, although both an answer of
    // No and a completed switch leave one behind.
    StopProgressAt(12);
    RunDialog([&] { Click(CloneAllId); });

    EXPECT_EQ(first->Path(), Target(L"day one.zelvxl")) << "switched before Stop";
    EXPECT_TRUE(first->Content().records.empty());
    EXPECT_EQ(second->Path(), In(L"second.zelvxl")) << "not switched: still its source, with its data";
    EXPECT_FALSE(second->Content().records.empty());
    EXPECT_FALSE(Exists(Target(L"cloned.zelhoro")));
}

TEST_F(CloneAll, RefusalsComeBeforeAnythingIsSaved) {
    // Each case changes one thing in an otherwise clonable schedule. The lambdas reach the
    // documents through this when they are called, so the table can be built while both pointers
    // are still null.
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::string box;
        // Whether the folder dialog appeared before the refusal. Only the unusable name is found
        // after browsing.
        bool browsed;
    } cases[] = {
        {"modified", [this] { first->SetModified(true); },
         "Horolan: The schedule references unsaved Vexil data\nfiles and so cannot be cloned.\n\nPlease save "
         "all "
         "selected files prior to cloning.",
         false},
        {"GLP", [this] { second->Content().setup.glp = true; },
         "Horolan: A Vexil data file has GLP status or has been signed.\nThe schedule cannot be "
         "cloned.\n\nPlease "
         "save all the data files as standard Vexil\ndata files before you clone the schedule.",
         false},
        {"never saved",
         [this] {
             // A third document without a file, selected along with the two saved ones.
             NewDocument();
             Select({0, 1, 2});
         },
         "Horolan: The schedule references unsaved Vexil data\nfiles and so cannot be cloned.\n\nPlease save "
         "all selected files prior to cloning.",
         false},
        // The name of the copy comes from the document's title, which the user may have changed.
        {"unusable name", [this] { first->Rename(L"day: one"); },
         "Horolan: The name of the Vexil data file \"day: one\" cannot be used for a file.\nThe schedule "
         "cannot be cloned.\n\nPlease save the file under a name without any of the characters\n\\ / : * ? "
         "\" < > |  before you clone the schedule.",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        fileDialogs.clear();
        // The documents are made once, in the first round. Their single folder answer stays queued
        // until the last case, the only one that browses; a further browsing case would need its
        // own answer.
        if (!first)
            TwoDocuments();
        // Undoes what the case before has changed, including the selection of a third document, so
        // that each refusal has one cause.
        first->SetModified(false);
        first->Rename(L"day one");
        second->Content().setup.glp = false;
        Select({0, 1});
        c.arrange();
        RunDialog([&] { Click(CloneAllId); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], c.box);
        EXPECT_EQ(!fileDialogs.empty(), c.browsed);
    }
    // Checked after all the cases together: none of them may have written into the target.
    EXPECT_FALSE(Exists(Target(L"day one.zelvxl")));
    EXPECT_FALSE(Exists(Target(L"cloned.zelhoro")));
}

TEST_F(CloneAll, TwoDocumentsOfTheSameNameAreRefusedBeforeAnythingIsSaved) {
    // Two files can share a name only in different folders, and their copies would meet in the one
    // target. The fixture's own two documents have different names, so this test sets up its
    // selection and folder answer itself.
    TempFolder elsewhere;
    SavedDocument(L"day.zelvxl", true);
    SavedDocument(L"day.zelvxl", true, elsewhere.Path());
    Select({0, 1});
    fileAnswerer.Queue(target.Path());
    RunDialog([&] { Click(CloneAllId); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("More than one selected Vexil data file is named \"day\""), std::string::npos)
        << boxes[0];
    EXPECT_FALSE(Exists(Target(L"day.zelvxl")));
    EXPECT_FALSE(Exists(Target(L"cloned.zelhoro")));
}

} // namespace
