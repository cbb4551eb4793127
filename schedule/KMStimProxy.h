// The hardware type "Pulse Stim": the stimulator output of a document's recording hardware. Recordings
// start only while the stimulator is ready; its lower and upper voltage values are read and set here.
#pragma once

#include "schedule/HwTypeProxyBase.h"

namespace VexilHorolan {

class KMStimProxy : public HwTypeProxyBase {
public:
    KMStimProxy(VexilHoroGlobal* global, HwTypeRecords* records);

    HRESULT STDMETHODCALLTYPE DetectHardware(LONG reserved, IHostDataDocument* document) override;

    bool GetHardwareCount(IHostDataDocument* document, int& count) override;
    // which: 1 the lower value, 2 the upper one.
    bool GetVoltageLimit(IHostDataDocument* document, int which, double& volts) override;
    bool ReadyToRecord(IHostDataDocument* document, bool& ready) override;
    bool SetOutputLevel(IHostDataDocument* document, int which, double volts) override;

protected:
    const wchar_t* DisplayName() const override;
    SubpaneWindow* NewSubpane(ScheduleWindows& windows, HWND parent, IHoroGlobalSettings* settings) override;

private:
    // False, with 0.0, when another document owns the pod or the stimulator cannot be read.
    bool ReadLevel(IHostDataDocument* document, int which, double& volts);
    // S_OK without a change when the value is already set, or when another document owns the pod.
    HRESULT WriteLevel(IHostDataDocument* document, int which, double volts);

    bool stimulatorFound = false;
};

} // namespace VexilHorolan
