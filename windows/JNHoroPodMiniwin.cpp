/*
 * Runs the status panel of a pod schedule, with up to twelve transmitter indicators.
 * ShowTransmitters turns the rotation's indexes into flags and lays the flagged indicators out
 * between two marker buttons; RefreshTxBattery and ToggleSchedule then refresh battery levels in
 * place. The indicators can be deleted before the panel object is, so code that touches them tests
 * the pointer and the window handle. With no schedule running, CmSettings ends the panel's battery
 * test and releases the pod before the dialog opens.
 */
#include "windows/JNHoroPodMiniwin.h"
#include "framework/FrameworkAccess.h"
#include "framework/interfaces/KyrDocuments.h"
#include "owl/Bitmap.h"
#include "owl/Button.h"
#include "owl/Static.h"
#include "owl/WindowEvents.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/ModuleResources.h"
#include "schedule/PodOwner.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/MessageBox.h"
#include "windows/BatteryButton.h"
#include "windows/ChildRect.h"
#include "windows/PodStatusLines.h"

namespace VexilHorolan {

namespace {

constexpr int SizeBitmapId = 191;
constexpr UINT NoPodTitle = 171;
constexpr UINT NoPodText = 199;
constexpr UINT MorePodsText = 200;
constexpr UINT MorePodsCaption = 176;

bool IsTransmitter(int tx) {
    return tx >= 0 && tx < JNHoroPodMiniwin::TransmitterCount;
}

// Does nothing for a null pointer or a child without a window, so it can be called after
// DeleteIndicators has cleared the arrays.
void Show(OWL::TWindow* window, int command) {
    if (window && window->GetHandle())
        window->ShowWindow(command);
}

// Moves the window's left top corner to a point of its parent, keeping its size, and repaints.
void MoveTo(OWL::TWindow* window, int x, int y) {
    if (!window || !window->GetHandle())
        return;
    const OWL::TRect rect = PlaceInParent(*window);
    window->MoveWindow(x, y, rect.Width(), rect.Height(), true);
}

} // namespace

DEFINE_RESPONSE_TABLE1(JNHoroPodMiniwin, VexilHoroMiniwin) = {
    EV_BN_CLICKED(VexilHoroMiniwin::StartStopButtonId, ToggleSchedule),
    EV_BN_CLICKED(VexilHoroMiniwin::SettingsButtonId, CmSettings),
    EV_BN_CLICKED(VexilHoroMiniwin::HelpButtonId, CmHelp),
    EV_WM_DESTROY,
    END_RESPONSE_TABLE,
};

JNHoroPodMiniwin::JNHoroPodMiniwin(OWL::TWindow* parent, VexilHoroGlobal* globalObject, int resourceId,
                                   ULONG first, ULONG second)
    : VexilHoroMiniwin(parent, globalObject, resourceId, first, second),
      leftMarker_(new OWL::TButton(this, LeftMarkerId)), rightMarker_(new OWL::TButton(this, RightMarkerId)),
      sizeBitmap_(std::make_unique<OWL::TBitmap>(*GetModule(), SizeBitmapId)) {
    const int width = sizeBitmap_->Width() + 7, height = sizeBitmap_->Height() + 6;
    for (int tx = 0; tx < TransmitterCount; ++tx) {
        labels_[tx] = new OWL::TStatic(this, FirstLabelId + tx);
        batteries_[tx] = new BatteryButton(this, global, BatteryIds[tx], width, height, ZEL::String(), 0, 0);
        batteries_[tx]->SetTxIndex(tx);
    }
}

JNHoroPodMiniwin::~JNHoroPodMiniwin() {
    // The window goes while this is still the pod's panel, so that its own destruction runs.
    SetOwnerDestroying();
    Destroy(IDCANCEL);
    // EvDestroy may have deleted the indicators already; the pointers are null then and a second
    // delete does nothing.
    DeleteIndicators();
    delete rightMarker_;
    delete leftMarker_;
}

void JNHoroPodMiniwin::DeleteIndicators() {
    for (int tx = 0; tx < TransmitterCount; ++tx) {
        delete batteries_[tx];
        batteries_[tx] = nullptr;
        delete labels_[tx];
        labels_[tx] = nullptr;
    }
    shown_.fill(false);
    shownCount_ = 0;
}

JNHoroPodMiniwin::Row JNHoroPodMiniwin::RowPlaces() const {
    const OWL::TRect left = ChildRect(GetHandle(), LeftMarkerId);
    const OWL::TRect right = ChildRect(GetHandle(), RightMarkerId);
    // Twelve places have eleven gaps: with the markers' left edges at 10 and 450 the step is 440 /
    // 11 = 40 pixels. The division drops any remainder.
    return Row{left.left, left.top, (right.left - left.left) / (TransmitterCount - 1)};
}

void JNHoroPodMiniwin::SetupWindow() {
    VexilHoroMiniwin::SetupWindow();
    const Row row = RowPlaces();
    for (int tx = 0; tx < TransmitterCount; ++tx) {
        MoveTo(batteries_[tx], row.left + 1 + tx * row.step, row.top);
        Show(labels_[tx], SW_HIDE);
        Show(batteries_[tx], SW_HIDE);
    }
}

// Hides the whole row first, so that a transmitter no longer in the rotation does not stay
// visible. Order and repeats in txIndexes do not matter, as they only set flags: 5, 2, 2 shows
// index 2 and then 5. A null list leaves the row blank.
bool JNHoroPodMiniwin::ShowTransmitters(int count, const int* txIndexes) {
    for (int tx = 0; tx < TransmitterCount; ++tx) {
        shown_[tx] = false;
        Show(labels_[tx], SW_HIDE);
        Show(batteries_[tx], SW_HIDE);
    }
    for (int k = 0; txIndexes && k < count; ++k) {
        if (IsTransmitter(txIndexes[k]))
            shown_[txIndexes[k]] = true;
    }
    int placed = 0;
    for (bool shown : shown_)
        placed += shown ? 1 : 0;

    // The shown transmitters are centred among the twelve places, each shown once.
    const Row row = RowPlaces();
    const int offset = (TransmitterCount - placed) / 2;
    // An odd number starts half a step further in, since the middle of twelve places lies between
    // two of them. With left 10 and step 40, three indicators have offset 4 and stand at 190, 230
    // and 270; four stand at 170 to 290. Both are centred on 230.
    const int start =
        placed % 2 ? static_cast<int>(row.left + (offset + 0.5) * row.step) : row.left + offset * row.step;
    shownCount_ = 0;
    for (int tx = 0; tx < TransmitterCount; ++tx) {
        if (!shown_[tx])
            continue;
        const int x = start + shownCount_ * row.step;
        MoveTo(batteries_[tx], x, row.top);
        if (labels_[tx] && labels_[tx]->GetHandle()) {
            const int labelTop = PlaceInParent(*labels_[tx]).top;
            // From index 9 on the number has two digits and is wider, so it is moved in less: 5
            // pixels instead of 10 at a step of 40.
            MoveTo(labels_[tx], x + (tx < 9 ? row.step / 4 : row.step / 8), labelTop);
        }
        Show(labels_[tx], SW_SHOW);
        Show(batteries_[tx], SW_SHOW);
        ++shownCount_;
    }
    return true;
}

bool JNHoroPodMiniwin::RefreshTxBattery(int tx) {
    if (IsTransmitter(tx) && batteries_[tx] && batteries_[tx]->GetHandle())
        batteries_[tx]->RefreshLevel();
    return true;
}

StatusLines JNHoroPodMiniwin::MakeLines(double countdown, double elapsed, double length) {
    const RotationNumbers numbers{global->CurrentTxNumber(), global->NextTxNumber(),
                                  global->AfterNextTxNumber()};
    return MakePodStatusLines(countdown, elapsed, length, numbers);
}

bool JNHoroPodMiniwin::HardwareCanStart(IHostDataDocument* document) {
    const int pods = global->GetHardwareCount(document);
    if (pods < 1) {
        ShowStartBalloon(NoPodTitle, NoPodText);
        return false;
    }
    if (pods > 1 && !morePodsWarned_) {
        // Set before the box opens, so that a further call in the same start does not warn again;
        // ToggleSchedule clears it for the next start.
        morePodsWarned_ = true;
        IKYRApplication* application = KYRGetApplication();
        if (application)
            application->EnterModal(GetHandle());
        ZEL::ShowMessageBox(GetHandle(), ModuleText(MorePodsText).c_str(),
                            ModuleText(MorePodsCaption).c_str(), MB_OK | MB_ICONWARNING);
        if (application)
            application->LeaveModal();
    }
    return true;
}

void JNHoroPodMiniwin::ToggleSchedule() {
    // The one button also stops: a running schedule is ended entirely in this branch, and the base
    // handler is reached only for a start.
    if (global->IsRunning()) {
        ShowStopped();
        global->Stop(0);
        global->Proxy().CommitStatuses();
        for (BatteryButton* battery : batteries_) {
            if (battery && battery->GetHandle())
                battery->RefreshLevel();
        }
        global->SetStartQuestionAsked(false);
        return;
    }
    morePodsWarned_ = false;
    VexilHoroMiniwin::ToggleSchedule();
}

void JNHoroPodMiniwin::CmSettings() {
    // The settings dialog tests batteries itself: the panel's test ends first. A running schedule keeps
    // the pod as it is.
    if (IHostDataDocument* document = global->RecordedDocument(); document && !global->IsRunning()) {
        global->HwPrepare(document);
        for (int tx = 0; tx < TransmitterCount; ++tx) {
            if (shown_[tx] && batteries_[tx])
                batteries_[tx]->EndBatteryTest();
        }
        if (global->BatteryTest()) {
            global->HwRemoteLow(document);
            global->SetBatteryTest(false);
        }
        // Released after the last hardware call here, so that the settings dialog can claim the
        // pod for its own test.
        ReleasePodOwner(document);
    }
    // Set before the dialog runs, because the window can be destroyed during that call and
    // EvDestroy reads the flag.
    settingsOpened = true;
    // Kept in a local because the panel may be gone when RunSettingsDialog returns; members may be
    // touched only once IsWindow has found the window standing.
    const HWND window = GetHandle();
    global->RunSettingsDialog();
    // A panel still standing was not replaced (the dialog did not open): its own close stops the schedule.
    if (::IsWindow(window))
        settingsOpened = false;
}

void JNHoroPodMiniwin::CmHelp() {
    ShowHelpTopic(L"Horo_JNPanel");
}

void JNHoroPodMiniwin::EvDestroy() {
    // Read before the base handler runs, so the choice rests on the flag as it stood when
    // destruction began. A replaced panel leaves its indicators to the destructor.
    const bool replaced = settingsOpened;
    VexilHoroMiniwin::EvDestroy();
    if (!replaced)
        DeleteIndicators();
}

} // namespace VexilHorolan
