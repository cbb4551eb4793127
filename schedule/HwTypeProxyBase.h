// The hardware-type proxy of schedules without hardware, and the base of the pod's and the stimulator's.
#pragma once

#include "schedule/HwTypeSettings.h"
#include "schedule/IHoroHwType.h"
#include "utility/SimpleUnknown.h"
#include "utility/String.h"
#include "utility/Time.h"

namespace VexilHorolan {

class PanelWindow;
class ScheduleWindows;
class SubpaneWindow;
class VexilHoroGlobal;
struct PanelHolder;

// Transmitter status codes.
enum TxStatus : int { TxNone = 0, TxUnknown = 1, TxBatteryGood = 2, TxBatteryLow = 3, TxBatteryCritical = 4 };

class HwTypeProxyBase : public SimpleUnknownImp1<IHoroHwType, 1> {
public:
    HwTypeProxyBase(VexilHoroGlobal* global, HwTypeRecords* records);
    ~HwTypeProxyBase() override;

    HRESULT STDMETHODCALLTYPE IsPanelOpen(LONG reserved, VARIANT_BOOL* open) override;
    HRESULT STDMETHODCALLTYPE GetName(LONG reserved, ZEL::IZELString** name) override;
    HRESULT STDMETHODCALLTYPE CreateSubpane(LONG reserved, HWND parent, int left, int top, int right,
                                            int bottom, IHoroGlobalSettings* settings) override;
    HRESULT STDMETHODCALLTYPE CreatePanel(LONG reserved, HWND parent) override;
    HRESULT STDMETHODCALLTYPE ShowPanel(LONG reserved, VARIANT_BOOL show) override;
    HRESULT STDMETHODCALLTYPE ClosePanel(LONG reserved) override;
    HRESULT STDMETHODCALLTYPE StartSchedule(LONG, LONG, LONG) override;
    HRESULT STDMETHODCALLTYPE AdvanceTx(LONG reserved) override;
    HRESULT STDMETHODCALLTYPE StopSchedule(LONG reserved) override;
    HRESULT STDMETHODCALLTYPE DetectHardware(LONG reserved, IHostDataDocument* document) override;
    HRESULT STDMETHODCALLTYPE RefreshPanel(LONG value) override;
    HRESULT STDMETHODCALLTYPE EndRecording(LONG value) override;

    // The hardware operations; true means success. tx is a 0-based transmitter, which is 1 for the lower
    // and 2 for the upper baseline-voltage value.
    virtual bool GetHardwareCount(IHostDataDocument* document, int& count);
    virtual bool GetLeadSeconds(double& seconds);
    virtual bool GetTxStatus(int tx, int& status);
    virtual bool GetTxLatchedStatus(int tx, int& status);
    virtual bool GetTxStatusTime(int tx, ZEL::Time& time);
    virtual bool GetVoltageLimit(IHostDataDocument* document, int which, double& volts);
    virtual bool ReadyToRecord(IHostDataDocument* document, bool& ready);
    virtual bool IsPodReady(bool& ready);
    virtual bool Attach(IHostDataDocument* document);
    virtual bool RemoteLow(IHostDataDocument* document);
    virtual bool RemoteHigh(IHostDataDocument* document);
    virtual bool SetOutputLevel(IHostDataDocument* document, int which, double volts);
    virtual bool TxOff(IHostDataDocument* document);
    virtual bool TxOn(IHostDataDocument* document);
    virtual bool SetSwitched(bool switched);
    virtual bool CountReadyReading(IHostDataDocument* document);
    virtual bool SelectTx(IHostDataDocument* document, int tx);
    virtual bool ReadTxStatus(IHostDataDocument* document, int tx);
    // The same, with the reading timed by now instead of by the clock: a runner's tick times what it reads
    // by its one clock reading.
    virtual bool ReadTxStatusAt(IHostDataDocument* document, int tx, const ZEL::Time& now);
    virtual bool SetTxStatusValid(int tx, bool valid, ZEL::Time time);
    virtual bool CommitStatuses();

    // The open status panel; null when there is none.
    PanelWindow* Panel() const;
    // The settings subpane made last; null when there is none.
    SubpaneWindow* Subpane() const { return subpane; }
    // Deletes the subpane, if any.
    void DeleteSubpane();

protected:
    // The type's display name, its panel and its subpane, as the windows make them.
    virtual const wchar_t* DisplayName() const;
    virtual PanelWindow* NewPanel(ScheduleWindows& windows, HWND parent);
    virtual SubpaneWindow* NewSubpane(ScheduleWindows& windows, HWND parent, IHoroGlobalSettings* settings);

    VexilHoroGlobal* global;
    HwTypeRecords* records;

private:
    // Takes the panel into the holder, which is the proxy's own from then on.
    void HoldPanel(PanelWindow* panel);

    PanelHolder* panelHolder;
    SubpaneWindow* subpane = nullptr;
    bool panelClosed = false;
};

} // namespace VexilHorolan
