// Whether the scheduled data files can record for the chosen recording time, and whether they may be
// saved automatically.
#include "desktop/DialogParentWindow.h"
#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/KyrDocuments.h"
#include "framework/interfaces/KyrFamilies.h"
#include "framework/MessageIds.h"
#include "schedule/ComRef.h"
#include "schedule/GlpStatus.h"
#include "schedule/ModuleBox.h"
#include "schedule/ModuleResources.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/MessageBox.h"
#include "utility/StringOutArg.h"

#include <cmath>

namespace VexilHorolan {

namespace {

constexpr UINT RefusalCaption = 152;
constexpr UINT NoSamplesText = 153;
constexpr UINT NotAMultipleText = 225;
constexpr UINT MonitorCaption = 165;
constexpr UINT MonitorText = 166;
constexpr UINT RefusalStyle = MB_OK | MB_ICONERROR;
constexpr double ShortestInterval = 0.001;

// A sample interval that is not a positive finite number counts as the shortest.
double UsableInterval(double seconds) {
    // The result is above zero, so DocumentCanRecord can divide by it: 0, -1 and infinity each
    // give 0.001 s.
    return std::isfinite(seconds) && seconds > 0 ? seconds : ShortestInterval;
}

// The host's own check of the document's set-up; false after its message, when it has one.
bool HostAllowsSampling(IHostDataSource* source) {
    ComRef<IHostSamplingCheck> check = ComRef<IUnknown>::Query<IHostSamplingCheck>(source);
    ZEL::String message;
    VARIANT_BOOL ok = 0;
    // Without the check interface the result is E_FAIL and the message stays empty, so the
    // document is refused silently.
    const HRESULT result = check ? check->CanSample(ZEL::BstrOut(message), &ok) : E_FAIL;
    // A message refuses the document even when the call succeeded and ok is set.
    if (SUCCEEDED(result) && ok && message.IsEmpty())
        return true;
    if (!message.IsEmpty())
        ZEL::ShowMessageBox(GetDialogParentWindow(), message.c_str(), ModuleText(RefusalCaption).c_str(),
                            RefusalStyle, 0);
    return false;
}

// Refuses at the first enabled channel whose sample interval is longer than the recording, because
// that channel would get no sample: 0.5 s of recording fails with a channel sampled every 2 s. A
// missing sampling interface or channel list refuses without a message.
bool ChannelsCanRecord(IHostDataDocument* document, IHostDataSource* source, double recordSeconds) {
    ComRef<IHostChannelSampling> sampling = ComRef<IUnknown>::Query<IHostChannelSampling>(source);
    if (!sampling)
        return false;
    LONG channels = 0;
    source->GetChannelCount(&channels);
    for (LONG channel = 0; channel < channels; ++channel) {
        // Fetched inside the loop, so a source that reports no channels passes without a channel
        // list.
        ComRef<IHostChannelList> list;
        if (FAILED(document->GetChannelList(list.Out())) || !list)
            return false;
        VARIANT_BOOL enabled = 0;
        list->IsChannelEnabled(0, channel, &enabled);
        if (!enabled)
            continue;
        // If the call leaves this at 0.0, the channel counts as sampled every 0.001 s.
        double interval = 0.0;
        sampling->GetChannelSampleInterval(0x40000000, 0x7FFFFFFE, channel, &interval);
        if (recordSeconds > 0 && recordSeconds < UsableInterval(interval)) {
            ShowModuleBox(RefusalCaption, NoSamplesText, RefusalStyle);
            return false;
        }
    }
    return true;
}

// Runs the host's own check first, then the document's interval, then the intervals of the
// channels. The first step that fails ends the check, so one document brings up at most one
// refusal message.
bool DocumentCanRecord(IHostDataDocument* document, double recordSeconds) {
    ComRef<IHostDataSource> source;
    if (FAILED(document->GetDataSource(source.Out())) || !source)
        return false;
    if (!HostAllowsSampling(source.Get()))
        return false;
    double interval = 0.0;
    source->GetSampleInterval(-2, &interval);
    interval = UsableInterval(interval);
    // A recording time of zero or less skips this test and the next one, and the one for the
    // channels.
    if (recordSeconds > 0 && recordSeconds < interval) {
        ShowModuleBox(RefusalCaption, NoSamplesText, RefusalStyle);
        return false;
    }
    // A whole number of samples, within rounding: 3.6 s over 1.2 s is three samples.
    const double samples = recordSeconds / interval;
    // Intervals up to 1 s are exempt: 10 s over 0.3 s passes, while 10 s over 4 s is 2.5 samples
    // and is refused. The 1e-9 absorbs the rounding of the division.
    if (recordSeconds > 0 && interval > 1.0 && std::fabs(samples - std::round(samples)) > 1e-9) {
        ShowModuleBox(RefusalCaption, NotAMultipleText, RefusalStyle);
        return false;
    }
    return ChannelsCanRecord(document, source.Get(), recordSeconds);
}

} // namespace

// Takes the slots in order and stops at the first document that cannot record; slots without an
// open document are passed over. Monitor mode refuses as well, but only after the documents, so a
// document's own message comes first.
bool VexilHoroGlobal::ValidateSchedule(double recordSeconds) {
    for (const DocSlot& slot : docSlots) {
        if (slot.used && slot.document && !DocumentCanRecord(slot.document, recordSeconds))
            return false;
    }
    if (monitorMode) {
        ShowModuleBox(MonitorCaption, MonitorText, RefusalStyle);
        return false;
    }
    return true;
}

// More than a query: a document with a GLP status or signature also switches the global autosave
// off, while one with an empty path only gives false. Slots without a view, and views that return
// no status object, do not count against saving.
bool VexilHoroGlobal::CanAutosaveDocuments() {
    for (const DocSlot& slot : docSlots) {
        if (!slot.used || !slot.view || !slot.document)
            continue;
        ComRef<IUnknown> status;
        slot.view->GetExtension(MsgIdClass<&KYRDocumentStatusGUID, 0>::Get(), 0, status.Out());
        if (!status)
            continue;
        // A document without the file interface skips the path test but still goes through the
        // status test below.
        if (ComRef<IKYRDocumentFile> file = ComRef<IUnknown>::Query<IKYRDocumentFile>(slot.document)) {
            ZEL::String path;
            file->GetPathName(ZEL::BstrOut(path));
            if (path.IsEmpty())
                return false;
        }
        if (HasGlpStatusOrSignature(slot.document)) {
            autosave = false;
            return false;
        }
    }
    return true;
}

} // namespace VexilHorolan
