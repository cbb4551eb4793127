/*
 * Runs the panel's window for its owner and steps the schedule from the window's timer. The flag
 * ownerDestroying_ tells two ways of closing apart: DestroyPanelWindow sets it around Destroy, and
 * the owner deletes the panel afterwards. Otherwise LeaveOwner detaches the panel and lets it
 * delete itself.
 */
#include "windows/HoroMiniwinBase.h"
#include "owl/Gauge.h"
#include "owl/Static.h"
#include "schedule/TickRunner.h"
#include "schedule/VexilHoroGlobal.h"

#include <algorithm>

namespace VexilHorolan {

HoroMiniwinBase::HoroMiniwinBase(OWL::TWindow* parent, VexilHoroGlobal* globalObject, int resourceId,
                                 OWL::TModule* module)
    : DialogBase(parent, resourceId, module), global(globalObject),
      summaryLine(new OWL::TStatic(this, SummaryLineId)),
      progressGauge(new OWL::TGauge(this, ProgressGaugeId)) {}

HoroMiniwinBase::~HoroMiniwinBase() {
    Detach();
    delete progressGauge;
    delete summaryLine;
}

void HoroMiniwinBase::SetupWindow() {
    // A new window starts with the template's visibility, so what was remembered of the gauge in
    // an earlier window no longer holds.
    gaugeShownAs_.Forget();
    DialogBase::SetupWindow();
}

bool HoroMiniwinBase::SetStatusText(const ZEL::String& text) {
    if (summaryLine->GetHandle())
        summaryLine->SetText(text.c_str());
    return true;
}

bool HoroMiniwinBase::SetProgress(int percent) {
    if (percent == 0) {
        if (progressGauge->GetHandle() && gaugeShownAs_.Changes(SW_HIDE))
            progressGauge->ShowWindow(SW_HIDE);
        progressGauge->SetValue(0);
        return true;
    }
    if (progressGauge->GetHandle() && gaugeShownAs_.Changes(SW_SHOW))
        progressGauge->ShowWindow(SW_SHOW);
    // A value of 130 shows as 100; a negative one shows the gauge at 0, while 0 itself hides it.
    progressGauge->SetValue(std::clamp(percent, 0, 100));
    return true;
}

bool HoroMiniwinBase::Redraw() {
    Invalidate(true);
    return true;
}

bool HoroMiniwinBase::CreatePanelWindow() {
    return Create();
}

void HoroMiniwinBase::ShowPanelWindow(int showCommand) {
    if (GetHandle())
        ShowWindow(showCommand);
}

void HoroMiniwinBase::DestroyPanelWindow(int result) {
    // The earlier value is put back rather than false, so a flag already set by SetOwnerDestroying
    // survives this call.
    const bool before = ownerDestroying_;
    ownerDestroying_ = true;
    Destroy(result);
    ownerDestroying_ = before;
}

void HoroMiniwinBase::InvalidatePanelWindow(bool erase) {
    if (GetHandle())
        Invalidate(erase);
}

void HoroMiniwinBase::EvTimer(UINT) {
    if (global->IsRunning())
        global->Runner().Tick();
}

void HoroMiniwinBase::CmCancel() {
    if (!CanClose())
        return;
    // Destroying the window may delete this panel: the global object is taken first.
    VexilHoroGlobal* const owner = global;
    Destroy(IDCANCEL);
    owner->StopSchedule();
}

void HoroMiniwinBase::LeaveOwner() {
    // In the owner's own close the owner deletes the panel; deleting on close as well would free
    // it twice.
    if (ownerDestroying_)
        return;
    Detach();
    SetFlag(OWL::wfDeleteOnClose);
}

} // namespace VexilHorolan
