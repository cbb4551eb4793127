// The global object's engine parts on the stand-in host's documents: the rotation, the hardware
// forwarders, starting and stopping with the start-time questions, the document queries and the
// document list.
#include "framework/interfaces/KyrFamilies.h"
#include "framework/interfaces/KyrServices.h"
#include "host/kyr/KyrHost.h"
#include "host/vexil/clock/ClockText.h"
#include "schedule/ClassIds.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/PodOwner.h"
#include "tests/schedule/ScheduleHost.h"
#include "utility/StringOutArg.h"

#include <algorithm>

namespace {

using namespace VexilHorolan;

using Texts = std::vector<std::string>;

// Checks the global object against simulated documents, pods and a settable clock. A test usually
// opens documents, attaches a pod where it needs one, plans a schedule, starts it and lets
// simulated time pass until a condition holds. It then compares what the global object answers
// with what the host side saw: message boxes and pod commands in the transcript, the sampling
// state of the documents, and the mirrors that are told the schedule's state. Fakes further down
// stand in for hardware that cannot be had, a document that throws and the host's command service.
// Those that live on a test's stack are unhooked before the test ends.
class Engine : public ScheduleHost {
protected:
    // Replaces the transmitter list with the given pairs of document slot and transmitter, both
    // counted from 0. The current value is an index into these entries, not a transmitter; -1 goes
    // with an empty list.
    void Rotation(std::vector<std::pair<int, int>> entries, int current, int kind = HwPod) {
        global->TxList().Clear();
        for (auto [slot, tx] : entries)
            global->TxList().Append(slot, tx);
        global->SetCurrentTx(current);
        global->SetHwKind(kind);
    }
};

TEST_F(Engine, TheRotationNamesTheNextEntriesAndWraps) {
    // Index 1 is the last entry, so the next one wraps to index 0. NextTx answers the slot of that
    // entry, 2, while the Number methods answer the transmitter counted from 1: transmitter 0
    // gives 1 and transmitter 3 gives 4.
    Rotation({{2, 0}, {5, 3}}, 1);
    EXPECT_EQ(global->CurrentTxNumber(), 4);
    EXPECT_EQ(global->NextTxIndex(), 0);
    EXPECT_EQ(global->NextTx(), 2);
    EXPECT_EQ(global->NextTxNumber(), 1);
    EXPECT_EQ(global->AfterNextTxNumber(), 4);
    // The answer is true when the advance lands on the last entry of the round. Wrapping from
    // index 1 to 0 therefore gives false, and the step from 0 to 1 gives true.
    EXPECT_FALSE(global->AdvanceTx());
    EXPECT_EQ(global->CurrentTx(), 0);
    EXPECT_TRUE(global->AdvanceTx());
    EXPECT_EQ(global->CurrentTx(), 1);

    // A single entry is both the first and the last, so advancing stays on index 0 and still
    // answers true. The number after next is the same transmitter, 7 + 1 = 8.
    Rotation({{3, 7}}, 0);
    EXPECT_TRUE(global->AdvanceTx());
    EXPECT_EQ(global->CurrentTx(), 0);
    EXPECT_EQ(global->AfterNextTxNumber(), 8);

    // With nothing in the list the next index is still 0, but there is no entry behind it: the
    // slot comes back as -1 and the numbers as 0, which no real transmitter has.
    Rotation({}, -1);
    EXPECT_EQ(global->NextTxIndex(), 0);
    EXPECT_EQ(global->NextTx(), -1);
    EXPECT_EQ(global->NextTxNumber(), 0);
    EXPECT_EQ(global->CurrentTxNumber(), 0);

    // Without hardware the transmitter numbers read 0 although the list is filled, while NextTx
    // still answers slot 5 of the entry at index 1.
    Rotation({{2, 0}, {5, 3}}, 0, HwNone);
    EXPECT_EQ(global->CurrentTxNumber(), 0);
    EXPECT_EQ(global->NextTxNumber(), 0);
    EXPECT_EQ(global->AfterNextTxNumber(), 0);
    EXPECT_EQ(global->NextTx(), 5);
}

TEST_F(Engine, AdvancingAnswersWhetherTheRoundIsCompleteAndClearsTheSamplingFailure) {
    Rotation({{0, 0}, {1, 1}}, 0);
    global->Runner().samplingFailed = true;
    EXPECT_EQ(global->AdvanceTx(0), S_OK);
    EXPECT_FALSE(global->Runner().samplingFailed);
    // E_FAIL is no error here. This overload turns the true or false of the advance into S_OK or
    // E_FAIL, and the step from index 1 wraps to 0, which does not complete a round.
    EXPECT_EQ(global->AdvanceTx(0), E_FAIL);
    EXPECT_EQ(global->CurrentTx(), 0);
}

TEST_F(Engine, OutsideAScheduleOnlyFailuresOfTxOnAndStatusReadsStopAndSaySo) {
    DataDocument* document = NewDocument();
    SimulatedPod* pod = AttachPod(document);
    UsePod();
    pod->GetFaults().writes = true;
    // Selecting a transmitter and raising the remote line report success even while writes fail,
    // and show no box. Only switching the transmitter on answers false under the same fault.
    EXPECT_TRUE(global->HwSelectTx(document->Data(), 3));
    EXPECT_TRUE(global->HwRemoteHigh(document->Data()));
    EXPECT_TRUE(Lines("box:").empty());
    EXPECT_FALSE(global->HwTxOn(document->Data()));
    EXPECT_EQ(Lines("box:").size(), 1u);
    // The write fault is lifted first so that the status read fails by the read fault alone. The
    // box of the earlier failure stays in the transcript, so the count goes from 1 to 2.
    pod->GetFaults().writes = false;
    pod->GetFaults().reads = true;
    EXPECT_FALSE(global->HwReadTxStatus(document->Data(), 0));
    EXPECT_EQ(Lines("box:").size(), 2u);
    EXPECT_FALSE(global->IsRunning());
}

TEST_F(Engine, WithoutHardwareEveryForwarderSucceedsWithoutTouchingAnything) {
    DataDocument* document = NewDocument();
    global->SetCurrentTx(0);
    // These four forwarders share one signature, so a single loop calls them through member
    // pointers. The ones that take further arguments are called one by one below.
    for (bool (VexilHoroGlobal::*forwarder)(IHostDataDocument*) :
         {&VexilHoroGlobal::HwPrepare, &VexilHoroGlobal::HwRemoteLow, &VexilHoroGlobal::HwRemoteHigh,
          &VexilHoroGlobal::HwTxOn})
        EXPECT_TRUE((global.get()->*forwarder)(document->Data()));
    EXPECT_TRUE(global->HwSelectTx(document->Data(), 0));
    // Even -1, which is no valid index, succeeds, because without hardware nothing is looked up.
    EXPECT_TRUE(global->HwReadTxStatus(document->Data(), -1));
    EXPECT_TRUE(global->HwTxOffAndWait(document->Data(), false));
    EXPECT_EQ(global->GetHardwareCount(document->Data()), 0);
    EXPECT_TRUE(Lines("box:").empty());
}

TEST_F(Engine, SwitchingOffPollsThePodForASecondUnlessTheTransmitterStaysActive) {
    DataDocument* document = NewDocument();
    AttachPod(document);
    UsePod();
    global->TxList().Append(0, 0);
    global->SetCurrentTx(0);
    transcript.clear();
    // With true the transmitter stays active, so the call succeeds at once and no command reaches
    // the pod.
    EXPECT_TRUE(global->HwTxOffAndWait(document->Data(), true));
    EXPECT_TRUE(transcript.empty());
    const ULONGLONG before = clock.Now();
    EXPECT_TRUE(global->HwTxOffAndWait(document->Data(), false));
    EXPECT_EQ(transcript, Texts{"pod: Data1 transmitter off"});
    // The pod answers not ready once its transmitter is off, so the wait ends after six readings.
    EXPECT_LT(clock.Now() - before, HostClock::UnitsPerSecond);
}

TEST_F(Engine, StoppingWhatDoesNotRunResetsTheCountersAndTellsTheDocuments) {
    NewDocument();
    global->Runner().dayCount = 3;
    global->Runner().switchSeconds = 7;
    global->Timing().recordingNow = true;
    // Passing false asks for a stop. It answers S_OK although no schedule runs, and it still
    // resets the counters and flags that were set by hand above.
    EXPECT_EQ(global->StartSchedule(false), S_OK);
    EXPECT_FALSE(global->IsRunning());
    EXPECT_FALSE(global->Timing().recordingNow);
    EXPECT_EQ(global->Runner().dayCount, 0);
    EXPECT_EQ(global->Runner().switchSeconds, 0);
    // The document is told the state even though the schedule was stopped before and after the
    // call.
    EXPECT_GE(mirrors[0].updates, 1);
    EXPECT_FALSE(mirrors[0].running);
    EXPECT_TRUE(Lines("sampling:").empty());
}

TEST_F(Engine, AStopSwitchesTheTransmitterOffEvenWhenItStaysActive) {
    AttachPod(NewDocument());
    UsePod();
    Plan(60, 600, {0});
    ASSERT_EQ(StartFromPanel(), S_OK);
    ASSERT_TRUE(RunUntil([&] { return documents[0]->Sampling().Active(); }, 60));
    // A rotation of one transmitter keeps it active between recordings. This assertion makes sure
    // of that state, since otherwise the test would not show that a stop overrides it.
    ASSERT_TRUE(global->TxAlwaysActive());
    transcript.clear();
    global->Stop(0);
    // Counts exact entries, so a second switch-off during the same stop would fail the test too.
    EXPECT_EQ(std::count(transcript.begin(), transcript.end(), "pod: Data1 transmitter off"), 1);
    EXPECT_EQ(std::count(transcript.begin(), transcript.end(), "pod: Data1 remote low"), 1);
    EXPECT_FALSE(documents[0]->Sampling().Active());
}

// One start of a daily schedule and its expected outcome. The name becomes the suffix of the
// test's name, and the last two fields are read only when the schedule is expected to start.
struct QuestionCase {
    const char* name;
    const wchar_t* startAt;
    int days; // 0: every day
    int answer;
    const char* box; // the first words of the question, or nullptr
    bool started;
    const wchar_t* windowDate; // the date the schedule's window is on
    const wchar_t* endTime;    // the first recording's planned end
};

class StartQuestion : public Engine, public testing::WithParamInterface<QuestionCase> {};

TEST_P(StartQuestion, SettlesTheFirstDailyWindow) {
    const QuestionCase& c = GetParam();
    NewDocument();
    // Plan returns a reference to the settings record, so the changes below apply to the schedule
    // that StartSchedule reads. The 300 is the recording length in seconds, which puts each
    // planned end five minutes after its start.
    ScheduleSettings& record = Plan(300, 600, {0});
    record.useFromTo = true;
    record.fromTime = ZEL::Time::FromTimeOfDay(9, 0, 0);
    record.toTime = ZEL::Time::FromTimeOfDay(17, 0, 0);
    record.everyDay = c.days == 0;
    record.forDays = c.days;
    // The clock must be set before the window start is taken from it, and the answer must be
    // queued before StartSchedule, which asks its question during the call. In rows without a
    // question the queued answer goes unused.
    SetClock(c.startAt);
    answerer.Queue(c.answer);
    global->SetWindowStart(ZEL::Time::Now());
    const HRESULT hr = global->StartSchedule(true);
    EXPECT_EQ(hr, c.started ? S_OK : E_FAIL);
    EXPECT_EQ(global->IsRunning(), c.started);
    const Texts boxes = Lines("box:");
    if (c.box) {
        ASSERT_EQ(boxes.size(), 1u);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test; the rest of the question's wording is left open.
        EXPECT_EQ(boxes[0].rfind(std::string("box: Horolan: ") + c.box, 0), 0u) << boxes[0];
    } else {
        EXPECT_TRUE(boxes.empty());
    }
    // A refused start leaves no window or end time to compare.
    if (!c.started)
        return;
    unsigned year, month, day;
    global->Timing().windowStart.GetDate(false, year, month, day);
    wchar_t date[16];
    swprintf(date, 16, L"%04u-%02u-%02u", year, month, day);
    EXPECT_EQ(std::wstring(date), c.windowDate);
    ULONGLONG end = 0;
    ASSERT_TRUE(ParseClockText(c.endTime, end));
    ZEL::Time expected;
    // FILETIME holds the 64-bit count in two halves: the cast keeps the low 32 bits and the shift
    // delivers the high ones.
    FILETIME file{static_cast<DWORD>(end), static_cast<DWORD>(end >> 32)};
    expected.FromFileTime(file);
    EXPECT_EQ(global->Timing().endTime.LocalValue(), expected.LocalValue());
}

constexpr const char* StartPassed = "The recording start time has already passed.";
constexpr const char* DurationOver = "The recording duration is already over.";

// The window runs from 9:00 to 17:00. At 12:00 it is already open: Yes records at once and ends at
// 12:05, No waits for 9:00 the next day and Cancel gives up. At 18:00 it is over: with one day
// planned, Yes moves to the next day and No gives up, while a plan for seven days or every day
// moves on without asking. At 8:00 the same day's window still lies ahead, so the recording ends
// at 9:05 with no question.
INSTANTIATE_TEST_SUITE_P(
    Starts, StartQuestion,
    testing::Values(QuestionCase{"NoonYes", L"2025-01-06 12:00:00", 1, IDYES, StartPassed, true,
                                 L"2025-01-06", L"2025-01-06 12:05:00"},
                    QuestionCase{"NoonNo", L"2025-01-06 12:00:00", 1, IDNO, StartPassed, true, L"2025-01-07",
                                 L"2025-01-07 09:05:00"},
                    QuestionCase{"NoonCancel", L"2025-01-06 12:00:00", 1, IDCANCEL, StartPassed, false, L"",
                                 L""},
                    QuestionCase{"EveningYes", L"2025-01-06 18:00:00", 1, IDYES, DurationOver, true,
                                 L"2025-01-07", L"2025-01-07 09:05:00"},
                    QuestionCase{"EveningNo", L"2025-01-06 18:00:00", 1, IDNO, DurationOver, false, L"", L""},
                    QuestionCase{"EveningEveryDay", L"2025-01-06 18:00:00", 0, IDYES, nullptr, true,
                                 L"2025-01-07", L"2025-01-07 09:05:00"},
                    QuestionCase{"EveningSevenDays", L"2025-01-06 18:00:00", 7, IDYES, nullptr, true,
                                 L"2025-01-07", L"2025-01-07 09:05:00"},
                    QuestionCase{"Morning", L"2025-01-06 08:00:00", 1, IDYES, nullptr, true, L"2025-01-06",
                                 L"2025-01-06 09:05:00"}),
    [](const testing::TestParamInfo<QuestionCase>& info) { return info.param.name; });

TEST_F(Engine, AnAnsweredQuestionIsNotAskedAgainUntilThePanelClearsIt) {
    NewDocument();
    ScheduleSettings& record = Plan(300, 600, {0});
    record.useFromTo = true;
    record.everyDay = false;
    SetClock(L"2025-01-06 12:00:00");
    // Marks the question as already answered. No answer is queued in this test, and the start is
    // expected to go through without a box.
    global->SetStartQuestionAsked(true);
    EXPECT_EQ(global->StartSchedule(true), S_OK);
    EXPECT_TRUE(Lines("box:").empty());
}

TEST_F(Engine, TriggeringIsOffOnlyInModeTwoWithValueZero) {
    DataDocument* document = NewDocument();
    IHostDataDocument* data = document->Data();
    document->Content().setup.triggerMode = 2;
    document->Content().setup.triggerValue = 5;
    EXPECT_TRUE(global->IsTriggeringEnabled(data));
    // Disabling works by writing 0 into the document's own trigger value; the mode stays 2.
    EXPECT_TRUE(global->DisableTriggering(data));
    EXPECT_EQ(document->Content().setup.triggerValue, 0);
    EXPECT_FALSE(global->IsTriggeringEnabled(data));
    // A null document counts as not triggering, and disabling it reports failure instead of
    // dereferencing it.
    EXPECT_FALSE(global->IsTriggeringEnabled(nullptr));
    EXPECT_FALSE(global->DisableTriggering(nullptr));
}

TEST_F(Engine, DocumentsCountAsSavedUnlessAScheduledOneHasNoSavedName) {
    NewDocument();
    NewDocument();
    // This is a copy of the slots, so clearing a used flag below changes what the check is given
    // and not the plan itself.
    std::vector<DocSlot> slots = Plan(60, 600, {0, 1}).slots;
    EXPECT_TRUE(global->AllDocumentsSaved(slots));
    mirrors[1].unsaved = true;
    EXPECT_FALSE(global->AllDocumentsSaved(slots));
    // The second document still has no saved name, but an unused slot is passed over, so the
    // answer turns true again.
    slots[1].used = false;
    EXPECT_TRUE(global->AllDocumentsSaved(slots));
    // A host document without an extension document ends the check.
    manager->New();
    EXPECT_FALSE(global->AllDocumentsSaved(slots));
}

TEST_F(Engine, TheSettingsTextIsTheLiveTimingInSixteenFields) {
    NewDocument();
    // The comma operator opens two more documents and keeps the last, so the text is asked for the
    // third one, whose path is Data3.
    DataDocument* third = (NewDocument(), NewDocument());
    global->Timing().recordSeconds = 300;
    global->Timing().armed = true;
    global->Timing().days = EveryDayCount;
    ZEL::String text, path;
    ASSERT_EQ(global->GetDocSettingsText(0, third->Unknown(), ZEL::StringOut(text), ZEL::StringOut(path)),
              S_OK);
    // Of the sixteen tab-separated fields, the three set above show as 300 in the first, 1 for
    // armed in the seventh and the every-day count, 2147483647, in the fourteenth.
    EXPECT_EQ(Utf8(text.c_str()), "300\t0\t0\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0\t2147483647\t0\t0");
    EXPECT_EQ(Utf8(path.c_str()), "Data3");
    BareUnknown stranger;
    // A recognisable address that is not really a string. It is only compared and must not be used
    // or released as one; finding it unchanged shows that a failed call leaves the second out
    // pointer alone.
    ZEL::IZELString* untouched = reinterpret_cast<ZEL::IZELString*>(&stranger);
    ZEL::IZELString* other = untouched;
    EXPECT_EQ(global->GetDocSettingsText(0, &stranger, &untouched, &other), E_FAIL);
    EXPECT_EQ(other, reinterpret_cast<ZEL::IZELString*>(&stranger));
}

TEST_F(Engine, OpenedDocumentsFillTheNextFreeSlotAndOnlyTheOnlyOneIsUsedAtOnce) {
    DataDocument* first = NewDocument();
    DataDocument* second = NewDocument();
    // The first document is marked used because it was the only one when it opened. The second
    // gets a slot and a stored path but stays unused until it is chosen.
    EXPECT_TRUE(global->DocSlots()[0].used);
    EXPECT_FALSE(global->DocSlots()[1].used);
    EXPECT_EQ(global->DocSlots()[1].document, second->Data());
    EXPECT_EQ(Utf8(global->Records()[2].settings.slots[1].path.c_str()), "Data2");
    // Opening a document that already has a slot is refused, and the third slot stays empty.
    EXPECT_EQ(global->OnDocumentOpened(0, first->Unknown()), E_FAIL);
    EXPECT_EQ(global->DocSlots()[2].view, nullptr);
    EXPECT_EQ(global->RecordedDocument(), first->Data());
    int used = 0;
    global->GetUsedDocCount(0, &used);
    EXPECT_EQ(used, 1);
}

TEST_F(Engine, AClosedDocumentLeavesItsSlotAndTheLaterOnesMoveUp) {
    for (int i = 0; i < 5; ++i)
        NewDocument();
    manager->Close(*documents[2]);
    std::vector<IHostDataDocument*> order;
    for (const DocSlot& slot : global->DocSlots())
        order.push_back(slot.document);
    // Closing the third of five documents closes the gap: the fourth and fifth move up one place
    // and the freed slots at the end hold null. The stored paths must move along, so slot 2 now
    // names Data4.
    EXPECT_EQ(order, (std::vector<IHostDataDocument*>{documents[0]->Data(), documents[1]->Data(),
                                                      documents[3]->Data(), documents[4]->Data(), nullptr,
                                                      nullptr, nullptr, nullptr}));
    EXPECT_EQ(Utf8(global->Records()[1].settings.slots[2].path.c_str()), "Data4");
    // The closed document is no longer in any slot, so reporting it closed a second time fails.
    EXPECT_EQ(global->OnDocumentClosed(0, documents[2]->Unknown()), E_FAIL);
}

TEST_F(Engine, ClosingARecordedDocumentStopsTheScheduleAndSaysSo) {
    NewDocument();
    NewDocument();
    Plan(60, 600, {0, 1});
    ASSERT_EQ(StartFromPanel(), S_OK);
    ASSERT_TRUE(RunUntil([&] { return documents[0]->Sampling().Active(); }, 10));
    manager->Close(*documents[0]);
    EXPECT_FALSE(global->IsRunning());
    EXPECT_EQ(Lines("box:"),
              Texts{"box: Horolan: A Vexil data file used by Horolan has been closed.\n\nThat Vexil "
                    "data file has been removed from the schedule."});
    // The remaining document has moved up into slot 0, still marked as used, so it is now the
    // recorded one.
    EXPECT_EQ(global->RecordedDocument(), documents[1]->Data());
    EXPECT_TRUE(global->DocSlots()[0].used);
}

TEST_F(Engine, TermStopsEveryScheduledDocument) {
    NewDocument();
    Plan(60, 600, {0});
    ASSERT_EQ(StartFromPanel(), S_OK);
    ASSERT_TRUE(RunUntil([&] { return documents[0]->Sampling().Active(); }, 10));
    global->Term();
    EXPECT_FALSE(AnySampling());
    EXPECT_EQ(global->GetPanel(), nullptr);
}

// A data document whose recording hardware cannot be had.
class NoHardwareDocument : public Counted<IHostDataDocument> {
public:
    HRESULT STDMETHODCALLTYPE GetPartA(IUnknown** part) override { return None(part); }
    HRESULT STDMETHODCALLTYPE GetDataSource(IHostDataSource** source) override { return None(source); }
    HRESULT STDMETHODCALLTYPE GetPartB(IUnknown** part) override { return None(part); }
    HRESULT STDMETHODCALLTYPE StartSampling(double) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE StopSampling() override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE AddComment(ULONG, LONG, HostDataPosition, ZEL::IZELString*, ULONG,
                                         ULONG) override {
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE GetRecordingHardware(IHostRecordingHardware** hardware) override {
        return None(hardware);
    }
    HRESULT STDMETHODCALLTYPE GetPartC(IUnknown** part) override { return None(part); }
    HRESULT STDMETHODCALLTYPE GetChannelList(IHostChannelList** list) override { return None(list); }

private:
    // Sets the out pointer to null before failing, as COM expects of a failed call, so a caller
    // that looks at the pointer reads null and not a leftover value. The template serves each
    // interface type the getters hand out.
    template <class T> static HRESULT None(T** out) {
        *out = nullptr;
        return E_FAIL;
    }
};

TEST_F(Engine, StoppingPassesOverASlotWithoutHardwareAndStopsTheOthers) {
    NewDocument();
    NewDocument();
    Plan(60, 600, {0, 1});
    ASSERT_EQ(StartFromPanel(), S_OK);
    RunSeconds(3);
    // Starts the second document directly, so that there is a sampling to stop whichever document
    // the schedule is recording at this moment.
    documents[1]->Data()->StartSampling(60);
    NoHardwareDocument broken;
    // The broken document takes the first slot, so the second document can only be stopped if the
    // loop goes on after the failure.
    global->DocSlots()[0].document = &broken;
    global->Timing().recordingNow = true;
    global->StopAllDocuments();
    EXPECT_FALSE(documents[1]->Sampling().Active());
    // Puts the real document back before the broken one, a local of this test, is destroyed; the
    // global object outlives it.
    global->DocSlots()[0].document = documents[0]->Data();
}

// An extension document that cannot take the schedule's state.
class BrokenMirror : public Counted<IVexilHoroDoc> {
public:
    HRESULT STDMETHODCALLTYPE IsScheduleFlagSet(VARIANT_BOOL*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE IsUnsaved(IHostDataDocument*, VARIANT_BOOL*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE AddComment(IHostDataDocument*, ZEL::String, VARIANT_BOOL) override {
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE SetScheduleState(const ScheduleTiming*, const IdList*, VARIANT_BOOL,
                                               VARIANT_BOOL, VARIANT_BOOL, LONG, LONG) override {
        // Throws where the other methods return a failure code, so SetState has to catch the
        // exception to reach the documents that follow.
        throw std::runtime_error("cannot take the state");
    }
};

TEST_F(Engine, TheStateIsStoredAndToldToTheOtherDocumentsWhenOneCannotTakeIt) {
    BrokenMirror broken;
    // Made through the manager and not by NewDocument, so it has no mirror of its own. The order
    // matters: a document that throws, then one without an extension, then a working one whose
    // mirror is mirrors[0]. That mirror learns the state only if the first two are passed over.
    DataDocument* first = manager->New();
    first->SetExtension(MsgIdClass<&DocumentCLSID, 0>::Get(), &broken);
    manager->New();
    NewDocument();
    global->SetState(true, 4);
    EXPECT_TRUE(global->IsRunning());
    EXPECT_EQ(global->CurrentTx(), 4);
    EXPECT_TRUE(mirrors[0].running);
    EXPECT_EQ(mirrors[0].currentTx, 4);
    global->SetState(false, 4);
    EXPECT_FALSE(mirrors[0].running);
    // Takes the broken mirror out of the document before this stack object goes away, as the
    // document lives on after the test body.
    first->SetExtension(MsgIdClass<&DocumentCLSID, 0>::Get(), nullptr);
}

// The host's command service with the four host commands that carry flag 0x8000 while a schedule runs.
// The framework client keeps the first service it meets for the whole process, so this one is registered
// once and lives as long as the process.
class HostCommands : public Counted<IKYRCommandService> {
public:
    // Makes and registers the service on the first call and returns the same one afterwards. The
    // object is deliberately not deleted. GetModuleHandleW does not load a library, so Kyr.dll
    // must already be in the process when this is first called.
    static HostCommands& Instance() {
        static HostCommands* commands = [] {
            auto* made = new HostCommands;
            auto registerService = reinterpret_cast<KyrRegisterServiceProc>(
                reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"Kyr.dll"), "KyrRegisterService")));
            registerService(KYR::CommandServiceKey, made);
            return made;
        }();
        return *commands;
    }

    HRESULT STDMETHODCALLTYPE CreateCommand(ULONG, ZEL::IZELString*, ZEL::IZELString*, ZEL::IZELString*,
                                            ULONG, ULONG, ZEL::IZELString*, ZEL::IZELString*,
                                            ZEL::IZELString*, ULONG, IUnknown*, ULONG, ULONG,
                                            IKYRCommand** command) override {
        *command = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CreateCommandEx(ULONG, ULONG, ULONG, ZEL::IZELString*, ULONG, ZEL::IZELString*,
                                              ZEL::IZELString*, ULONG, ULONG, ULONG,
                                              IKYRCommand** command) override {
        *command = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetCommand(ULONG id, IKYRCommand** command) override {
        *command = nullptr;
        // A match gets a reference for the caller, who must release it. An unknown id leaves the
        // pointer null and answers E_FAIL.
        for (FakeCommand& each : commands) {
            if (each.id == id) {
                *command = &each;
                each.AddRef();
            }
        }
        return *command ? S_OK : E_FAIL;
    }

    // Each command's flags, in the order of the ids.
    std::vector<ULONG> Flags() const {
        std::vector<ULONG> flags;
        // Masks out the other bits, so a command with 0x8012 reads as 0x8000 and one with 0x12 as
        // 0.
        for (const FakeCommand& each : commands)
            flags.push_back(each.flags & 0x8000);
        return flags;
    }

    FakeCommand commands[4];

private:
    HostCommands() {
        const ULONG ids[] = {KYRCommandId<&KYRHostStateGUID, 2>::Get(),
                             KYRCommandId<&KYRHostCommandsGUID, 8>::Get(), 0x80150012,
                             KYRCommandId<&KYRHostCommands2GUID, 0>::Get()};
        // The commands start with other flag bits set, so a test can tell whether the running flag
        // is added and removed alone or the whole value is overwritten.
        for (int i = 0; i < 4; ++i) {
            commands[i].id = ids[i];
            commands[i].flags = 0x12;
        }
    }
};

TEST_F(Engine, FourHostCommandsCarryTheRunningFlagWhileTheScheduleRuns) {
    HostCommands& host = HostCommands::Instance();
    SimulatedPod* pod = AttachPod(NewDocument());
    UsePod();
    Plan(60, 600, {0});
    ASSERT_EQ(StartFromPanel(), S_OK);
    EXPECT_EQ(host.Flags(), (std::vector<ULONG>{0x8000, 0x8000, 0x8000, 0x8000}));
    global->Stop(0);
    EXPECT_EQ(host.Flags(), (std::vector<ULONG>{0, 0, 0, 0}));
    // The full value must be back to 0x12, which shows that clearing 0x8000 kept the bits that
    // were there before.
    EXPECT_EQ(host.commands[2].flags, 0x12u);
    // A stop after a hardware failure clears them too.
    ASSERT_EQ(StartFromPanel(), S_OK);
    // The fault comes after a good start, so the schedule has to end by itself when a write to the
    // pod fails. It must do so within 10 seconds, with one box, and without any call to Stop.
    pod->GetFaults().writes = true;
    ASSERT_TRUE(RunUntil([&] { return !global->IsRunning(); }, 10));
    EXPECT_EQ(Lines("box:").size(), 1u);
    EXPECT_EQ(host.Flags(), (std::vector<ULONG>{0, 0, 0, 0}));
}

} // namespace
