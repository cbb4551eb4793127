// The host's data documents in the test's own process: sampling on the host clock, comments, the file on
// disk with the extension streams, one COM identity per document and the document manager.
#include "framework/interfaces/HostDevices.h"
#include "framework/interfaces/HostRecordingHardware.h"
#include "framework/interfaces/KyrDataDocument.h"
#include "framework/interfaces/ZELString.h"
#include "utility/ComRef.h"
#include "host/vexil/documents/ContentCoding.h"
#include "tests/host/DocumentFixture.h"
#include "tests/host/TestObjects.h"
#include "utility/String.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace {

constexpr GUID ExtensionClass = {
    0x6b8d1f20, 0x1c2a, 0x4e55, {0x9a, 0x10, 0x3e, 0x44, 0x21, 0x7c, 0x5d, 0x01}};

// The check is an EXPECT because a gtest ASSERT returns without a value and cannot stand in a
// function that returns one. After a refusal the test goes on with the failure recorded.
template <class I> ZEL::ComRef<I> Ask(IUnknown* object) {
    ZEL::ComRef<I> result;
    EXPECT_EQ(object->QueryInterface(KYR::IidOf<I>(), reinterpret_cast<void**>(result.Out())), S_OK);
    return result;
}

// GetPathName hands over a BSTR that the caller frees. A null string reads as an empty path, which
// is how a document without a file compares equal to L"" in the tests; SysFreeString accepts null.
std::wstring PathOf(DataDocument* document) {
    BSTR path = nullptr;
    Ask<IKYRDocumentFile>(document->Unknown())->GetPathName(&path);
    std::wstring text = path ? path : L"";
    SysFreeString(path);
    return text;
}

using Documents = DocumentFixture;

TEST_F(Documents, SamplingStartsARecordAndEndsByItselfOnTheHostClock) {
    DataDocument* document = manager->New();
    // Two samples a second, which gives the counts below: 4 s make 8 samples and the full 10 s
    // make 20.
    document->Content().setup.interval = 0.5;
    IHostDataDocument* data = document->Data();
    ZEL::ComRef<IHostDataSource> source;
    ASSERT_EQ(data->GetDataSource(source.Out()), S_OK);

    ASSERT_EQ(data->StartSampling(10), S_OK);
    // The recording-started event comes before the record is counted.
    ASSERT_EQ(events.recordsAtStart, std::vector<size_t>{0});
    LONG records = 0;
    source->GetRecordCount(&records);
    EXPECT_EQ(records, 1);
    // A second start is refused while the first run is going, and the event and transcript lists
    // below show that it leaves no trace.
    EXPECT_EQ(data->StartSampling(10), E_FAIL);

    clock.Run(4);
    LONGLONG samples = 0;
    source->GetSampleCount(0, &samples);
    EXPECT_EQ(samples, 8);
    ZEL::ComRef<IHostRecordingHardware> hardware;
    data->GetRecordingHardware(hardware.Out());
    VARIANT_BOOL sampling = 0;
    hardware->IsSampling(0, &sampling);
    EXPECT_EQ(sampling, VARIANT_TRUE);

    // This takes the clock to 14 s, past the run's end at 10 s. The count stays at 20 rather than
    // 28, and the stop line carries 09:00:10, the time of the end itself and not the time the
    // clock was run to.
    clock.Run(10);
    source->GetSampleCount(0, &samples);
    EXPECT_EQ(samples, 20);
    hardware->IsSampling(0, &sampling);
    EXPECT_EQ(sampling, VARIANT_FALSE);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"created Data1", "opened Data1", "started Data1 0",
                                                      "stopped Data1 0"}));
    EXPECT_EQ(transcript,
              (std::vector<std::string>{"document: Data1 new", "sampling: Data1 start 2025-01-06 09:00:00",
                                        "sampling: Data1 stop 2025-01-06 09:00:10"}));
}

TEST_F(Documents, StopSamplingEndsTheRunAtOnceAndBadTimesAreRefused) {
    DataDocument* document = manager->New();
    IHostDataDocument* data = document->Data();
    // NaN needs a case of its own, because every ordered comparison with it is false and a plain
    // "not above zero" test written as seconds <= 0 would let it through. None of the four leaves
    // a run behind, or the start below would fail.
    for (double seconds : {0.0, -1.0, double(NAN), double(INFINITY)})
        EXPECT_EQ(data->StartSampling(seconds), E_INVALIDARG) << seconds;
    ASSERT_EQ(data->StartSampling(60), S_OK);
    clock.Run(3);
    EXPECT_EQ(data->StopSampling(), S_OK);
    // Stopping with no run going is no error: S_FALSE says that there was nothing to stop.
    EXPECT_EQ(data->StopSampling(), S_FALSE);
    // The interval was left as a new document has it, and 30 samples in 3 s show it to be 0.1 s.
    // Other tests here count on that value too.
    EXPECT_EQ(document->SampleCount(0), 30);
    EXPECT_EQ(events.lines.back(), "stopped Data1 0");
    EXPECT_EQ(transcript.back(), "sampling: Data1 stop 2025-01-06 09:00:03");
    // The stopped run's end does not come again.
    clock.Run(120);
    // The clock has now passed the 60 s at which the run was due to end. An end still scheduled
    // from the stopped run would have fired by now and added a second line.
    EXPECT_EQ(std::count(events.lines.begin(), events.lines.end(), "stopped Data1 0"), 1);
}

TEST_F(Documents, MonitorModeSamplesWithoutARecord) {
    DataDocument* document = manager->New();
    // In monitor mode the run is active and ends on the clock as usual, but it adds no record.
    // Without a record there are no started or stopped events either, so the mode change is the
    // last line in the log.
    document->SetMonitorMode(true);
    ASSERT_EQ(document->StartSampling(5), S_OK);
    EXPECT_TRUE(document->Content().records.empty());
    EXPECT_TRUE(document->Sampling().Active());
    clock.Run(6);
    EXPECT_FALSE(document->Sampling().Active());
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"created Data1", "opened Data1", "mode Data1 monitor"}));
}

TEST_F(Documents, CommentsAreFoundByRecordPositionChannelAndType) {
    DataDocument* document = manager->New();
    document->Data()->StartSampling(10);
    // One second more than the run, so that it has ended. At 0.1 s a sample, the record then holds
    // 100 samples, with offsets 0 to 99.
    clock.Run(11);
    IHostDataDocument* data = document->Data();
    ZEL::String text(L"Tx 1 recording started at 09:00");
    // Channel -1 puts the comment on no single channel. The position is the sample offset followed
    // by the record, so {0, 0} is the first sample of the first record.
    EXPECT_EQ(data->AddComment(0, -1, {0, 0}, text.Interface(), 7, 0xF7F40000), S_OK);
    EXPECT_EQ(data->AddComment(0, 2, {50, 0}, ZEL::String(L"other").Interface(), 7, 0), S_OK);
    // Places the document does not have.
    EXPECT_EQ(data->AddComment(0, -1, {0, 1}, text.Interface(), 7, 0), E_INVALIDARG);
    // The three refusals differ in what is wrong: a record 1 where there is only record 0, a
    // channel 9, and a negative sample offset.
    EXPECT_EQ(data->AddComment(0, 9, {0, 0}, text.Interface(), 7, 0), E_INVALIDARG);
    EXPECT_EQ(data->AddComment(0, -1, {-1, 0}, text.Interface(), 7, 0), E_INVALIDARG);

    ZEL::ComRef<IHostCommentAccess> access = Ask<IHostCommentAccess>(document->Unknown());
    ZEL::ComRef<IUnknown> position;
    EXPECT_EQ(access->QueryPosition({0, 0}, position.Out()), S_OK);
    // Channel -2 searches all channels, including comments on channel -1, while channel 2 finds
    // its own comments and not those on -1. Type 0 takes every type. The end is exclusive: the
    // fourth search covers offsets 1 to 49, so it misses both the comment at 0 and the one at 50,
    // and the first needs an end of 1 to reach offset 0.
    struct Search {
        LONG channel, start, record, end;
        ULONG type;
        std::vector<std::wstring> found;
    } searches[] = {{-2, 0, 0, 1, 7, {L"Tx 1 recording started at 09:00"}},
                    {-2, 0, 0, 100, 0, {L"Tx 1 recording started at 09:00", L"other"}},
                    {2, 0, 0, 100, 0, {L"other"}},
                    {-2, 1, 0, 50, 0, {}},
                    {-2, 0, 0, 100, 8, {}}};
    for (const Search& search : searches) {
        ZEL::ComRef<IHostCommentEnum> found;
        ASSERT_EQ(access->FindComments(0, search.channel, search.start, search.record, search.end,
                                       search.type, found.Out()),
                  S_OK);
        std::vector<std::wstring> texts;
        for (;;) {
            ZEL::ComRef<IHostComment> comment;
            ULONG fetched = 0;
            // Anything but S_OK ends the walk, so a search without hits leaves texts empty and
            // matches an empty expected list.
            if (found->Next(1, 0, comment.Out(), &fetched) != S_OK)
                break;
            LONG channel = 0, offset = 0;
            ZEL::String commentText;
            comment->GetInfo(&channel, &offset, commentText.OutArg());
            // The out argument is closed before the text is read from the string.
            commentText.EndOutArg();
            texts.push_back(commentText.c_str());
        }
        EXPECT_EQ(texts, search.found) << search.channel << " " << search.start << " " << search.type;
    }
    HostDataPosition end{};
    EXPECT_EQ(Ask<IHostRecordPosition>(document->Unknown())->GetRecordEnd(0, 0, &end), S_OK);
    // The record's end is the offset of its last sample and not the count: 100 samples end at 99.
    EXPECT_EQ(end.sampleOffset, 99);
    // The refused comments came after this one, so its line still being last shows that they wrote
    // nothing to the transcript.
    EXPECT_EQ(transcript.back(), "comment: Data1 1 other");
}

TEST_F(Documents, ASavedFileReopensWithEverythingInIt) {
    DataDocument* document = manager->New();
    DocumentSetup& setup = document->Content().setup;
    // The setup is moved away from a new document's values so that a field lost on the way to the
    // file shows up in the comparison. At 0.25 s, the 30 s run gives the 120 samples expected
    // after reopening.
    setup.interval = 0.25;
    setup.channels[1].interval = 2;
    setup.channels[2].enabled = false;
    setup.triggerMode = 1;
    setup.triggerValue = 40;
    setup.glp = true;
    document->Data()->StartSampling(30);
    clock.Run(10);
    // Added while the run is still going: after 10 s there are 40 samples, so offset 5 already
    // exists. The 25 s that follow carry the clock past the end at 30 s.
    document->AddComment(-1, {5, 0}, L"first", 3, 9);
    clock.Run(25);
    TestStream stream(ExtensionClass, {1, 2, 3, 4, 5});
    std::wstring name;
    // The document takes a reference to the stream object. That object lives on this test's stack,
    // so the document must be closed before the test returns.
    ASSERT_EQ(document->Streams().Attach(&stream, name), S_OK);
    std::wstring error;
    ASSERT_TRUE(document->Save(Path(L"kept.zelvxl"), false, error)) << Utf8(error);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->Title(), L"kept");
    // A copy, since the document is closed before the comparison.
    DocumentContent saved = document->Content();
    manager->Close(*document);
    EXPECT_EQ(stream.references, 1u); // the closed document let its stream go

    bool claimed = false;
    DataDocument* opened = manager->Open(Path(L"kept.zelvxl"), claimed, error);
    ASSERT_TRUE(opened) << Utf8(error);
    // Comparing the encoded bytes covers all that the coding writes, setup, records and comments
    // alike, without a comparison for each type.
    EXPECT_EQ(EncodeContent(opened->Content()), EncodeContent(saved));
    EXPECT_EQ(opened->Content().records.at(0).samples, 120);
    // No object has asked for the stream yet, so it waits in the opened document under the class
    // that it was saved with.
    EXPECT_EQ(opened->Streams().WaitingCount(), 1u);

    // The stream comes back to an object of its class, and an object of another class gets nothing.
    TestStream other({}, {});
    // A refusal leaves the stream waiting, which is why the object of the right class can still
    // have it two lines on.
    EXPECT_EQ(opened->Streams().GiveBack(&other), S_FALSE);
    TestStream back(ExtensionClass, {});
    EXPECT_EQ(opened->Streams().GiveBack(&back), S_OK);
    EXPECT_EQ(back.bytes, (std::vector<BYTE>{1, 2, 3, 4, 5}));
    // A stream given back counts as attached again. The document is closed below while the object,
    // which is on the stack, still exists.
    EXPECT_EQ(opened->Streams().AttachedCount(), 1u);
    manager->Close(*opened);
}

TEST_F(Documents, StreamsNoObjectTookAreSavedAgainAsTheyWere) {
    DataDocument* document = manager->New();
    TestStream stream(ExtensionClass, {9, 8, 7});
    std::wstring name, error;
    document->Streams().Attach(&stream, name);
    ASSERT_TRUE(document->Save(Path(L"first.zelvxl"), false, error));
    // Closed before the file is opened, because opening the path of a document that is still open
    // gives that same document and reads nothing from disk.
    manager->Close(*document);

    bool claimed = false;
    DataDocument* opened = manager->Open(Path(L"first.zelvxl"), claimed, error);
    ASSERT_TRUE(opened);
    // Nothing has attached to this document, so the stream's bytes can reach the second file only
    // by being carried over from the first.
    ASSERT_TRUE(opened->Save(Path(L"second.zelvxl"), false, error));
    manager->Close(*opened);
    DataDocument* again = manager->Open(Path(L"second.zelvxl"), claimed, error);
    ASSERT_TRUE(again);
    // An extension that attaches after the file was opened gets the saved data too.
    TestStream late(ExtensionClass, {});
    // Attach does the work of GiveBack here: it finds waiting data for the object's class and
    // loads it. The count of one load shows that the data is handed over a single time.
    ASSERT_EQ(again->Streams().Attach(&late, name), S_OK);
    EXPECT_EQ(late.bytes, (std::vector<BYTE>{9, 8, 7}));
    EXPECT_EQ(late.loads, 1);
    manager->Close(*again);
}

TEST_F(Documents, SaveAsWithADescriptorWritesABlankCopyAndResetDetachesTheFile) {
    DataDocument* document = manager->New();
    EXPECT_EQ(PathOf(document), L"");
    document->Content().setup.interval = 0.01;
    document->Data()->StartSampling(2);
    clock.Run(3);
    ZEL::ComRef<IKYRDocumentFile> file = Ask<IKYRDocumentFile>(document->Unknown());
    // Without a descriptor this is an ordinary save, and the file becomes the document's own.
    ASSERT_EQ(file->SaveAs(Path(L"source.zelvxl").c_str(), 1, 1, nullptr), S_OK);
    TestStream descriptor({}, {});
    // With a descriptor the document keeps its path, its record and its link to source.zelvxl.
    // What goes to the new path is a copy with the setup, here the 0.01 s interval, but with no
    // records.
    ASSERT_EQ(file->SaveAs(Path(L"blank.zelvxl").c_str(), 1, 1, &descriptor), S_OK);
    EXPECT_EQ(PathOf(document), Path(L"source.zelvxl"));

    DocumentContent blank;
    std::vector<SavedStream> streams;
    std::wstring error;
    ASSERT_TRUE(DataFile::Read(Path(L"blank.zelvxl"), blank, streams, error));
    EXPECT_TRUE(blank.records.empty());
    EXPECT_EQ(blank.setup.interval, 0.01);

    // Clone's switch: the content emptied, the file detached, then saved under the new path.
    Ask<IKYRContentObject>(document->Unknown())->Reset(0);
    // Emptying the content and detaching the file are two separate resets. Without this one the
    // emptied document would still be tied to source.zelvxl; the last check reads that file again
    // and finds its record untouched.
    EXPECT_EQ(file->Reset(), S_OK);
    EXPECT_EQ(PathOf(document), L"");
    ASSERT_EQ(file->SaveAs(Path(L"clone.zelvxl").c_str(), 1, 1, nullptr), S_OK);
    EXPECT_EQ(PathOf(document), Path(L"clone.zelvxl"));
    DocumentContent source;
    ASSERT_TRUE(DataFile::Read(Path(L"source.zelvxl"), source, streams, error));
    EXPECT_EQ(source.records.size(), 1u);
}

TEST_F(Documents, DamagedFilesAreRefusedWithAReason) {
    DataDocument* document = manager->New();
    document->Data()->StartSampling(1);
    clock.Run(2);
    // The comment gives the encoded content some text, so that the cuts below also fall inside a
    // string and not just between numbers.
    document->AddComment(-1, {0, 0}, L"a comment", 0, 0);
    std::wstring error;
    ASSERT_TRUE(document->Save(Path(L"good.zelvxl"), false, error));
    std::vector<BYTE> content = EncodeContent(document->Content());
    // Every cut of the content and every changed byte of its header is either read whole or refused.
    for (size_t length = 0; length < content.size(); ++length) {
        DocumentContent read;
        EXPECT_FALSE(DecodeContent(std::vector<BYTE>(content.begin(), content.begin() + length), read))
            << length;
    }
    for (size_t at = 0; at < 8; ++at) {
        std::vector<BYTE> changed = content;
        // The mask is not zero, so the exclusive or is certain to change the byte, whatever its
        // value was.
        changed[at] ^= 0x5A;
        DocumentContent read;
        EXPECT_FALSE(DecodeContent(changed, read)) << at;
    }

    std::ofstream(Path(L"text.zelvxl").c_str()) << "not a data file";
    // Binary mode, here and for the cut file, keeps Windows from translating line ends, so that
    // the half written out is an exact half of the saved bytes.
    std::ifstream whole(Path(L"good.zelvxl").c_str(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), {});
    std::ofstream(Path(L"cut.zelvxl").c_str(), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    size_t before = manager->Documents().size();
    for (const wchar_t* name : {L"missing.zelvxl", L"text.zelvxl", L"cut.zelvxl"}) {
        bool claimed = false;
        // Cleared in each round, or the message for the previous file could be taken for this
        // one's. The message has to name the full path of the file that failed.
        error.clear();
        EXPECT_EQ(manager->Open(Path(name), claimed, error), nullptr) << Utf8(name);
        EXPECT_NE(error.find(Path(name)), std::wstring::npos) << Utf8(error);
    }
    // A failed open leaves no half-made document in the manager's list.
    EXPECT_EQ(manager->Documents().size(), before);
}

TEST_F(Documents, EachDocumentIsOneIdentity) {
    DataDocument* document = manager->New();
    IUnknown* identity = document->Unknown();
    const GUID* interfaces[] = {&KYR::IidOf<IHostDataDocument>(),
                                &KYR::IidOf<IHostDataSource>(),
                                &KYR::IidOf<IHostRecordPosition>(),
                                &KYR::IidOf<IHostCommentAccess>(),
                                &KYR::IidOf<IHostSamplingCheck>(),
                                &KYR::IidOf<IHostChannelSampling>(),
                                &KYR::IidOf<IHostChannelList>(),
                                &KYR::IidOf<IHostRecordingHardware>(),
                                &KYR::IidOf<IHostSamplingSetup>(),
                                &KYR::IidOf<IHostTrigger>(),
                                &KYR::IidOf<IHostDocumentView>(),
                                &KYR::IidOf<IHostFrameWindow>(),
                                &KYR::IidOf<IHostWindowObject>(),
                                &KYR::IidOf<IHostDocumentProperties>(),
                                &KYR::IidOf<IKYRDataDocument>(),
                                &KYR::IidOf<IKYRHardware>(),
                                &KYR::IidOf<IKYRContentObject>(),
                                &KYR::IidOf<IKYRChannelCollection>(),
                                &KYR::IidOf<IKYRDocumentFile>(),
                                &KYR::IidOf<IKYRDocumentName>(),
                                &KYR::IidOf<IKYRDocumentPaths>(),
                                &KYR::IidOf<IKYRDocumentStorage>(),
                                &KYR::IidOf<IKYRView>(),
                                &KYR::IidOf<IKYRDocumentLink>(),
                                &KYR::IidOf<IKYRObservable>(),
                                &KYR::IidOf<IKYRMessageHookSite>(),
                                &KYR::IidOf<IKYROnlineDataSource>(),
                                &KYR::IidOf<IKYRHostDocument>()};
    // COM allows two interface pointers of one object to differ and promises equality just for the
    // IUnknown pointers, so each part is asked for IUnknown again before the comparison. An
    // interface served by a helper with an identity of its own would fail here.
    for (const GUID* iid : interfaces) {
        ZEL::ComRef<IUnknown> part;
        ASSERT_EQ(identity->QueryInterface(*iid, reinterpret_cast<void**>(part.Out())), S_OK);
        ZEL::ComRef<IUnknown> back;
        part->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(back.Out()));
        EXPECT_EQ(back.Get(), identity);
    }
    ZEL::ComRef<IUnknown> none;
    // An interface that the document lacks must give E_NOINTERFACE and leave the pointer null, so
    // that a caller who looks at the pointer alone is not misled.
    EXPECT_EQ(identity->QueryInterface(KYR::IidOf<IHostRegisterDevice>(), reinterpret_cast<void**>(none.Out())),
              E_NOINTERFACE);
    EXPECT_EQ(none.Get(), nullptr);

    // The window that the view gives is the document's view, inside its frame.
    HWND view = nullptr;
    Ask<IHostWindowObject>(identity)->GetWindowHandle(&view);
    EXPECT_TRUE(IsWindow(view));
    // GA_PARENT gives the direct parent without the owner, so the view has to be a child window of
    // the frame itself.
    EXPECT_EQ(GetAncestor(view, GA_PARENT), document->Window().Frame());
}

// Also with more documents than the enumerator keeps inside itself.
TEST_F(Documents, TheEnumeratorIsASnapshotThatSurvivesClosing) {
    for (int count : {3, 10}) {
        SCOPED_TRACE(count);
        std::vector<std::wstring> opened;
        for (int i = 0; i < count; ++i)
            opened.push_back(manager->New()->Title());
        ZEL::ComRef<IKYREnumDocuments> walk;
        ASSERT_EQ(manager->EnumDocuments(walk.Out()), S_OK);
        std::vector<std::wstring> names;
        // Each document is closed as soon as the walk has given it. An enumerator that read the
        // manager's live list would skip entries as the list shrank, while this one still gives
        // all the titles in the order they were opened.
        for (;;) {
            ZEL::ComRef<IHostDocumentView> view;
            ULONG fetched = 0;
            if (walk->Next(1, view.Out(), &fetched) != S_OK)
                break;
            EXPECT_EQ(fetched, 1u);
            BSTR name = nullptr;
            Ask<IKYRDocumentName>(view.Get())->GetName(&name);
            // The vector makes its own copy of the text, so the BSTR can be freed at once.
            names.push_back(name);
            SysFreeString(name);
            EXPECT_EQ(manager->CloseDocument(view.Get(), 0), S_OK);
        }
        EXPECT_EQ(names, opened);
        // Starts at -1 so that the 0 expected below must have been written by GetCount.
        LONG left = -1;
        manager->GetCount(&left);
        EXPECT_EQ(left, 0);
    }
}

TEST_F(Documents, ClosingCanBeRefusedAndOpeningTheSameFileGivesItsDocument) {
    DataDocument* document = manager->New();
    std::wstring error;
    document->Save(Path(L"once.zelvxl"), false, error);
    document->Faults().refuseClose = true;
    // S_FALSE tells a refused close from a failed one, and the document stays in the list.
    EXPECT_EQ(manager->CloseDocument(document->Unknown(), 0), S_FALSE);
    EXPECT_EQ(manager->Documents().size(), 1u);

    bool claimed = false;
    // The very same object comes back, so one file cannot end up with two documents that overwrite
    // each other's changes.
    EXPECT_EQ(manager->Open(Path(L"once.zelvxl"), claimed, error), document);
    events.claimedExtension = L".zelhoro";
    // No such file was written, yet this is no error: a listener claims the path first. Callers
    // must look at claimed before they take the null result for a failure. The capitals show that
    // case does not matter.
    EXPECT_EQ(manager->Open(Path(L"plan.ZELHORO"), claimed, error), nullptr);
    EXPECT_TRUE(claimed);
    ZEL::ComRef<IUnknown> none;
    EXPECT_EQ(manager->NewDocument(0, none.Out()), S_OK);
    // The saved document and the new one. The reopened path and the claimed file added none.
    EXPECT_EQ(manager->Documents().size(), 2u);
    EXPECT_EQ(manager->CloseDocument(nullptr, 0), E_INVALIDARG);
}

TEST_F(Documents, OnlineDataSinksHearEachRunUntilTheDocumentCloses) {
    DataDocument* document = manager->New();
    // The sink holds one reference for itself, and the document adds a second that it keeps across
    // runs and drops when it closes. The sink is on the stack, so the close at the end has to come
    // before the test returns.
    TestSink sink;
    ZEL::ComRef<IKYROnlineDataSource> source = Ask<IKYROnlineDataSource>(document->Unknown());
    ASSERT_EQ(source->AddOnlineDataSink(&sink), S_OK);
    document->StartSampling(2);
    clock.Run(3);
    document->StartSampling(20);
    document->StopSampling();
    document->SetMonitorMode(true);
    document->StartSampling(1);
    clock.Run(2);
    // A run that reaches its time is heard as ended and one cut short as stopped, a difference
    // that the document events do not make. Each run sends its setup after its start. Monitor runs
    // have no record, so they carry -1 in its place.
    EXPECT_EQ(sink.heard, (std::vector<std::string>{"started 0", "setup 0 4 recording", "ended 0",
                                                    "started 1", "setup 1 4 recording", "stopped 1",
                                                    "started -1", "setup -1 4 monitor", "ended -1"}));
    EXPECT_EQ(sink.references, 2u);
    manager->Close(*document);
    EXPECT_EQ(sink.references, 1u);
}

TEST_F(Documents, TheHardwareTellsItsStateAndTheDocumentItsChecks) {
    DataDocument* document = manager->New();
    ZEL::ComRef<IHostRecordingHardware> hardware = Ask<IHostRecordingHardware>(document->Unknown());
    ZEL::ComRef<IUnknown> device, again;
    ASSERT_EQ(hardware->GetDevice(0, 0, device.Out()), S_OK);
    hardware->GetDevice(0, 0, again.Out());
    // Asking twice gives one device object, so callers may compare the pointers.
    EXPECT_EQ(device.Get(), again.Get());

    VARIANT_BOOL flag = 0;
    hardware->CanStartSampling(0, &flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
    document->StartSampling(5);
    hardware->CanStartSampling(0, &flag);
    EXPECT_EQ(flag, VARIANT_FALSE);
    hardware->GetRunState(0, &flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
    // Stopped first, so that the check below fails for its channels and not because a run is
    // going.
    document->StopSampling();

    ZEL::ComRef<IHostSamplingCheck> check = Ask<IHostSamplingCheck>(document->Unknown());
    for (ChannelSetup& channel : document->Content().setup.channels)
        channel.enabled = false;
    BSTR message = nullptr;
    check->CanSample(&message, &flag);
    // The refusal comes with a text that the caller owns and must free.
    EXPECT_EQ(flag, VARIANT_FALSE);
    EXPECT_STREQ(message, L"No channel is enabled for sampling.");
    SysFreeString(message);

    document->Faults().hardwareMissing = true;
    BSTR text = nullptr;
    hardware->IsHardwareFound(0, &flag, &text);
    EXPECT_EQ(flag, VARIANT_FALSE);
    SysFreeString(text);
    EXPECT_EQ(document->Data()->StartSampling(5), E_FAIL);

    ZEL::ComRef<IHostSamplingSetup> setup;
    ZEL::ComRef<IHostTrigger> trigger;
    hardware->GetSamplingSetup(setup.Out());
    setup->GetTrigger(trigger.Out());
    trigger->SetMode(2);
    trigger->SetValue(0);
    // Both start away from the values just set, so the getters must really write them. The zero
    // value also shows that 0 is kept as a value and not taken as unset.
    LONG mode = 0, value = 1;
    trigger->GetMode(&mode);
    trigger->GetValue(&value);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(value, 0);

    // The file status answers the GLP interface exactly when the file has GLP status or a signature.
    for (auto [glp, signedFile] : {std::pair{false, false}, {true, false}, {false, true}}) {
        document->Content().setup.glp = glp;
        document->Content().setup.signedFile = signedFile;
        ZEL::ComRef<IUnknown> status;
        // The status object is fetched again after each change of the setup, because COM expects
        // one object to give the same answer for an interface throughout its life.
        Ask<IHostDocumentProperties>(document->Unknown())->GetStatusObject(status.Out());
        ZEL::ComRef<IHostFileStatus> file = Ask<IHostFileStatus>(status.Get());
        ZEL::ComRef<IUnknown> glpStatus;
        EXPECT_EQ(file->QueryInterface(KYR::IidOf<IHostGlpStatus>(), reinterpret_cast<void**>(glpStatus.Out())),
                  glp || signedFile ? S_OK : E_NOINTERFACE);
    }
}

TEST_F(Documents, ExtensionObjectsAreKeptPerDocumentAndKey) {
    DataDocument* first = manager->New();
    DataDocument* second = manager->New();
    TestStream extension({}, {});
    // The key belongs to one document: the second answers S_FALSE with a null pointer for the same
    // key, which tells "nothing kept here" from an error.
    first->SetExtension(0x01230000, &extension);
    ZEL::ComRef<IUnknown> found, missing;
    EXPECT_EQ(first->View()->GetExtension(0x01230000, 0, found.Out()), S_OK);
    EXPECT_EQ(found.Get(), static_cast<IUnknown*>(&extension));
    EXPECT_EQ(second->View()->GetExtension(0x01230000, 0, missing.Out()), S_FALSE);
    EXPECT_EQ(missing.Get(), nullptr);
    manager->Close(*first);
    // Closing dropped the document's own reference. As found is declared after the extension, it
    // is destroyed first and gives up its reference while the object still exists.
    EXPECT_EQ(extension.references, 2u); // ours and the one still in found
}

} // namespace
