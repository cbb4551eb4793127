// The comments a document writes into its own data file around each recording of a running schedule,
// and the autosave that follows a recording that ran its full length.
#include "framework/MessageData.h"
#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/KyrFamilies.h"
#include "schedule/ComRef.h"
#include "schedule/Document.h"
#include "schedule/ModuleResources.h"
#include "schedule/PersistStreamSettings.h"
#include "schedule/TheGlobal.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/FormatStream.h"
#include "utility/StringOutArg.h"

#include <climits>

namespace VexilHorolan {

namespace {

constexpr UINT CommentFormat = 158;
constexpr UINT StartedText = 159;
constexpr UINT StoppedText = 160;
constexpr UINT ProductLabel = 116;
// The host's comment type of the module's comments, and their style.
constexpr ULONG CommentStyle = 0xF7F40000;
constexpr LONG EveryChannel = -1;
// Passed to FindComments as its filter; HasComment then compares each comment's own channel with
// EveryChannel.
constexpr LONG AnyChannel = -2;

// Asks the host to autosave the document.
class AutosaveRequest : public KYRMessageData {
public:
    AutosaveRequest() : KYRMessageData(0x800C004F) {}
};

ComRef<IHostDataSource> DataSourceOf(IHostDataDocument* document) {
    ComRef<IHostDataSource> source;
    if (ComRef<IHostDataDocument> data = ComRef<IUnknown>::Query<IHostDataDocument>(document))
        data->GetDataSource(source.Out());
    return source;
}

ZEL::String MomentText(const ZEL::Time& time) {
    ZEL::String text = time.FormatDate();
    text.Append(L' ');
    text.Append(time.FormatTimeOfDay());
    return text;
}

ZEL::String CommentText(const ZEL::String& label, UINT what, const ZEL::Time& time) {
    ZEL::OFormatStringStream text(ModuleText(CommentFormat));
    text << label << ModuleText(what) << MomentText(time);
    return text.str();
}

// Whether the comment is already at the position, on every channel.
bool HasComment(IHostDataSource* source, const HostDataPosition& at, const ZEL::String& text) {
    ComRef<IHostCommentAccess> comments = ComRef<IUnknown>::Query<IHostCommentAccess>(source);
    // Without comment access nothing can be compared, so the answer is no and AddComment goes on
    // to add.
    if (!comments)
        return false;
    ComRef<IUnknown> place;
    comments->QueryPosition(at, place.Out());
    ComRef<IHostCommentEnum> found;
    // The range runs from the sample to the one after it, so a position at sample 500 searches 500
    // to 501.
    comments->FindComments(0, AnyChannel, at.sampleOffset, at.recordIndex, at.sampleOffset + 1,
                           MsgIdClass<&KYRDocumentQueryGUID, 0>::Get(), found.Out());
    if (!found)
        return false;
    for (;;) {
        ComRef<IHostComment> comment;
        ULONG fetched = 0;
        if (found->Next(1, 0, comment.Out(), &fetched) != S_OK || !comment)
            return false;
        LONG channel = 0, value = 0;
        ZEL::String commentText;
        comment->GetInfo(&channel, &value, ZEL::StringOut(commentText));
        if (channel == EveryChannel && commentText == text)
            return true;
    }
}

} // namespace

// Keeps the start time in every mode, but takes the comment position only outside Monitor mode.
// The record count read here becomes the record index: with 3 records counted, the comments go to
// index 3; without a data source it is 0.
void Document::OnRecordingStarted(LONG) {
    recordingStart = ZEL::Time::Now();
    if (!settingsStream || settingsStream->monitorMode)
        return;
    LONG records = 0;
    if (ComRef<IHostDataSource> source = DataSourceOf(HostDocument()))
        source->GetRecordCount(&records);
    commentPosition = {0, records};
}

// Writes both comments and then settles the autosave, with armed false until the end. Without a
// running schedule or a settings stream only the flags and the stored start time change.
void Document::OnRecordingStopped(LONG) {
    timing.armed = false;
    timing.recordingNow = false;
    if (running && settingsStream) {
        if (addComments && !settingsStream->monitorMode) {
            const ZEL::String label = CommentLabel();
            // A start that was not seen is counted back from now: a stop at 10:05:00 after 300
            // elapsed seconds gives 10:00:00.
            ZEL::Time start = ZEL::Time::Now();
            if (recordingStart)
                start = *recordingStart;
            else
                start -= timing.elapsedSeconds;
            // The start comment goes first because adding the stop comment moves commentPosition
            // to the record's end, which may carry another record index.
            AddComment(HostDocument(), CommentText(label, StartedText, start), VARIANT_TRUE);
            AddComment(HostDocument(), CommentText(label, StoppedText, ZEL::Time::Now()), VARIANT_FALSE);
        }
        // Cut short means ended before the length the recording was started with, as the global object
        // judges it: a recording cut to the window or the forced end time that ran that length is full.
        if (EndedShort(timing.plannedSeconds, timing.elapsedSeconds))
            timing.elapsedSeconds = 0.0;
        else
            RunAutosave();
    }
    // Cleared so that a later stop without a seen start counts back instead of taking this
    // recording's time.
    recordingStart.reset();
    timing.armed = true;
}

// Needs a settings stream. For the pod, currentTx is a place in txList and the entry found there
// is counted from 0: entry 2 gives "Tx 3".
ZEL::String Document::CommentLabel() const {
    if (settingsStream->hwKind != HwPod)
        return ModuleText(ProductLabel);
    ZEL::OFormatStringStream text(L"Tx %1");
    text << txList.GetAt(settingsStream->currentTx) + 1;
    return text.str();
}

// A null or foreign document is answered with S_OK and gets no comment.
HRESULT STDMETHODCALLTYPE Document::AddComment(IHostDataDocument* document, ZEL::String text,
                                               VARIANT_BOOL atRecordStart) {
    return KYRGuarded(E_FAIL, [&]() -> HRESULT {
        if (!document || document != HostDocument())
            return S_OK;
        // Before a recording start has been seen there is no record to comment on.
        if (commentPosition.recordIndex == Unset)
            return E_FAIL;
        ComRef<IHostDataSource> source = DataSourceOf(document);
        HostDataPosition at{0, commentPosition.recordIndex};
        if (!atRecordStart) {
            HostDataPosition end{Unset, commentPosition.recordIndex};
            if (ComRef<IHostRecordPosition> records =
                    ComRef<IUnknown>::Query<IHostRecordPosition>(source.Get()))
                records->GetRecordEnd(0, commentPosition.recordIndex, &end);
            // The end stays Unset when the source offers no record positions or reports no end,
            // and then the stop comment is not placed.
            if (end.sampleOffset == Unset || end.recordIndex == Unset)
                return E_FAIL;
            commentPosition = {end.sampleOffset, end.recordIndex};
            at = end;
        }
        // Duplicates are looked for only while no data is being received; during reception the
        // comment is added without a search.
        if (!receivingData && HasComment(source.Get(), at, text))
            return S_OK;
        const HRESULT added = document->AddComment(0, EveryChannel, at, text.Interface(),
                                                   MsgIdClass<&KYRDocumentQueryGUID, 0>::Get(), CommentStyle);
        return SUCCEEDED(added) ? S_OK : E_FAIL;
    });
}

void Document::RunAutosave() {
    if (settingsStream->autosave) {
        LONGLONG samples = 0;
        LONG channels = 0;
        if (ComRef<IHostDataSource> source = DataSourceOf(HostDocument())) {
            source->GetSampleCount(0, &samples);
            source->GetChannelCount(&channels);
        }
        LONGLONG bytes = 0;
        // Two bytes per sample and channel, with the limit divided first so that the product
        // cannot overflow: 10,485,760 samples on 4 channels make 83,886,080 bytes, or 80 in the
        // units of 1,048,576 compared below.
        if (samples > 0 && channels > 0)
            bytes = samples > LLONG_MAX / 2 / channels ? LLONG_MAX : samples * channels * 2;
        const LONGLONG required = std::min<LONGLONG>(bytes / 1048576, INT_MAX);
        const LONG free = FreeSpaceForAutosave();
        if (free < required)
            ReportLowDiskSpace(free);
        CheckAutosaveEligibility();
    }
    // Tested afresh, so that autosave switched off during the checks above sends no request.
    if (settingsStream->autosave) {
        KYRSendToTarget(*this, AutosaveRequest(), 0);
        TheGlobal().SetAutosaveReady(true);
    }
}

} // namespace VexilHorolan
