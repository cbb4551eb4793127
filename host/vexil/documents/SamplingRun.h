// A document's sampling on the host clock: a run starts a new record (outside Monitor mode), samples at
// the document's interval, and after its time ends by itself; Stop ends it at once.
#pragma once

#include "host/vexil/clock/HostClock.h"

class DataDocument;

class SamplingRun {
public:
    explicit SamplingRun(DataDocument& document) : document_(document) {}
    ~SamplingRun() { Cancel(); }
    SamplingRun(const SamplingRun&) = delete;
    SamplingRun& operator=(const SamplingRun&) = delete;

    // E_FAIL while a run is on; E_INVALIDARG unless seconds is positive and finite.
    HRESULT Start(double seconds);
    // Ends the run now; S_FALSE when none is on.
    HRESULT Stop();
    // Ends the run without telling anyone, as when the document goes away.
    void Cancel();

    bool Active() const { return active_; }
    // Active and outside Monitor mode: the run adds a record.
    bool Recording() const { return active_ && recording_; }
    // The record of the run, while it records.
    LONG Record() const { return record_; }
    // Samples taken so far by the run.
    LONGLONG SamplesSoFar() const;

private:
    void End(ULONGLONG at, bool early);

    DataDocument& document_;
    bool active_ = false;
    bool recording_ = false;
    LONG record_ = -1;
    ULONGLONG start_ = 0;
    double seconds_ = 0;
    double interval_ = 0;
    HostClock::AlarmId alarm_ = 0;
};
