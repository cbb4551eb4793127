// The subpanes inside the real settings dialog, run modally by the global object over the host's
// documents: what a row change tells the dialog, and what OK keeps.
#include "schedule/HwTypeProxyBase.h"
#include "schedule/SubpaneWindow.h"
#include "tests/windows/SettingsDialogHost.h"
#include "windows/KMStimHwTypeSubpane.h"
#include "windows/NoneHwTypeSubpane.h"

namespace {

using namespace VexilHorolan;
using Dlg = SettingsDialog;
using Rows = NoneHwTypeSubpane;
using Stim = KMStimHwTypeSubpane;

class SubpaneInDialog : public SettingsDialogHost {
protected:
    SubpaneInDialog() : SettingsDialogHost(true) {}

    // Inside a step: the subpane the dialog shows, and its controls.
    HWND Subpane() const {
        SubpaneWindow* subpane = global->Proxy().Subpane();
        return subpane ? subpane->SubpaneHandle() : nullptr;
    }
    HWND SubpaneItem(int id) const { return GetDlgItem(Subpane(), id); }
    void ClickSubpane(int id) const { SendMessageW(SubpaneItem(id), BM_CLICK, 0, 0); }
    bool SubpaneChecked(int id) const {
        return SendMessageW(SubpaneItem(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
};

TEST_F(SubpaneInDialog, TheRowsChooseTheDocumentsAndCloneAllFollowsThem) {
    DataDocument* first = NewDocument();
    DataDocument* second = NewDocument();
    Schedule(1, 300, 3600);
    bool shown = false, firstChecked = false, cloneWithOne = false, cloneWithNone = true, cloneAgain = false;
    RunDialog({[&] {
                   shown = IsWindowVisible(Subpane()) && IsChild(Dialog(), Subpane());
                   firstChecked = SubpaneChecked(Rows::CheckBoxId(0));
                   cloneWithOne = Enabled(Dlg::CloneAllId);
                   ClickSubpane(Rows::CheckBoxId(0));
                   cloneWithNone = Enabled(Dlg::CloneAllId);
                   ClickSubpane(Rows::CheckBoxId(1));
                   cloneAgain = Enabled(Dlg::CloneAllId);
               },
               [&] { Click(IDOK); }});
    EXPECT_TRUE(shown);
    EXPECT_TRUE(firstChecked);
    EXPECT_TRUE(cloneWithOne);
    EXPECT_FALSE(cloneWithNone);
    EXPECT_TRUE(cloneAgain);
    EXPECT_EQ(warningsLeftOpen, 0);
    const ScheduleSettings& record = global->CurrentRecord();
    EXPECT_FALSE(record.slots[0].used);
    EXPECT_TRUE(record.slots[1].used);
    EXPECT_EQ(record.slots[1].document, second->Data());
    EXPECT_EQ(global->DocSlots()[0].view, first->View());
    EXPECT_TRUE(global->DocSlots()[1].used) << "the schedule takes the record's slots";
}

TEST_F(SubpaneInDialog, OkWithNoDocumentSelectedKeepsTheDialogOpen) {
    NewDocument();
    Schedule(1, 300, 3600);
    bool stillOpen = false, marked = false;
    RunDialog({[&] { ClickSubpane(Rows::CheckBoxId(0)); }, [&] { Click(IDOK); },
               [&] {
                   stillOpen = Dialog() != nullptr;
                   marked = IsWindowVisible(SubpaneItem(Rows::NoDocumentMarkerId)) != 0;
               }});
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(marked);
    EXPECT_GE(warningsLeftOpen, 1);
}

TEST_F(SubpaneInDialog, TheStimulatorsBaselineIsKeptByOk) {
    NewDocument();
    global->SetHwKind(HwStim);
    global->SetHwTypeKMStim(global->Records());
    Schedule(1, 300, 3600);
    bool edit = true;
    RunDialog({[&] {
                   edit = IsWindowEnabled(SubpaneItem(Stim::BaselineEditId)) != 0;
                   ClickSubpane(Stim::BaselineCheckId);
                   SetWindowTextW(SubpaneItem(Stim::BaselineEditId), L"1.25");
               },
               [&] { Click(IDOK); }});
    EXPECT_FALSE(edit) << "no baseline at first";
    EXPECT_EQ(warningsLeftOpen, 0);
    EXPECT_EQ(global->HwKind(), HwStim);
    EXPECT_TRUE(global->CurrentRecord().baselineEnabled);
    EXPECT_DOUBLE_EQ(global->CurrentRecord().baselineVolts, 1.25);
}

} // namespace
