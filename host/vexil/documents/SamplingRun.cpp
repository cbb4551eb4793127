/*
 * Carries one timed sampling run on the host clock. Start notes the run's values, sets an alarm
 * for its end and tells the sinks and observers; the alarm or Stop leads to End, which completes
 * the record and reports the end. Cancel drops the run without telling anyone. Sinks and observers
 * may call back in the middle of this, so active_ is set before they are called and tested again
 * afterwards.
 */
#include "host/vexil/documents/SamplingRun.h"
#include "host/vexil/Transcript.h"
#include "host/vexil/clock/ClockText.h"
#include "host/vexil/com/OutArgs.h"
#include "host/vexil/devices/RecordingUnit.h"
#include "host/vexil/documents/DataDocument.h"
#include "utility/ScopeExit.h"

#include <algorithm>
#include <cmath>

namespace {

// The small addition makes up for rounding: 0.3 / 0.1 comes out just under 3 in floating point,
// and floor alone would give 2 samples.
LONGLONG SamplesIn(double seconds, double interval) {
    return static_cast<LONGLONG>(std::floor(seconds / interval + 1e-9));
}

// Keeps the document alive while the run calls out to listeners and sinks, which may close it.
auto HoldDocument(DataDocument& document) {
    document.HoldIdentity();
    return ZEL::ScopeExit([&document] { document.DropIdentity(); });
}

} // namespace

HRESULT SamplingRun::Start(double seconds) {
    if (active_)
        return E_FAIL;
    // NaN would pass the comparison with 0, so it is caught by isfinite.
    if (!std::isfinite(seconds) || seconds <= 0)
        return E_INVALIDARG;
    auto hold = HoldDocument(document_);
    DocumentContent& content = document_.Content();
    HostClock& clock = document_.Context().clock;
    active_ = true;
    recording_ = !content.setup.monitorMode;
    interval_ = content.setup.interval;
    seconds_ = seconds;
    start_ = clock.Now();
    // The index the new record will get once it is added below; -1 when only monitoring.
    record_ = recording_ ? static_cast<LONG>(content.records.size()) : -1;
    // Adding 0.5 rounds to the nearest clock unit instead of cutting off.
    ULONGLONG due = start_ + static_cast<ULONGLONG>(seconds * HostClock::UnitsPerSecond + 0.5);
    // The alarm has gone off, so its number is cleared first and Cancel does not cancel it again.
    // End gets the planned time, not the current one, so a late alarm does not lengthen the run.
    alarm_ = clock.At(due, [this, due] {
        alarm_ = 0;
        End(due, false);
    });

    document_.Print("sampling: " + Utf8(document_.Title()) + " start " + ClockText(start_));
    const DocumentSetup& setup = content.setup;
    document_.ForEachSink([&](IOnlineDataSink* sink) {
        sink->OnSamplingStarted(record_);
        sink->OnSamplingSetup(record_, static_cast<LONG>(setup.channels.size()), interval_, seconds_,
                              setup.triggerMode, setup.triggerValue, RecordingUnit::Inputs, 0, 0, 0, 0,
                              VariantBool(recording_));
    });
    if (recording_) {
        document_.Context().events.RecordingStarted(document_, record_);
        // A sink or observer may have ended the run during these calls; then no record is added.
        // Otherwise the record starts out empty and End fills in its duration and samples.
        if (active_)
            content.records.push_back({start_, 0, interval_, 0});
    }
    document_.Changed();
    return S_OK;
}

HRESULT SamplingRun::Stop() {
    if (!active_)
        return S_FALSE;
    End(document_.Context().clock.Now(), true);
    return S_OK;
}

void SamplingRun::Cancel() {
    if (alarm_)
        document_.Context().clock.Cancel(alarm_);
    alarm_ = 0;
    active_ = false;
}

LONGLONG SamplingRun::SamplesSoFar() const {
    if (!active_)
        return 0;
    // The elapsed time is capped at the planned length, so the count does not run past the end
    // while the alarm is still due.
    double elapsed = double(document_.Context().clock.Now() - start_) / HostClock::UnitsPerSecond;
    return SamplesIn(std::min(elapsed, seconds_), interval_);
}

void SamplingRun::End(ULONGLONG at, bool early) {
    if (!active_)
        return;
    auto hold = HoldDocument(document_);
    // The run is made inactive before anyone hears of its end, so a sink that calls Stop gets
    // S_FALSE and the end is not reported twice.
    Cancel();
    // A run of 10 seconds stopped after 4, with an interval of 0.5, is recorded with a duration of
    // 4 and 8 samples.
    double seconds = std::min(seconds_, double(at - start_) / HostClock::UnitsPerSecond);
    std::vector<DataRecord>& records = document_.Content().records;
    // The record is not there yet when the run ends while Start is still telling its listeners.
    if (recording_ && size_t(record_) < records.size()) {
        records[size_t(record_)].duration = seconds;
        records[size_t(record_)].samples = SamplesIn(seconds, interval_);
    }
    document_.ForEachSink([&](IOnlineDataSink* sink) {
        LONG pending = 0;
        if (early)
            sink->OnSamplingStopped(record_);
        else
            sink->OnSamplingEnded(record_, &pending);
    });
    document_.Print("sampling: " + Utf8(document_.Title()) + " stop " + ClockText(at));
    if (recording_)
        document_.Context().events.RecordingStopped(document_, record_);
    document_.Changed();
}
