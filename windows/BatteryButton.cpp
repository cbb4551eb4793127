/*
 * Shows a transmitter's battery level as a glyph and a balloon, and runs a timed battery test on a
 * click. OnLButtonUp either starts a test or ends the running one; in between, EvTimer reads the
 * status on its ticks and redraws the glyph until the status is known or the time limit has
 * passed. The test flag lives in the shared global object and the testing button in testingButton,
 * so a click on another button can stop the test. A finished or stopped test goes through
 * EndBatteryTest for timer and display, then ResetPod for the hardware.
 */
#include "windows/BatteryButton.h"
#include "controls/BalloonHelp.h"
#include "controls/HoverTolerance.h"
#include "owl/WindowEvents.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/ModuleResources.h"
#include "schedule/PodOwner.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/FormatStream.h"
#include "utility/MessageBox.h"

#include <commctrl.h>

#include <cmath>

namespace VexilHorolan {

namespace {

constexpr int FullGlyph = 192, TwoThirdsGlyph = 189, LowGlyph = 193, UnknownGlyph = 191, EmptyGlyph = 190;
constexpr UINT BalloonTitle = 120;
constexpr UINT StatusFormat = 118;
constexpr UINT UnknownText = 163;
constexpr UINT AboveText = 167;
constexpr UINT BetweenText = 168;
constexpr UINT BelowText = 169;
constexpr UINT LastCheckedFormat = 177;
constexpr UINT InProgressText = 187;
constexpr UINT NoPodText = 164;
constexpr UINT NoPodCaption = 171;
constexpr UINT BusyText = 188;
constexpr UINT BusyCaption = 116;
// No fade, deleted when closed, closed on deactivation, a key press, any mouse button and a mouse move.
constexpr unsigned BalloonOptions = 0x7E38;
constexpr double BalloonTolerance = 1.0;
constexpr int TransmitterCount = 12;
constexpr UINT TextOnlyFlag = 0x40;

// The button whose own test runs now: a click elsewhere that stops the test ends it there too.
BatteryButton* testingButton = nullptr;

UINT BatteryText(int status) {
    switch (status) {
    case TxBatteryGood:
        return AboveText;
    case TxBatteryLow:
        return BetweenText;
    case TxBatteryCritical:
        return BelowText;
    default:
        return UnknownText;
    }
}

void ShowBalloon(HWND button, const wchar_t* content, int tolerance) {
    auto* balloon = new WTL::CBalloonHelp;
    balloon->SetAnchorWindow(button);
    balloon->SetMouseTolerance(tolerance);
    // The balloon deletes itself when it closes, and when its window cannot be made.
    balloon->Create(button, ModuleText(BalloonTitle).c_str(), content, nullptr, BalloonOptions, nullptr, 0,
                    WTL::CBalloonHelp::DefaultLayout);
}

} // namespace

int CurrentStatusGlyph(int status) {
    switch (status) {
    case TxBatteryGood:
        return FullGlyph;
    case TxBatteryLow:
        return TwoThirdsGlyph;
    case TxBatteryCritical:
        return LowGlyph;
    default:
        return UnknownGlyph;
    }
}

int LatchedStatusGlyph(int status) {
    // An unknown latched status gets the empty glyph where an unknown current one gets the unknown
    // glyph. EvTimer alternates the two, so the button blinks while nothing has been latched.
    return status == TxUnknown ? EmptyGlyph : CurrentStatusGlyph(status);
}

DEFINE_RESPONSE_TABLE1(BatteryButton, TBmpTxtButton) = {
    EV_WM_TIMER,
    OWL_RESPONSE_ENTRY(WM_SETCURSOR, 0, 0, self_.EvSetCursor()),
    END_RESPONSE_TABLE,
};

BatteryButton::BatteryButton(OWL::TWindow* parent, VexilHoroGlobal* global, int id, int width, int height,
                             const ZEL::String& text, int x, int y)
    : TBmpTxtButton(parent, id, x, y, width, height, ButtonTheme, true, ZEL::String(), false),
      global_(global), full_(std::make_unique<OWL::TBitmap>(*GetModule(), FullGlyph)),
      twoThirds_(std::make_unique<OWL::TBitmap>(*GetModule(), TwoThirdsGlyph)),
      low_(std::make_unique<OWL::TBitmap>(*GetModule(), LowGlyph)),
      unknown_(std::make_unique<OWL::TBitmap>(*GetModule(), UnknownGlyph)),
      empty_(std::make_unique<OWL::TBitmap>(*GetModule(), EmptyGlyph)) {
    SetCaption(text.c_str());
}

BatteryButton::~BatteryButton() {
    // Cleared before the timer is looked at, so that no later click calls into a destroyed button.
    if (testingButton == this)
        testingButton = nullptr;
    if (!testTimer_)
        return;
    if (GetHandle())
        KillTimer(testTimer_);
    testTimer_ = 0;
    // A window that goes while its test runs leaves the pod as a finished test does.
    if (global_->RecordedDocument() && !global_->IsRunning())
        ResetPod(global_->RecordedDocument());
}

void BatteryButton::SetTxIndex(int index) {
    // Indexes run from 0 to 11; others are ignored, and the earlier transmitter stays.
    if (index < 0 || index >= TransmitterCount)
        return;
    tx_ = index;
    // Without a window the glyph waits for SetupWindow, which refreshes it.
    if (GetHandle())
        RefreshLevel();
}

OWL::TBitmap* BatteryButton::Bitmap(int resourceId) const {
    switch (resourceId) {
    case FullGlyph:
        return full_.get();
    case TwoThirdsGlyph:
        return twoThirds_.get();
    case LowGlyph:
        return low_.get();
    case EmptyGlyph:
        return empty_.get();
    default:
        return unknown_.get();
    }
}

void BatteryButton::ShowGlyph(int resourceId) {
    if (resourceId == shownGlyph_)
        return;
    shownGlyph_ = resourceId;
    // The bitmaps belong to the unique_ptr members, so the base class must not delete them; a
    // later ShowGlyph may hand over the same one again.
    SetGlyphBitmap(Bitmap(resourceId), gtUp, OWL::NoAutoDelete);
}

void BatteryButton::RefreshLevel() {
    ShowGlyph(CurrentStatusGlyph(global_->GetTxStatus(tx_)));
}

void BatteryButton::ShowLatchedLevel() {
    ShowGlyph(LatchedStatusGlyph(global_->GetTxLatchedStatus(tx_)));
}

void BatteryButton::MarkStatusValid() {
    global_->HwSetTxStatusValid(tx_, true, ZEL::Time::Now());
    RefreshLevel();
}

void BatteryButton::EndBatteryTest() {
    // OnLButtonUp also calls this on a button that runs no test itself; its timer is then 0, and
    // only the refresh, the commit and the owner's update have work to do.
    if (testTimer_ && GetHandle())
        KillTimer(testTimer_);
    testTimer_ = 0;
    if (testingButton == this)
        testingButton = nullptr;
    RefreshLevel();
    global_->Proxy().CommitStatuses();
    // Read again, since the glyph must follow the status as it stands after the commit.
    RefreshLevel();
    if (owner_)
        owner_->ShowRunButton();
}

void BatteryButton::ShowStatusBalloon() {
    ZEL::OFormatStringStream text(ModuleText(StatusFormat).c_str());
    // Transmitters count from 0 inside and from 1 on the screen.
    text << tx_ + 1 << ModuleText(BatteryText(global_->GetTxStatus(tx_)));
    const ZEL::Time checked = global_->GetTxStatusTime(tx_);
    // A default Time holds 0, so the last-checked line is written only for a time that was set;
    // otherwise an empty text takes its place as the format's argument.
    if (checked.LocalValue() >= 1.0) {
        ZEL::OFormatStringStream line(ModuleText(LastCheckedFormat).c_str());
        line << checked.FormatTimeOfDay();
        text << line.str();
    } else {
        text << L"";
    }
    tooltipText_ = text.str();
    ShowBalloon(GetHandle(),
                global_->BatteryTest() ? ModuleText(InProgressText).c_str() : tooltipText_.c_str(),
                static_cast<int>(BalloonTolerance));
}

void BatteryButton::SetupWindow() {
    TBmpTxtButton::SetupWindow();
    RefreshLevel();
    // The pod is reset only between schedules: a running schedule keeps its transmitter.
    if (IHostDataDocument* document = global_->RecordedDocument(); document && !global_->IsRunning()) {
        // The same steps as in ResetPod except for ReleasePodOwner, because no claim is made here.
        global_->HwPrepare(document);
        global_->HwRemoteLow(document);
        elapsed_ = 0.0;
        global_->SetBatteryTest(false);
    }
}

LRESULT BatteryButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_MOUSEMOVE: {
        // The bitmap-and-text button's own handling comes first.
        const LRESULT result = TBmpTxtButton::WindowProc(msg, wParam, lParam);
        OnMouseMove(OWL_POINT_OF(lParam));
        return result;
    }
    case WM_LBUTTONUP:
        OnLButtonUp();
        // The release handling runs last: it sends the click, whose handler may change the parent.
        return TBmpTxtButton::WindowProc(msg, wParam, lParam);
    default:
        return TBmpTxtButton::WindowProc(msg, wParam, lParam);
    }
}

LRESULT BatteryButton::EvNotify(UINT id, NMHDR& header) {
    if (header.code == TTN_GETDISPINFOW) {
        const auto& info = reinterpret_cast<const NMTTDISPINFOW&>(header);
        // With TTF_IDISHWND set, idFrom holds a window handle and not a control id, so it can be
        // compared with this button's own. Returning 0 leaves the tip's text unset.
        const bool aboutThis = (info.uFlags & TTF_IDISHWND) && header.idFrom == UINT_PTR(GetHandle());
        if (aboutThis || (info.uFlags & TextOnlyFlag))
            return 0;
    }
    return TBmpTxtButton::EvNotify(id, header);
}

LRESULT BatteryButton::EvSetCursor() {
    // WM_SETCURSOR comes again with small mouse movements; the flag holds back further balloons
    // from here until OnMouseMove sees a move beyond the tolerance.
    if (balloonShown_)
        return FALSE;
    balloonShown_ = true;
    ShowStatusBalloon();
    return DefaultProcessing();
}

void BatteryButton::OnMouseMove(const OWL::TPoint& point) {
    if (!MovedBeyond(lastPoint_, point, BalloonTolerance))
        return;
    balloonShown_ = false;
    lastPoint_ = point;
    ShowStatusBalloon();
}

void BatteryButton::OnLButtonUp() {
    // Keeps the next WM_SETCURSOR from covering the result of the click with a status balloon.
    balloonShown_ = true;
    tooltipText_ = ZEL::String();
    IHostDataDocument* document = global_->RecordedDocument();
    if (!document)
        return;
    const HWND owner = GetParentH();
    if (global_->GetHardwareCount(document) < 1) {
        ZEL::ShowMessageBox(owner, ModuleText(NoPodText).c_str(), ModuleText(NoPodCaption).c_str(),
                            MB_OK | MB_ICONERROR);
        return;
    }
    // The claim made in StartTest has to pass this check, or the click meant to stop a test would
    // end here.
    if (global_->IsRunning() || !IsPodOwnerOrFree(document)) {
        ZEL::ShowMessageBox(owner, ModuleText(BusyText).c_str(), ModuleText(BusyCaption).c_str(),
                            MB_OK | MB_ICONERROR);
        return;
    }
    if (global_->BatteryTest()) {
        // Whichever button's test runs ends here for good.
        if (testingButton && testingButton != this)
            testingButton->EndBatteryTest();
        EndBatteryTest();
        ResetPod(document);
        return;
    }
    StartTest(document);
}

void BatteryButton::StartTest(IHostDataDocument* document) {
    // Claimed before the first hardware call; ResetPod releases the pod after its last one.
    ClaimPodOwner(document);
    ShowBalloon(GetHandle(), ModuleText(InProgressText).c_str(), 0);
    global_->HwRemoteHigh(document);
    global_->HwSelectTx(document, tx_);
    global_->SetBatteryTest(true);
    elapsed_ = 0.0;
    testTimer_ = SetTimer(TestTimerId, TestTickMilliseconds);
    testingButton = this;
}

void BatteryButton::ResetPod(IHostDataDocument* document) {
    global_->HwPrepare(document);
    global_->HwRemoteLow(document);
    elapsed_ = 0.0;
    global_->SetBatteryTest(false);
    ReleasePodOwner(document);
}

void BatteryButton::EvTimer(UINT) {
    IHostDataDocument* document = global_->RecordedDocument();
    // A tick that was on its way when the test ended does nothing.
    if (!document || !testTimer_)
        return;
    global_->HwReadTxStatus(document, tx_);
    // Counts in steps of 0.5, which a double holds exactly, so the remainder below is either 0.5
    // or 0.
    elapsed_ += 0.5;
    ShowLatchedLevel();
    // At 0.5 and 1.5 the current glyph replaces the latched one; at 1.0 and 2.0 the latched one
    // stays. This makes the blink.
    if (std::fmod(elapsed_, 1.0) > 0.1)
        RefreshLevel();
    // The test goes on only while the status is unknown and the limit is not exceeded; a tick at
    // exactly the limit still continues.
    if (global_->TxStatusIsUnknown(tx_) && elapsed_ <= TestLimitSeconds)
        return;
    MarkStatusValid();
    // Stops the timer before the pod is reset, so that no later tick reads a status from a pod
    // already put back.
    EndBatteryTest();
    ResetPod(document);
}

} // namespace VexilHorolan
