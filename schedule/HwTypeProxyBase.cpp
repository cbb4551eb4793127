/*
 * Carries the panel and subpane handling shared by the hardware types and gives the hardware
 * operations defaults that succeed, so a schedule without hardware can answer the same calls.
 * Window requests go to the installed ScheduleWindows, schedule requests to the global object.
 * Derived types change the outcome by overriding DisplayName, NewPanel, NewSubpane and the
 * operations. The panel sits in a counted PanelHolder that the panel also points to, while the
 * subpane belongs to the proxy outright.
 */
#include "schedule/ClassIds.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/PanelWindow.h"
#include "schedule/ScheduleWindows.h"
#include "schedule/SubpaneWindow.h"
#include "schedule/VexilHoroGlobal.h"

namespace VexilHorolan {

namespace {
constexpr int StandardPanelResource = 112;
constexpr int NoneSubpaneResource = 167;
// The result with which a panel's dialog window is destroyed.
constexpr int PanelCloseResult = 2;
} // namespace

HwTypeProxyBase::HwTypeProxyBase(VexilHoroGlobal* globalObject, HwTypeRecords* recordVector)
    : global(globalObject), records(recordVector), panelHolder(new PanelHolder) {
    // Inside a constructor this runs the base version, whatever a derived class overrides. Its
    // lasting effect is to turn panelClosed from false to true, so no panel is reported open
    // before CreatePanel succeeds.
    ClosePanel(0);
}

HwTypeProxyBase::~HwTypeProxyBase() {
    // Closing comes first, while the holder still exists; after that the proxy gives up its count,
    // and the holder is freed only if that was the last one.
    ClosePanel(0);
    delete subpane;
    if (--panelHolder->count == 0) {
        delete panelHolder->panel;
        delete panelHolder;
    }
}

void HwTypeProxyBase::DeleteSubpane() {
    delete subpane;
    subpane = nullptr;
}

PanelWindow* HwTypeProxyBase::Panel() const {
    return static_cast<PanelWindow*>(panelHolder->panel);
}

const wchar_t* HwTypeProxyBase::DisplayName() const {
    return L"None";
}

PanelWindow* HwTypeProxyBase::NewPanel(ScheduleWindows& windows, HWND parent) {
    return windows.NewStandardPanel(parent, *global, StandardPanelResource,
                                    MsgIdClass<&DocumentCLSID, 1>::Get());
}

SubpaneWindow* HwTypeProxyBase::NewSubpane(ScheduleWindows& windows, HWND parent,
                                           IHoroGlobalSettings* settings) {
    return windows.NewNoneSubpane(parent, NoneSubpaneResource, *global, settings, records);
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::IsPanelOpen(LONG, VARIANT_BOOL* open) {
    // Hiding through ShowPanel does not touch panelClosed, so a hidden panel still counts as open.
    const bool isOpen = Panel() && !panelClosed;
    if (open)
        *open = isOpen ? VARIANT_TRUE : VARIANT_FALSE;
    return isOpen ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::GetName(LONG, ZEL::IZELString** name) {
    if (!name)
        return E_POINTER;
    try {
        *name = ZEL::String(DisplayName()).GetInterface();
        return S_OK;
    } catch (...) {
        *name = nullptr;
        return E_FAIL;
    }
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::CreateSubpane(LONG, HWND parent, int left, int top, int right,
                                                         int bottom, IHoroGlobalSettings* settings) {
    ScheduleWindows* windows = InstalledScheduleWindows();
    if (!global || !settings || !windows)
        return E_FAIL;
    try {
        // The replacement is made before the old subpane is deleted, so a factory that throws or
        // returns null leaves the old one in place.
        SubpaneWindow* made = NewSubpane(*windows, parent, settings);
        if (!made)
            return E_FAIL;
        delete subpane;
        subpane = made;
        subpane->CreateSubpaneWindow();
        subpane->MoveSubpaneWindow(RECT{left, top, right, bottom}, false);
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

// A holder with a count above 1 is left to its other user together with the old panel: from a
// count of 2 it drops to 1, and the proxy starts a new holder. A sole holder is reused after its
// old panel is deleted.
void HwTypeProxyBase::HoldPanel(PanelWindow* panel) {
    if (panelHolder->count > 1) {
        --panelHolder->count;
        panelHolder = new PanelHolder;
    } else {
        delete panelHolder->panel;
    }
    panelHolder->panel = panel;
    // CreatePanel calls HoldPanel before CreatePanelWindow, so the panel already knows its holder
    // when its window is created.
    panel->holder = panelHolder;
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::CreatePanel(LONG, HWND parent) {
    ScheduleWindows* windows = InstalledScheduleWindows();
    if (!global || !windows)
        return E_FAIL;
    try {
        // Only the old window goes here; HoldPanel deals with the old object once a new panel
        // exists.
        if (PanelWindow* old = Panel())
            old->DestroyPanelWindow(PanelCloseResult);
        PanelWindow* panel = NewPanel(*windows, parent);
        if (!panel)
            return E_FAIL;
        HoldPanel(panel);
        panel->CreatePanelWindow();
        panel->ShowPanelWindow(SW_SHOW);
        // Cleared last, so an exception while creating or showing the window does not clear it.
        panelClosed = false;
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::ShowPanel(LONG, VARIANT_BOOL show) {
    // Having no panel is not an error: the call then does nothing and still answers S_OK.
    if (PanelWindow* panel = Panel())
        panel->ShowPanelWindow(show ? SW_SHOW : SW_HIDE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::ClosePanel(LONG) {
    if (PanelWindow* panel = Panel()) {
        panel->DestroyPanelWindow(PanelCloseResult);
        // With a shared holder the panel object may still be in use elsewhere, so it is left there
        // and the proxy takes a new holder; only a sole holder deletes it. The window is destroyed
        // in both cases.
        if (panelHolder->count > 1) {
            --panelHolder->count;
            panelHolder = new PanelHolder;
        } else {
            delete panel;
            panelHolder->panel = nullptr;
        }
    }
    panelClosed = true;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::StartSchedule(LONG, LONG, LONG) {
    return KYRGuarded(S_OK, [&] {
        // The window start must be set before Start, which then runs with the current time already
        // in place.
        global->SetWindowStart(ZEL::Time::Now());
        return global->Start(0);
    });
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::AdvanceTx(LONG) {
    return KYRGuarded(S_OK, [&] {
        // Whatever the global object answers is dropped; a caller of this method does not learn
        // whether the rotation reached its last transmitter.
        global->AdvanceTx();
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::StopSchedule(LONG) {
    return KYRGuarded(S_OK, [&] { return global->Stop(0); });
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::DetectHardware(LONG, IHostDataDocument*) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::RefreshPanel(LONG value) {
    return KYRGuarded(S_OK, [&] {
        global->RefreshPanelState(value);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::EndRecording(LONG value) {
    return KYRGuarded(S_OK, [&] {
        global->OnRecordingStopped(value);
        return S_OK;
    });
}

bool HwTypeProxyBase::GetHardwareCount(IHostDataDocument*, int& count) {
    // Zero counts as success here, whereas JNHoroPodProxy returns false for a count of 0, so
    // callers must look at both the result and the count.
    count = 0;
    return true;
}

bool HwTypeProxyBase::GetLeadSeconds(double& seconds) {
    seconds = 1.0;
    return true;
}

bool HwTypeProxyBase::GetTxStatus(int, int& status) {
    status = TxNone;
    return true;
}

bool HwTypeProxyBase::GetTxLatchedStatus(int, int& status) {
    status = TxNone;
    return true;
}

bool HwTypeProxyBase::GetTxStatusTime(int, ZEL::Time& time) {
    // A default-constructed time comes with true here; the pod's version returns it with false.
    time = ZEL::Time();
    return true;
}

bool HwTypeProxyBase::GetVoltageLimit(IHostDataDocument*, int, double& volts) {
    volts = 0.0;
    return true;
}

bool HwTypeProxyBase::ReadyToRecord(IHostDataDocument*, bool& ready) {
    // With no hardware there is nothing to wait for, so this and IsPodReady report ready at once.
    ready = true;
    return true;
}

bool HwTypeProxyBase::IsPodReady(bool& ready) {
    ready = true;
    return true;
}

bool HwTypeProxyBase::Attach(IHostDataDocument*) {
    return true;
}

bool HwTypeProxyBase::RemoteLow(IHostDataDocument*) {
    return true;
}

bool HwTypeProxyBase::RemoteHigh(IHostDataDocument*) {
    return true;
}

bool HwTypeProxyBase::SetOutputLevel(IHostDataDocument*, int, double) {
    return true;
}

bool HwTypeProxyBase::TxOff(IHostDataDocument*) {
    return true;
}

bool HwTypeProxyBase::TxOn(IHostDataDocument*) {
    return true;
}

bool HwTypeProxyBase::SetSwitched(bool) {
    return true;
}

bool HwTypeProxyBase::CountReadyReading(IHostDataDocument*) {
    return true;
}

bool HwTypeProxyBase::SelectTx(IHostDataDocument*, int) {
    return true;
}

bool HwTypeProxyBase::ReadTxStatus(IHostDataDocument*, int) {
    return true;
}

bool HwTypeProxyBase::ReadTxStatusAt(IHostDataDocument* document, int tx, const ZEL::Time&) {
    // Drops the time and goes through the virtual ReadTxStatus, so a type that overrides only that
    // one serves both calls. A type that stores reading times must override this one too, as the
    // pod's does.
    return ReadTxStatus(document, tx);
}

bool HwTypeProxyBase::SetTxStatusValid(int, bool, ZEL::Time) {
    return true;
}

bool HwTypeProxyBase::CommitStatuses() {
    return true;
}

} // namespace VexilHorolan
