// The comments a document writes around each recording of a running schedule, and the autosave check
// after a recording that ran its full length, on the stand-in host's documents.
#include "framework/interfaces/KyrMessages.h"
#include "schedule/PersistStreamSettings.h"
#include "schedule/TheGlobal.h"
#include "schedule/VexilHoroGlobal.h"
#include "tests/schedule/DocumentHost.h"
#include "tests/support/ChildProcess.h"
#include "utility/String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace VexilHorolan;

constexpr ULONG AutosaveMessage = 0x800C004F;

// Takes the messages the document sends to its target.
class MessageRecorder : public IMessageHandler {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed counts: the recorder is a member of the fixture, so releasing it must not delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE HandleMessage(IKYRMessage* message) override {
        ULONG id = 0;
        message->GetId(&id);
        // Only the id is kept, in order of arrival. The tests compare the whole list, so a message
        // too many fails as well as a missing one.
        ids.push_back(id);
        return 1;
    }
    HRESULT STDMETHODCALLTYPE AddHandler(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveHandler(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetParent(IMessageHandler*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetSender(IMessageHandler** sender) override {
        *sender = this;
        return S_OK;
    }
    std::vector<ULONG> ids;
};

class RecordingComments : public DocumentHost {
protected:
    // The recorder becomes the document's target, so the messages it sends end up in the list of
    // ids. The global autosave flag is cleared so that a value left by an earlier test cannot pass
    // for a result of this one.
    RecordingComments() {
        data = NewDocument();
        document = ExtensionOf(data);
        document->SetTarget(&recorder, false);
        TheGlobal().SetAutosaveReady(false);
    }

    // The schedule as the global object pushes it: a recording time of ten seconds, a recording started
    // for planned seconds of which the runner has counted elapsed.
    void Schedule(double elapsed, bool running = true, bool autosave = false, LONG hwKind = HwNone,
                  LONG currentTx = -1, double planned = 10.0) {
        // The recording time stays at ten seconds while the planned time can be shorter, which is
        // how a recording cut to a forced end is set up. Whether elapsed reaches planned decides
        // between a full recording and one cut short.
        ScheduleTiming timing;
        timing.recordSeconds = 10.0;
        timing.plannedSeconds = planned;
        timing.elapsedSeconds = elapsed;
        document->SetScheduleState(&timing, &txList, running ? VARIANT_TRUE : VARIANT_FALSE, VARIANT_TRUE,
                                   autosave ? VARIANT_TRUE : VARIANT_FALSE, hwKind, currentTx);
    }
    // The moment is counted back from the time of the comparison, not of the recording, so
    // recordings made since then have to be added to secondsAgo.
    std::string Started(const std::string& label, double secondsAgo) {
        return label + " recording started at " + Utf8(Moment(secondsAgo));
    }
    std::string Stopped(const std::string& label) {
        return label + " recording stopped at " + Utf8(Moment());
    }
    // Gives the data file a path. Without one the document counts as unsaved, so the autosave
    // tests save before they record.
    void SaveData() {
        std::wstring error;
        ASSERT_TRUE(data->Save(folder / L"data.zelvxl", false, error)) << Utf8(error);
    }

    TempFolder folder;
    DataDocument* data = nullptr;
    Document* document = nullptr;
    IdList txList;
    MessageRecorder recorder;
};

TEST_F(RecordingComments, ARecordingGetsStartedAndStoppedCommentsAtItsFirstAndLastSample) {
    Schedule(10.0);
    Record(data, 10.0);
    // The record has 100 samples of 0.1 s.
    EXPECT_EQ(Comments(data),
              (std::vector<std::string>{"0 0 " + Started("Horolan", 10.0), "0 99 " + Stopped("Horolan")}));
    EXPECT_TRUE(document->timing.armed);
    EXPECT_FALSE(document->timing.recordingNow);
    // The recording reached its planned ten seconds, so the count is kept; one that is cut short
    // has it set to zero.
    EXPECT_EQ(document->timing.elapsedSeconds, 10.0);
    // The next recording is the next record.
    Record(data, 10.0);
    ASSERT_EQ(Comments(data).size(), 4u);
    EXPECT_EQ(Comments(data)[2], "1 0 " + Started("Horolan", 10.0));
}

TEST_F(RecordingComments, ARecordingCutShortIsCommentedAndStartsItsCountAgain) {
    Schedule(4.0, true, true);
    SaveData();
    // Four seconds at 0.1 s a sample are 40 samples, so the stop comment belongs to sample 39.
    Record(data, 4.0);
    // The start comment names when the recording began, whatever the runner has counted.
    EXPECT_EQ(Comments(data),
              (std::vector<std::string>{"0 0 " + Started("Horolan", 4.0), "0 39 " + Stopped("Horolan")}));
    // Four of ten planned seconds have run. Although autosave is on and the file is saved, the
    // count starts again and neither the message nor the flag appears.
    EXPECT_EQ(document->timing.elapsedSeconds, 0.0);
    EXPECT_TRUE(recorder.ids.empty());
    EXPECT_FALSE(TheGlobal().AutosaveReady());
}

TEST_F(RecordingComments, TheStartCommentNamesWhenTheRecordingBegan) {
    // The runner counts a second less than the recording ran when the host ends it first.
    Schedule(9.0);
    Record(data, 10.0);
    EXPECT_EQ(Comments(data),
              (std::vector<std::string>{"0 0 " + Started("Horolan", 10.0), "0 99 " + Stopped("Horolan")}));
}

TEST_F(RecordingComments, ARecordingCutToItsForcedEndThatRanItsLengthIsAutosaved) {
    // Eight seconds elapsed are short of the recording time of ten but equal to the planned eight.
    // It is the planned time that makes a recording count as complete.
    Schedule(8.0, true, true, HwNone, -1, 8.0);
    SaveData();
    Record(data, 8.0);
    EXPECT_EQ(recorder.ids, std::vector<ULONG>{AutosaveMessage});
    EXPECT_TRUE(TheGlobal().AutosaveReady());
    EXPECT_EQ(document->timing.elapsedSeconds, 8.0);
}

TEST_F(RecordingComments, NothingIsWrittenWhileNoScheduleRunsOrInMonitorMode) {
    Schedule(10.0, false);
    // Set by hand as if a recording were under way, to show that the end of the data clears it
    // even when no schedule runs.
    document->timing.recordingNow = true;
    Record(data, 10.0);
    EXPECT_TRUE(Comments(data).empty());
    EXPECT_TRUE(document->timing.armed);
    EXPECT_FALSE(document->timing.recordingNow);

    Document* monitored = ExtensionOf(NewDocument());
    // The document just made is the last in the host's list.
    DataDocument* monitoredData = services->Documents().Documents().back();
    monitoredData->SetMonitorMode(true);
    ScheduleTiming timing;
    // The timing is that of a full recording of a running schedule, so only monitor mode can be
    // what keeps the comments away.
    timing.recordSeconds = timing.elapsedSeconds = 10.0;
    monitored->SetScheduleState(&timing, &txList, VARIANT_TRUE, VARIANT_TRUE, VARIANT_FALSE, HwNone, -1);
    Record(monitoredData, 10.0);
    EXPECT_TRUE(Comments(monitoredData).empty());
    // Monitor mode leaves no place for a later comment either. A document whose schedule merely
    // does not run does keep one, as the AddComment test below relies on.
    EXPECT_EQ(monitored->commentPosition.recordIndex, Document::Unset);
    EXPECT_EQ(monitored->commentPosition.sampleOffset, Document::Unset);
}

TEST_F(RecordingComments, ThePodLabelsTheCommentsWithTheTransmitter) {
    // The entry appended with 2 holds 5, and the label shows one more, so current transmitter 2
    // gives "Tx 6". With -1, no entry, the label is "Tx 0". The third recording passes 2 again,
    // but for another hardware kind, and gets the plain label.
    txList.Append(0, 1);
    txList.Append(1, 3);
    txList.Append(2, 5);
    Schedule(10.0, true, false, HwPod, 2);
    Record(data, 10.0);
    Schedule(10.0, true, false, HwPod, -1);
    Record(data, 10.0);
    Schedule(10.0, true, false, HwStim, 2);
    Record(data, 10.0);
    const std::vector<std::string> comments = Comments(data);
    ASSERT_EQ(comments.size(), 6u);
    // Three recordings of ten seconds have run by now, so the first began 30 seconds ago, the
    // second 20 and the third 10.
    EXPECT_EQ(comments[0], "0 0 " + Started("Tx 6", 20.0 + 10.0));
    EXPECT_EQ(comments[2], "1 0 " + Started("Tx 0", 10.0 + 10.0));
    EXPECT_EQ(comments[4], "2 0 " + Started("Horolan", 10.0));
}

TEST_F(RecordingComments, ACommentIsWrittenOnceAtItsPlaceWhileNoDataFlow) {
    const ZEL::String text = L"Horolan recording started at noon";
    // Before any recording has started there is no place for a comment.
    EXPECT_EQ(document->AddComment(data->Data(), text, VARIANT_TRUE), E_FAIL);
    EXPECT_EQ(document->AddComment(data->Data(), text, VARIANT_FALSE), E_FAIL);
    EXPECT_TRUE(Comments(data).empty());

    // With no schedule running, the recording writes no comments itself but leaves a place where
    // AddComment can put one.
    Schedule(10.0, false);
    Record(data, 10.0);
    EXPECT_EQ(document->AddComment(data->Data(), text, VARIANT_TRUE), S_OK);
    // The repeated comment is answered with S_OK, yet the count stays at 1: success does not mean
    // that something was written.
    EXPECT_EQ(document->AddComment(data->Data(), text, VARIANT_TRUE), S_OK);
    EXPECT_EQ(Comments(data).size(), 1u);
    // While data arrive, the same text at the same place is written again, so the count goes to 2.
    document->receivingData = true;
    EXPECT_EQ(document->AddComment(data->Data(), text, VARIANT_TRUE), S_OK);
    EXPECT_EQ(Comments(data).size(), 2u);
    // Another document's comments are not this one's.
    DataDocument* other = NewDocument();
    // Data of another document are accepted without an error, but neither document gets a comment.
    EXPECT_EQ(document->AddComment(other->Data(), text, VARIANT_TRUE), S_OK);
    EXPECT_EQ(Comments(data).size(), 2u);
    EXPECT_TRUE(Comments(other).empty());
}

TEST_F(RecordingComments, AFullRecordingOfASavedFileAsksTheHostToAutosaveOnce) {
    Schedule(10.0, true, true);
    SaveData();
    Record(data, 10.0);
    EXPECT_EQ(recorder.ids, std::vector<ULONG>{AutosaveMessage});
    EXPECT_TRUE(TheGlobal().AutosaveReady());
    EXPECT_TRUE(document->settingsStream->autosave);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RecordingComments, AFileWithGlpStatusOrASignatureIsNotAutosaved) {
    // The two flags are tried one at a time, so each has to prevent autosave by itself. Schedule
    // asks for autosave anew in each pass, and it must be off again after the recording.
    for (const bool glp : {true, false}) {
        SCOPED_TRACE(glp ? "GLP" : "signed");
        data->Content().setup.glp = glp;
        data->Content().setup.signedFile = !glp;
        Schedule(10.0, true, true);
        SaveData();
        Record(data, 10.0);
        EXPECT_FALSE(document->settingsStream->autosave);
        EXPECT_TRUE(recorder.ids.empty());
        EXPECT_FALSE(TheGlobal().AutosaveReady());
    }
}

// The free space of the data file's volume, in MiB.
long long FreeMegabytes(const std::wstring& path) {
    ULARGE_INTEGER free{}, total{}, all{};
    wchar_t root[MAX_PATH + 1] = {};
    // The root is asked of the system instead of cut from the path, because a volume can also be
    // mounted in a folder.
    EXPECT_TRUE(GetVolumePathNameW(path.c_str(), root, MAX_PATH));
    // The first value is the space open to the calling user, which a quota can make smaller than
    // the free space of the whole volume.
    EXPECT_TRUE(GetDiskFreeSpaceExW(root, &free, &total, &all));
    return static_cast<long long>(free.QuadPart >> 20);
}

TEST_F(RecordingComments, TooLittleFreeSpaceSwitchesAutosaveOffAndTellsTheSpaceMeasured) {
    Schedule(10.0, true, true);
    SaveData();
    Record(data, 10.0);
    // The first recording autosaves as usual. Its message is dropped here, so that the empty list
    // below speaks for the second recording alone.
    recorder.ids.clear();
    // The first record now holds far more samples than any disk takes.
    data->Content().records[0].samples = 1ll << 50;
    // The box shows a value measured between these two calls, so the space is taken on both sides
    // and the shown number is checked against the range they span.
    const long long before = FreeMegabytes(data->Path());
    Record(data, 10.0);
    const long long after = FreeMegabytes(data->Path());
    EXPECT_FALSE(document->settingsStream->autosave);
    EXPECT_TRUE(recorder.ids.empty());
    ASSERT_EQ(boxes.size(), 1u);
    const std::string prefix =
        "Horolan: You do not have enough free disk space for autosave.\n\nAutosave has "
        "been disabled.\nYour current free disk space is ";
    ASSERT_EQ(boxes[0].substr(0, prefix.size()), prefix);
    // The number stands between the prefix and this ending, whose last character is a space.
    EXPECT_EQ(boxes[0].substr(boxes[0].size() - 5), " MB. ");
    // Other programs change the free space meanwhile; a measure of another unit or volume would be far off.
    const long long shown = std::atoll(boxes[0].c_str() + prefix.size());
    // The margin of 256 on either side allows for changes by other programs. A number in bytes or
    // KB would lie far outside it.
    EXPECT_GE(shown, std::min(before, after) - 256);
    EXPECT_LE(shown, std::max(before, after) + 256);
}

TEST_F(RecordingComments, AFileNeverSavedIsUnsavedWhileAutosaveIsOn) {
    VARIANT_BOOL unsaved = VARIANT_TRUE;
    Schedule(10.0, false, true);
    EXPECT_EQ(document->IsUnsaved(data->Data(), &unsaved), S_OK);
    EXPECT_EQ(unsaved, VARIANT_TRUE);
    DataDocument* other = NewDocument();
    // The variable still holds VARIANT_TRUE from the call before, so reading VARIANT_FALSE shows
    // that the answer is written even when the call fails.
    EXPECT_EQ(document->IsUnsaved(other->Data(), &unsaved), E_FAIL);
    EXPECT_EQ(unsaved, VARIANT_FALSE);
    SaveData();
    // Once the file has a path, the question fails with E_FAIL instead of succeeding with a false
    // answer; callers have to expect that result for a saved file.
    EXPECT_EQ(document->IsUnsaved(data->Data(), &unsaved), E_FAIL);
    EXPECT_EQ(unsaved, VARIANT_FALSE);
    // Without autosave a file without a path still counts as unsaved.
    Document* fresh = ExtensionOf(other);
    EXPECT_EQ(fresh->IsUnsaved(other->Data(), &unsaved), S_OK);
    EXPECT_EQ(unsaved, VARIANT_TRUE);
}

} // namespace
