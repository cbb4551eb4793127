/*
 * Runs the status panel's window: its buttons, status lines, busy bar, timer and saved placement.
 * The global object holds the schedule and is asked whether it runs; the panel keeps only what it
 * shows. SetupWindow brings the controls to a known state, after which UpdateStatus fills the
 * lines from the times it is given and ResetStatus clears them. OnScheduleStarted and
 * OnScheduleStopped bracket the timer and the request to keep the computer awake. Destroying the
 * window stops the schedule, except when the settings command has set settingsOpened beforehand.
 */
#include "windows/VexilHoroMiniwin.h"
#include "controls/BmpTxtButton.h"
#include "controls/CylonProgressBar.h"
#include "framework/FrameworkAccess.h"
#include "framework/interfaces/KyrDataDocument.h"
#include "framework/interfaces/KyrDocuments.h"
#include "owl/Bitmap.h"
#include "owl/Gauge.h"
#include "owl/Static.h"
#include "owl/WindowEvents.h"
#include "schedule/ComRef.h"
#include "schedule/ModuleResources.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/FormatStream.h"
#include "utility/MessageBox.h"
#include "utility/StringOutArg.h"
#include "windows/ChildRect.h"
#include "windows/StatusLines.h"

#include <commctrl.h>

namespace VexilHorolan {

namespace {

constexpr int StartGlyphId = 120;
constexpr int StopGlyphId = 125;
constexpr int HelpGlyphId = 202;
constexpr UINT CaptionText = 119;
constexpr UINT StartText = 143;
constexpr UINT StopText = 144;
constexpr UINT StartStopTooltip = 170;
constexpr UINT CloseQuestionCaption = 183;
constexpr UINT CloseQuestionText = 184;
constexpr UINT HelpTooltip = 238;
// Only the rectangle the button is created with; SetupWindow moves it onto the frame control of
// the dialog.
constexpr int StartStopX = 261, StartStopY = 11, StartStopW = 116, StartStopH = 31;

// The progress-bar class of the dialog template.
void RegisterProgressClass() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
}

} // namespace

DEFINE_RESPONSE_TABLE2(VexilHoroMiniwin, PersistantWnd, HoroMiniwinBase) = {
    EV_BN_CLICKED(VexilHoroMiniwin::StartStopButtonId, ToggleSchedule),
    EV_BN_CLICKED(VexilHoroMiniwin::SettingsButtonId, CmSettings),
    EV_BN_CLICKED(VexilHoroMiniwin::HelpButtonId, CmHelp),
    EV_BN_CLICKED(IDCANCEL, CmCancel),
    EV_WM_TIMER,
    EV_WM_DESTROY,
    EV_WM_PAINT,
    END_RESPONSE_TABLE,
};

KYR_BEGIN_EVENT_MAP_CHAINED(VexilHoroMiniwin, PersistantWnd)
KYR_OBSERVER(KYR_KEY(0x80050001), KYRAdaptTwoWords, OnPathChanged)
KYR_END_EVENT_MAP()

VexilHoroMiniwin::VexilHoroMiniwin(OWL::TWindow* parent, VexilHoroGlobal* globalObject, int resourceId,
                                   ULONG first, ULONG second)
    : HoroMiniwinBase(parent, globalObject, resourceId), PersistantWnd(first, second),
      startGlyph_(std::make_unique<OWL::TBitmap>(*GetModule(), StartGlyphId)),
      stopGlyph_(std::make_unique<OWL::TBitmap>(*GetModule(), StopGlyphId)),
      nowLine_(new OWL::TStatic(this, NowLineId)), nextLine_(new OWL::TStatic(this, NextLineId)),
      startStopButton_(new ZELControls::TBmpTxtButton(
          this, StartStopButtonId, StartStopX, StartStopY, StartStopW, StartStopH,
          ZELControls::TBmpTxtButton::ButtonTheme, true, ZEL::String(), false)),
      buttonFrame_(new OWL::TStatic(this, ButtonFrameId)),
      busyBar_(new ZELControls::ZELCylonProgressBar(this, OWL::TColor::SysWindow())),
      helpButton_(new ZELControls::TBmpTxtButton(this, HelpButtonId, ZEL::String())) {
    // The class has to be registered before the dialog is created, because a dialog template
    // naming an unknown control class fails to open.
    RegisterProgressClass();
    SetProgress(0);
}

VexilHoroMiniwin::~VexilHoroMiniwin() {
    // The window is destroyed first, while the control objects still exist, and they are deleted
    // only afterwards. Calls made here reach this class's own versions of virtual methods, since
    // any derived part is already gone.
    SetOwnerDestroying();
    Destroy(IDCANCEL);
    OnScheduleStopped();
    delete helpButton_;
    delete busyBar_;
    delete buttonFrame_;
    delete startStopButton_;
    delete nextLine_;
    delete nowLine_;
}

void VexilHoroMiniwin::SetupWindow() {
    HoroMiniwinBase::SetupWindow();
    PlaceWithoutNotify();
    if (IUnknown* target = Target()) {
        // The query serves only as a test: the caption is set here just for targets that are host
        // documents.
        if (ComRef<IKYRHostDocument> document = ComRef<IUnknown>::Query<IKYRHostDocument>(target))
            UpdateCaption(target, 0);
    }
    SetStatusText(ZEL::String());
    // The remembered show commands belong to an earlier window. They are forgotten before
    // ResetStatus, so that its hide commands reach the new controls instead of being skipped as
    // unchanged.
    captionsShownAs_.Forget();
    busyBarShownAs_.Forget();
    ResetStatus();

    startStopButton_->SetTooltipText(ModuleText(StartStopTooltip));
    // The frame and gauge controls of the dialog mark the places; the button and the busy bar are
    // moved over them.
    startStopButton_->MoveWindow(ChildRect(GetHandle(), ButtonFrameId), true);
    busyBar_->MoveWindow(ChildRect(GetHandle(), ProgressGaugeId));
    helpButton_->SetGlyphResource(HelpGlyphId);
    helpButton_->SetTooltipText(ModuleText(HelpTooltip));

    global->PanelPlacement().Restore(GetHandle());
}

void VexilHoroMiniwin::CleanupWindow() {
    // Saved before the base class cleans up, while the window handle can still be read.
    global->PanelPlacement().Save(GetHandle());
    HoroMiniwinBase::CleanupWindow();
}

void VexilHoroMiniwin::Paint(OWL::TDC&, bool, OWL::TRect&) {
    bool enable = true;
    // Sampling blocks the button only when no schedule runs; during a schedule the button has to
    // stay usable as Stop.
    if (!global->IsRunning() && global->IsSampling())
        enable = false;
    if (IKYRHostState* host = KYRGetHostStateService()) {
        // Starts at 0, so a call that leaves it unwritten counts as not busy.
        SHORT busy = 0;
        host->GetBusy(&busy);
        if (busy)
            enable = false;
    }
    startStopButton_->EnableWindow(enable);
}

// Asks only while a schedule runs. The host is told of the modal state around the message box, and
// both calls use the same application pointer, so they stay paired. Cancel, which Escape also
// gives, keeps the panel open; otherwise the base class decides.
bool VexilHoroMiniwin::CanClose() {
    if (global->IsRunning()) {
        IKYRApplication* application = KYRGetApplication();
        if (application)
            application->EnterModal(GetHandle());
        const int answer =
            ZEL::ShowMessageBox(GetHandle(), ModuleText(CloseQuestionText).c_str(),
                                ModuleText(CloseQuestionCaption).c_str(), MB_OKCANCEL | MB_ICONWARNING);
        if (application)
            application->LeaveModal();
        if (answer == IDCANCEL)
            return false;
    }
    return HoroMiniwinBase::CanClose();
}

void VexilHoroMiniwin::EvDestroy() {
    // The flag is used up here: a window destroyed for the settings dialog leaves the schedule and
    // the owner alone, and the next destruction counts as a real close.
    if (settingsOpened) {
        settingsOpened = false;
        return;
    }
    global->StopSchedule();
    LeaveOwner();
}

void VexilHoroMiniwin::CmSettings() {
    // Set before the dialog runs, because EvDestroy may be called during that call and reads the
    // flag there.
    settingsOpened = true;
    global->PanelPlacement().Save(GetHandle());
    // The handle is copied because this object may be gone when the dialog returns; no member may
    // be touched until IsWindow has shown that the panel still stands.
    const HWND window = GetHandle();
    global->RunSettingsDialog();
    // A panel still standing was not replaced (the dialog did not open), so its own close must stop the
    // schedule again; a replaced panel is gone with its window.
    if (::IsWindow(window))
        settingsOpened = false;
}

void VexilHoroMiniwin::CmHelp() {
    ShowHelpTopic(L"Horo_Panel");
}

void VexilHoroMiniwin::ShowHelpTopic(const wchar_t* topicName) {
    IKYRApplication* application = KYRGetApplication();
    if (!application)
        return;
    const ZEL::String topic(topicName), context(L"HorolanHelp");
    application->ShowHelp(topic.Interface(), context.Interface());
}

bool VexilHoroMiniwin::IsStopped(bool& stopped) {
    stopped = stopped_;
    return true;
}

// The state is shown again at the start and end of every recording: what already shows it is left as it is.
void VexilHoroMiniwin::ShowButtonState(bool stopped) {
    // Both glyphs belong to this panel and are swapped back and forth, so the button must not
    // delete the one it lets go.
    startStopButton_->SetGlyphBitmap(stopped ? startGlyph_.get() : stopGlyph_.get(), OWL::TGlyphButton::gtUp,
                                     OWL::NoAutoDelete);
    const ZEL::String caption = ModuleText(stopped ? StartText : StopText);
    if (startStopButton_->GetWindowText() != caption.c_str())
        startStopButton_->SetCaption(caption.c_str());
    if (HWND window = GetHandle()) {
        HWND settings = GetDlgItem(SettingsButtonId);
        // Settings is enabled exactly while the schedule is stopped, and the call is made only
        // when the present state differs.
        if (settings && (::IsWindowEnabled(settings) != FALSE) != stopped)
            ::EnableWindow(settings, stopped);
        // Bringing the panel to the top also activates it; the active window above all others is there.
        if (::GetForegroundWindow() != window || ::GetWindow(window, GW_HWNDPREV))
            BringWindowToTop();
    }
    stopped_ = stopped;
}

bool VexilHoroMiniwin::ShowStopped() {
    ShowButtonState(true);
    return true;
}

bool VexilHoroMiniwin::ShowRunning() {
    ShowButtonState(false);
    return true;
}

void VexilHoroMiniwin::ShowCaptions(int command) {
    // The status is shown every second; the captions change only when it starts or ends.
    if (!captionsShownAs_.Changes(command))
        return;
    for (int id : {StatusCaptionId, SecondCaptionId}) {
        if (HWND caption = GetDlgItem(id))
            ::ShowWindow(caption, command);
    }
}

void VexilHoroMiniwin::ShowBusyBar(int command) {
    // The handle is tested first, so Changes is not asked while the bar has no window to receive
    // the command.
    if (busyBar_->GetHandle() && busyBarShownAs_.Changes(command))
        busyBar_->ShowWindow(command);
}

// Brings the button in line with the global object and empties everything that UpdateStatus fills,
// so it can be called whether or not a schedule runs.
bool VexilHoroMiniwin::ResetStatus() {
    if (global->IsRunning())
        ShowRunning();
    else
        ShowStopped();
    SetProgress(0);
    ShowBusyBar(SW_HIDE);
    busyBar_->Animate(false);
    nowLine_->Clear();
    nextLine_->Clear();
    ShowCaptions(SW_HIDE);
    return true;
}

bool VexilHoroMiniwin::UpdateStatus(double countdown, double elapsed, double length, bool, bool) {
    ShowCaptions(SW_SHOW);
    // Made through a virtual method, so a derived panel can supply its own lines while the display
    // below stays the same.
    const StatusLines lines = MakeLines(countdown, elapsed, length);
    switch (lines.busy) {
    case StatusLines::Busy::Hidden:
        ShowBusyBar(SW_HIDE);
        busyBar_->Animate(false);
        break;
    case StatusLines::Busy::Shown:
        // Unlike the other two cases, this one leaves the animation as it was.
        ShowBusyBar(SW_SHOW);
        break;
    case StatusLines::Busy::Animated:
        ShowBusyBar(SW_SHOW);
        busyBar_->Animate(true);
        break;
    }
    nowLine_->SetText(lines.now.c_str());
    nextLine_->SetText(lines.next.c_str());
    return lines.valid;
}

StatusLines VexilHoroMiniwin::MakeLines(double countdown, double elapsed, double length) {
    return MakeStatusLines(countdown, elapsed, length);
}

bool VexilHoroMiniwin::OnScheduleStarted() {
    timer_ = SetTimer(TimerId, 1000);
    // ES_CONTINUOUS keeps the request in force until the same thread replaces it. Only system
    // sleep is held off; the display may still turn off.
    SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
    return true;
}

bool VexilHoroMiniwin::OnScheduleStopped() {
    // The timer is killed only while the window exists, since Windows removes a window's timers
    // with it. Clearing timer_ makes a repeated call harmless, as from the destructor.
    if (timer_ && GetHandle())
        KillTimer(timer_);
    timer_ = 0;
    IKYRApplication* application = KYRGetApplication();
    VARIANT_BOOL release = 0;
    if (application)
        application->GetOption(0, 2, &release);
    // ES_CONTINUOUS alone withdraws the earlier request. This happens only if the host's option
    // says so; with no application, release stays 0 and the computer is kept awake.
    if (release)
        SetThreadExecutionState(ES_CONTINUOUS);
    return true;
}

bool VexilHoroMiniwin::UpdateCaption(IUnknown* subject, int) {
    ComRef<IKYRDocumentName> document = ComRef<IUnknown>::Query<IKYRDocumentName>(subject);
    // A subject without a document name leaves the caption unchanged and still reports success.
    if (!document)
        return true;
    ZEL::String title;
    document->GetName(ZEL::BstrOut(title));
    ZEL::OFormatStringStream caption(ModuleText(CaptionText).c_str());
    caption << title;
    SetCaption(caption.str().c_str());
    return true;
}

LONG VexilHoroMiniwin::OnPathChanged(LONG_PTR subject, LONG_PTR second) {
    UpdateCaption(reinterpret_cast<IUnknown*>(subject), static_cast<int>(second));
    return 0;
}

} // namespace VexilHorolan
