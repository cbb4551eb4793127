// The pod's subpane inside the real settings dialog, run modally by the global schedule object over the
// host's documents and simulated pods, and driven from inside the dialog's loop.
#include "owl/ComboBox.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/PodOwner.h"
#include "tests/controls/ModalSteps.h"
#include "tests/windows/PodHost.h"
#include "windows/JNHoroPodSubpane.h"

namespace {

using namespace VexilHorolan;
using Subpane = JNHoroPodSubpane;

class PodSettings : public PodHost {
protected:
    // Two documents with a pod each, the pod's record recording 60 s every 10 min in both.
    void Prepare() {
        for (int i = 0; i < 2; ++i)
            pods.push_back(AttachPod(NewDocument()));
        UsePod();
        Plan(60, 600, {0, 1});
        global->SetRecordedDocument(documents[0]->Data());
    }
    // The dialog's pod subpane; null while there is none.
    Subpane* Pane() const { return dynamic_cast<Subpane*>(global->Proxy().Subpane()); }
    // A command from one of the subpane's controls.
    void Command(int id, int code = BN_CLICKED) const {
        HWND pane = Pane()->GetHandle();
        SendMessageW(pane, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(pane, id)));
    }
    // The dialog's own button.
    static void Press(int id) {
        HWND dialog = GetActiveWindow();
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }

    std::vector<SimulatedPod*> pods;
};

TEST_F(PodSettings, OkStoresEachRowsTransmitter) {
    Prepare();
    bool shown = false;
    RunSteps({[&] {
                  shown = Pane() != nullptr;
                  if (!shown)
                      return;
                  Pane()->Combo(1).SetSelIndex(6);
                  Command(Subpane::ComboId(1), CBN_SELCHANGE);
              },
              [] { Press(IDOK); }});
    global->RunSettingsDialog();
    ASSERT_TRUE(shown) << "the pod's subpane was in the dialog";
    EXPECT_EQ(global->HwKind(), HwPod);
    EXPECT_EQ(global->CurrentRecord().slots[1].tx, 6);
    EXPECT_TRUE(global->CurrentRecord().slots[1].used);
}

TEST_F(PodSettings, CancelDuringABatteryTestGivesThePodBack) {
    Prepare();
    pods[0]->At(0).neverReady = true;
    bool testing = false;
    RunSteps({[&] {
                  if (!Pane())
                      return;
                  Command(Subpane::RunTestId);
                  testing = global->BatteryTest() && pods[0]->IsRemoteHigh();
              },
              [] { Press(IDCANCEL); }});
    global->RunSettingsDialog();
    ASSERT_TRUE(testing) << "the test ran in the dialog";
    EXPECT_FALSE(global->BatteryTest());
    EXPECT_FALSE(pods[0]->IsRemoteHigh());
    EXPECT_TRUE(IsPodOwnerFree());
}

} // namespace
