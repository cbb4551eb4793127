// The hardware type "JN Horolan Pod": a pod on an input of a document's recording hardware that switches
// up to twelve transmitters on in turn and reports their batteries.
#pragma once

#include "schedule/HwTypeProxyBase.h"

#include <vector>

namespace VexilHorolan {

inline constexpr int PodTransmitterCount = 12;

class JNHoroPodProxy : public HwTypeProxyBase {
public:
    JNHoroPodProxy(VexilHoroGlobal* global, HwTypeRecords* records);

    HRESULT STDMETHODCALLTYPE DetectHardware(LONG reserved, IHostDataDocument* document) override;

    bool GetHardwareCount(IHostDataDocument* document, int& count) override;
    bool GetLeadSeconds(double& seconds) override;
    bool GetTxStatus(int tx, int& status) override;
    bool GetTxLatchedStatus(int tx, int& status) override;
    bool GetTxStatusTime(int tx, ZEL::Time& time) override;
    bool ReadyToRecord(IHostDataDocument* document, bool& ready) override;
    bool IsPodReady(bool& ready) override;
    bool Attach(IHostDataDocument* document) override;
    bool RemoteLow(IHostDataDocument* document) override;
    bool RemoteHigh(IHostDataDocument* document) override;
    bool TxOff(IHostDataDocument* document) override;
    bool TxOn(IHostDataDocument* document) override;
    bool SetSwitched(bool switched) override;
    bool CountReadyReading(IHostDataDocument* document) override;
    bool SelectTx(IHostDataDocument* document, int tx) override;
    bool ReadTxStatus(IHostDataDocument* document, int tx) override;
    bool ReadTxStatusAt(IHostDataDocument* document, int tx, const ZEL::Time& now) override;
    bool SetTxStatusValid(int tx, bool valid, ZEL::Time time) override;
    bool CommitStatuses() override;

    // The value of the selection register for a transmitter.
    static int SelectionValue(int tx);

protected:
    const wchar_t* DisplayName() const override;
    PanelWindow* NewPanel(ScheduleWindows& windows, HWND parent) override;
    SubpaneWindow* NewSubpane(ScheduleWindows& windows, HWND parent, IHoroGlobalSettings* settings) override;

private:
    // A write of register 1 that sets or clears one control bit; the other keeps the value the pod reports.
    HRESULT WriteControl(IHostDataDocument* document, unsigned bit, bool set);
    // True when a document other than this one owns the pod.
    static bool OtherOwner(IHostDataDocument* document);
    int PodInput() const { return podInputs.empty() ? -1 : podInputs.front(); }
    static bool IsTransmitter(int tx) { return tx >= 0 && tx < PodTransmitterCount; }
    // Reads register 1 for the transmitter's status, timed by now or, when it is null, by the clock.
    bool ReadStatus(IHostDataDocument* document, int tx, const ZEL::Time* now);

    std::vector<int> podInputs;
    bool switched = false;
    bool podReady = false;
    bool txOn = false;
    int status[PodTransmitterCount];
    bool statusValid[PodTransmitterCount];
    ZEL::Time statusTime[PodTransmitterCount];
    int latchedStatus[PodTransmitterCount];
    ZEL::Time latchedTime[PodTransmitterCount];
    int readyCount = 0;
};

} // namespace VexilHorolan
