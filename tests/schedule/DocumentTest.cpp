// The extension document and its class in the stand-in host: the settings stream it attaches to the data
// file and loads from it, the host's messages and online data, closing, and the document the host names
// as current.
#include "framework/interfaces/KyrFamilies.h"
#include "schedule/ClassIds.h"
#include "framework/interfaces/KyrMessages.h"
#include "schedule/DocumentClass.h"
#include "schedule/PersistStreamSettings.h"
#include "schedule/TheGlobal.h"
#include "schedule/VexilHoroGlobal.h"
#include "tests/schedule/DocumentHost.h"
#include "tests/schedule/FakeHost.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

namespace {

using namespace VexilHorolan;

// A message of the host with an id and nothing else.
class IdMessage : public Counted<IKYRMessage> {
public:
    // A test that makes an IdMessage keeps it on its own stack: Counted never deletes, so the
    // message only has to outlive the HandleMessage call it is passed to.
    explicit IdMessage(ULONG messageId) : id(messageId) {}
    HRESULT STDMETHODCALLTYPE GetId(ULONG* value) override {
        *value = id;
        return S_OK;
    }
    // This and the getters below write a zero or null and succeed, so a handler that looks past
    // the id finds defined values rather than leftovers in its own variables.
    HRESULT STDMETHODCALLTYPE GetFlags(ULONG* flags) override {
        *flags = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetData(const void** data) override {
        *data = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetValue(ULONG, LONG_PTR* value) override {
        *value = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPoint(POINT* point) override {
        *point = {};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSender(const void*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsFromSender(const void*, VARIANT_BOOL* result) override {
        *result = VARIANT_FALSE;
        return S_OK;
    }
    ULONG id;
};

using Bytes = std::vector<unsigned char>;

// Reads a reference count through IUnknown alone: Release returns the count left after it, which
// equals the count before the AddRef. The object must be alive, with a count of at least 1, or the
// Release would end it.
ULONG Refs(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

// The first bytes of a stream that promises more records than it holds.
Bytes DamagedStream() {
    Bytes bytes;
    // Each word is written low byte first, so 7 becomes 07 00 00 00 and the seven words give 28
    // bytes.
    for (unsigned long word : {0x5513AAAAul, 7ul, 0ul, 1ul, 0xFFFFFFFFul, 0ul, 0ul})
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(word >> (8 * i)));
    return bytes;
}

// Replaces the data of the data file's one extension stream.
void ReplaceExtensionStream(const std::wstring& path, const Bytes& bytes) {
    // Exclusive sharing means that the data file must not be open elsewhere, so a test closes its
    // document before it calls this. OLE demands the exclusive flag for the inner storage and the
    // stream as well.
    constexpr DWORD Mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    IStorage* root = nullptr;
    IStorage* extensions = nullptr;
    IStream* stream = nullptr;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, Mode, nullptr, 0, &root), S_OK);
    ASSERT_EQ(root->OpenStorage(L"Extensions", nullptr, Mode, nullptr, 0, &extensions), S_OK);
    // STGM_CREATE drops the stream already stored under that name, so the new bytes replace the
    // old ones whole even when they are fewer.
    ASSERT_EQ(extensions->CreateStream(L"S1", STGM_CREATE | Mode, 0, 0, &stream), S_OK);
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    stream->Release();
    // The stream is released first, then the inner storage is committed, then the root: changes
    // pass outwards, and the file is complete once the root is released.
    extensions->Commit(STGC_DEFAULT);
    extensions->Release();
    root->Commit(STGC_DEFAULT);
    root->Release();
}

// NewDocument goes through the host's own path, so the records and the attached stream seen here
// come from the extension's reaction to the opening, with no call by the test.
TEST_F(DocumentHost, ANewDataDocumentGetsThreeDefaultRecordsAndItsStreamAttachedOnce) {
    DataDocument* data = NewDocument();
    Document* document = ExtensionOf(data);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->settingsStream->records.size(), 3u);
    for (const HwTypeSettings& record : document->settingsStream->records)
        EXPECT_TRUE(record == HwTypeSettings());
    // The extension's own flag and the host's count are both checked, since the flag is what the
    // extension remembers and the count is what the host really holds.
    EXPECT_TRUE(document->streamAttached);
    EXPECT_EQ(data->Streams().AttachedCount(), 1u);

    // The host raising the event again attaches nothing more; different values change nothing.
    const KYREventWord self = reinterpret_cast<KYREventWord>(data->View());
    // The event carries two words, and the document takes it for its own opening when both name
    // its view. This pair does match, so only the earlier attachment keeps the count at 1.
    document->OnDocumentOpened(self, self);
    // The list is emptied first so that a mismatched pair taken for an opening would show itself
    // by filling the records again.
    document->settingsStream->records.clear();
    document->OnDocumentOpened(self, self + 8);
    EXPECT_TRUE(document->settingsStream->records.empty());
    EXPECT_EQ(data->Streams().AttachedCount(), 1u);
}

TEST_F(DocumentHost, TheHostAsksForTheSettingsStreamBySelectors) {
    Document* document = ExtensionOf(NewDocument());
    IPersistStream* stream = document->settingsStream;
    // The count is taken before the calls, so the test can tell that the answer below costs
    // exactly one reference.
    const ULONG refs = Refs(stream);
    // Both pointers start as a non-null dummy, so the null checks below pass only if the call
    // really wrote to them. The dummies are never dereferenced.
    IUnknown* first = reinterpret_cast<IUnknown*>(1);
    IUnknown* second = reinterpret_cast<IUnknown*>(1);
    // Selector pair 0 and 1 has nothing to give: S_FALSE, with both results nulled. Pair 0 and 2
    // gives the settings stream in the second result and leaves the first null.
    EXPECT_EQ(document->GetPersistInterfaces(0, 1, &first, &second), S_FALSE);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(document->GetPersistInterfaces(0, 2, &first, &second), S_OK);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, static_cast<IUnknown*>(stream));
    EXPECT_EQ(Refs(stream), refs + 1);
    // The reference came with the returned pointer and belongs to the caller, so the test gives it
    // back.
    second->Release();
}

TEST_F(DocumentHost, ADataFileSavedWithItsScheduleReopensWithIt) {
    TempFolder folder;
    const std::wstring path = folder / L"night.zelvxl";
    DataDocument* data = NewDocument();
    Document* document = ExtensionOf(data);
    // Record 1 is the one that goes with HwPod here: the slot marked used in it reappears in the
    // transmitter list after the file is opened again.
    ScheduleSettings& pod = document->settingsStream->records[1].settings;
    pod.summary = L"Night run";
    pod.slots[3].used = true;
    pod.slots[3].tx = 7;
    // Null timing and a null list are allowed. The call is here for the hardware kind, which must
    // survive the saving.
    document->SetScheduleState(nullptr, nullptr, VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE, HwPod, -1);
    std::wstring error;
    ASSERT_TRUE(data->Save(path, false, error)) << Utf8(error);
    // Closing first makes the later Open build a new document and a new extension, so what is
    // checked afterwards can only have come from the file.
    services->Documents().Close(*data);

    bool claimed = false;
    DataDocument* reopened = services->Documents().Open(path, claimed, error);
    ASSERT_NE(reopened, nullptr) << Utf8(error);
    Document* again = ExtensionOf(reopened);
    ASSERT_NE(again, nullptr);
    // Tells records read from the file from the three defaults, which would pass the size check
    // just as well.
    EXPECT_TRUE(again->settingsStream->loaded);
    ASSERT_EQ(again->settingsStream->records.size(), 3u);
    EXPECT_STREQ(again->settingsStream->records[1].settings.summary.c_str(), L"Night run");
    EXPECT_EQ(again->settingsStream->hwKind, HwPod);
    // No list was ever handed over, yet slot 3 with transmitter 7 is there: the only used slot of
    // record 1 gives one index and one number, at the same position in both vectors.
    EXPECT_EQ(again->txList.slotIndexes, std::vector<int>{3});
    EXPECT_EQ(again->txList.txNumbers, std::vector<int>{7});
    EXPECT_EQ(reopened->Streams().AttachedCount(), 1u);
    // No stream of the file may be left waiting for somebody to claim it once the extension has
    // attached its own.
    EXPECT_EQ(reopened->Streams().WaitingCount(), 0u);
}

TEST_F(DocumentHost, ADataFileWithADamagedSettingsStreamOpensWithTheDefaults) {
    TempFolder folder;
    const std::wstring path = folder / L"damaged.zelvxl";
    DataDocument* data = NewDocument();
    // Makes the saved record differ from a default one, so the comparison at the end would notice
    // if any of the saved text came through.
    ExtensionOf(data)->settingsStream->records[0].settings.summary = L"lost";
    std::wstring error;
    ASSERT_TRUE(data->Save(path, false, error));
    services->Documents().Close(*data);
    // Has to stand between Close and Open, because it needs the file to itself and the next Open
    // must already find the damaged bytes.
    ReplaceExtensionStream(path, DamagedStream());

    bool claimed = false;
    DataDocument* reopened = services->Documents().Open(path, claimed, error);
    ASSERT_NE(reopened, nullptr) << Utf8(error);
    Document* document = ExtensionOf(reopened);
    // A damaged stream does not make Open fail. The document falls back to three default records,
    // with nothing kept from a partial read, and its stream is still attached once so that it can
    // be saved again.
    ASSERT_EQ(document->settingsStream->records.size(), 3u);
    for (const HwTypeSettings& record : document->settingsStream->records)
        EXPECT_TRUE(record == HwTypeSettings());
    EXPECT_EQ(reopened->Streams().AttachedCount(), 1u);
}

TEST_F(DocumentHost, DocumentMessagesOneAndSixStopSamplingOnlyWhileAScheduleRuns) {
    DataDocument* data = NewDocument();
    Document* document = ExtensionOf(data);
    // The test never runs the clock after this, so an end of sampling seen below comes from a
    // message and not from the 100 seconds running out.
    ASSERT_EQ(data->StartSampling(100.0), S_OK);
    IdMessage one(MsgIdClass<&KYRDocumentMessagesGUID, 1>::Get());
    IdMessage six(MsgIdClass<&KYRDocumentMessagesGUID, 6>::Get());
    IdMessage seven(MsgIdClass<&KYRDocumentMessagesGUID, 7>::Get());
    // The document has a HandleMessage from IMessageHook and another from IMessageHandler. The
    // pointer type selects the hook's, which the host calls; the test of the stop messages goes
    // through the other.
    IMessageHook* hook = document;
    EXPECT_EQ(hook->HandleMessage(&one), S_OK);
    EXPECT_TRUE(data->Sampling().Active());
    // The flag is set by hand, so the test needs no real schedule. Message 7 then shows that
    // running alone is not enough and that the id counts too.
    document->running = true;
    EXPECT_EQ(hook->HandleMessage(&seven), S_OK);
    EXPECT_TRUE(data->Sampling().Active());
    EXPECT_EQ(hook->HandleMessage(&six), S_OK);
    EXPECT_FALSE(data->Sampling().Active());
    // A null message is accepted with S_OK, like the messages the hook takes no interest in.
    EXPECT_EQ(hook->HandleMessage(nullptr), S_OK);
}

TEST_F(DocumentHost, OnlineDataTellWhetherDataFlowAndWhetherTheyAreRecorded) {
    DataDocument* data = NewDocument();
    Document* document = ExtensionOf(data);
    // Starts as true so that the false below must have been written by the call, which fills in
    // its result even when it returns E_FAIL.
    VARIANT_BOOL flowing = VARIANT_TRUE;
    EXPECT_EQ(document->IsScheduleFlagSet(&flowing), E_FAIL);
    EXPECT_EQ(flowing, VARIANT_FALSE);
    ASSERT_EQ(data->StartSampling(5.0), S_OK);
    EXPECT_EQ(document->IsScheduleFlagSet(&flowing), S_OK);
    EXPECT_EQ(flowing, VARIANT_TRUE);
    EXPECT_FALSE(document->settingsStream->monitorMode);
    // Six seconds on the virtual clock take the five-second recording past its end, and the flag
    // falls back without a stop from the test.
    clock.Run(6.0);
    EXPECT_EQ(document->IsScheduleFlagSet(&flowing), E_FAIL);

    // The mode is set before the start, so the sampling set up next counts as watched rather than
    // recorded.
    data->SetMonitorMode(true);
    ASSERT_EQ(data->StartSampling(5.0), S_OK);
    EXPECT_TRUE(document->settingsStream->monitorMode);
    EXPECT_TRUE(document->receivingData);
    // Calls the sink directly in place of the host. With VARIANT_TRUE as the last argument the
    // data are recorded, so monitorMode is cleared even though the host document is still in its
    // monitor mode.
    document->OnSamplingSetup(0, 4, 0.1, 5.0, 2, 0, 0, 0, 0, 0, 0, VARIANT_TRUE);
    EXPECT_FALSE(document->settingsStream->monitorMode);
    // Neither start value is the expected one, 0 for pending and 100 for percent, so both checks
    // need a real write.
    LONG pending = 5, percent = 0;
    EXPECT_EQ(document->OnSamplingEnded(0, &pending), S_OK);
    EXPECT_EQ(pending, 0);
    EXPECT_FALSE(document->receivingData);
    EXPECT_EQ(document->GetProgress(0, 0, 0, &percent), S_OK);
    EXPECT_EQ(percent, 100);
    EXPECT_EQ(document->Suspend(), E_NOTIMPL);
}

TEST_F(DocumentHost, TheRecordModeEventSetsMonitorMode) {
    DataDocument* data = NewDocument();
    Document* document = ExtensionOf(data);
    // No sampling is started here: the event the host raises on the change is enough to carry the
    // mode over, in both directions.
    data->SetMonitorMode(true);
    EXPECT_TRUE(document->settingsStream->monitorMode);
    data->SetMonitorMode(false);
    EXPECT_FALSE(document->settingsStream->monitorMode);
}

TEST_F(DocumentHost, StopMessagesStopTheScheduleOnlyWhileItRuns) {
    Document* document = ExtensionOf(NewDocument());
    IdMessage stop(MsgIdClass<&KYRDocumentMessagesGUID, 0x2F>::Get());
    IdMessage stopToo(MsgIdClass<&KYRDocumentMessagesGUID, 0x31>::Get());
    // AutosaveReady serves as the visible trace of a stop. It belongs to the shared global object
    // and may be left set by an earlier test, so it is cleared first.
    TheGlobal().SetAutosaveReady(false);
    // With no schedule running the message is still answered with 1, but the flag stays as it was.
    EXPECT_EQ(document->OnStopMessage(&stop), 1);
    EXPECT_FALSE(TheGlobal().AutosaveReady());
    document->running = true;
    // The framework's dispatch: the message goes on to the host after the document has seen it.
    static_cast<IMessageHandler*>(document)->HandleMessage(&stopToo);
    EXPECT_TRUE(TheGlobal().AutosaveReady());
}

TEST_F(DocumentHost, TheScheduleStateIsMirrored) {
    Document* document = ExtensionOf(NewDocument());
    ScheduleTiming timing;
    timing.recordSeconds = 42.0;
    IdList list;
    // Slot index 1 with transmitter number 9; only the number is checked below.
    list.Append(1, 9);
    // The fourth argument is a plain 1 while VARIANT_TRUE is -1, so the flags must be judged by
    // being nonzero and not by equality with VARIANT_TRUE.
    document->SetScheduleState(&timing, &list, VARIANT_TRUE, 1, VARIANT_TRUE, HwStim, 0);
    EXPECT_EQ(document->timing.recordSeconds, 42.0);
    EXPECT_EQ(document->txList.txNumbers, std::vector<int>{9});
    EXPECT_TRUE(document->running && document->addComments);
    EXPECT_TRUE(document->settingsStream->autosave);
    EXPECT_EQ(document->settingsStream->hwKind, HwStim);
    EXPECT_EQ(document->settingsStream->currentTx, 0);
}

// A host document object of the test's own that records where hooks and sinks are added and removed
// and takes no reference on them.
class FakeDataDocument : public Counted<IHostDataDocument, IKYRMessageHookSite, IKYROnlineDataSource> {
public:
    HRESULT STDMETHODCALLTYPE GetPartA(IUnknown** part) override { return None(part); }
    HRESULT STDMETHODCALLTYPE GetDataSource(IHostDataSource** source) override {
        *source = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetPartB(IUnknown** part) override { return None(part); }
    HRESULT STDMETHODCALLTYPE StartSampling(double) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE StopSampling() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddComment(ULONG, LONG, HostDataPosition, ZEL::IZELString*, ULONG,
                                         ULONG) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetRecordingHardware(IHostRecordingHardware** hardware) override {
        *hardware = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetPartC(IUnknown** part) override { return None(part); }
    HRESULT STDMETHODCALLTYPE GetChannelList(IHostChannelList** list) override {
        *list = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE AddMessageHook(IMessageHook* hook) override { return Note("add hook", hook); }
    HRESULT STDMETHODCALLTYPE RemoveMessageHook(IMessageHook* hook) override {
        return Note("remove hook", hook);
    }
    HRESULT STDMETHODCALLTYPE AddOnlineDataSink(IOnlineDataSink* sink) override {
        return Note("add sink", sink);
    }
    HRESULT STDMETHODCALLTYPE RemoveOnlineDataSink(IOnlineDataSink* sink) override {
        return Note("remove sink", sink);
    }

    // The calls in the order they came, each with the address it was given, so a comparison with a
    // whole list checks order, number and object at once.
    std::vector<std::pair<std::string, void*>> calls;

private:
    // Nulls the result even though it fails, as COM expects of out parameters.
    static HRESULT None(IUnknown** part) {
        *part = nullptr;
        return E_NOTIMPL;
    }
    // The address is stored as that of the interface the caller passed. A test must therefore
    // compare it with a pointer of the same interface type, since the bases of one object lie at
    // different addresses. S_OK lets the document believe it has joined.
    HRESULT Note(const char* call, void* object) {
        calls.emplace_back(call, object);
        return S_OK;
    }
};

TEST_F(DocumentHost, CloseAndTheDestructorTakeTheHookAndTheSinkOffTheObjectTheyJoined) {
    FakeDataDocument host;
    // Built directly on the fake, past the document class, so the calls recorded come from the
    // constructor alone.
    auto* closed = new Document(static_cast<IHostDataDocument*>(&host), nullptr, 0);
    // A new document starts with no references, so this one makes the test its owner and the
    // matching Release destroys it.
    closed->AddRef();
    IMessageHook* hook = closed;
    IOnlineDataSink* sink = closed;
    using Calls = std::vector<std::pair<std::string, void*>>;
    EXPECT_EQ(host.calls, (Calls{{"add hook", hook}, {"add sink", sink}}));
    EXPECT_EQ(closed->Close(), S_OK);
    EXPECT_EQ(host.calls,
              (Calls{{"add hook", hook}, {"add sink", sink}, {"remove hook", hook}, {"remove sink", sink}}));
    // Close already lets go of the settings stream, so the member must not be used between Close
    // and the last Release.
    EXPECT_EQ(closed->settingsStream, nullptr);
    closed->Release();
    // After Close nothing of the host is touched again.
    EXPECT_EQ(host.calls.size(), 4u);
    // Back at 0: the document has returned every reference it took on the host object.
    EXPECT_EQ(host.refs, 0);

    host.calls.clear();
    auto* dropped = new Document(static_cast<IHostDataDocument*>(&host), nullptr, 0);
    dropped->AddRef();
    // Both addresses are taken while the document lives. After the Release only their values are
    // compared, and nothing is read through them.
    hook = dropped;
    sink = dropped;
    // No Close came before, so here the destructor has to do the removals, in the same order as
    // Close does.
    dropped->Release();
    EXPECT_EQ(host.calls,
              (Calls{{"add hook", hook}, {"add sink", sink}, {"remove hook", hook}, {"remove sink", sink}}));
    EXPECT_EQ(host.refs, 0);
}

TEST_F(DocumentHost, TheDocumentClassHoldsTheDocumentNamedCurrent) {
    auto* documentClass = new DocumentClass;
    documentClass->AddRef();
    IDocumentClass* asHost = documentClass;
    Document* a = ExtensionOf(NewDocument());
    Document* b = ExtensionOf(NewDocument());
    // The document reaches IUnknown through several bases, so the cast names one of them to be
    // unambiguous.
    IUnknown* unknownA = static_cast<ICustomDocument2*>(a);
    IUnknown* unknownB = static_cast<ICustomDocument2*>(b);
    // Only differences from these counts matter, because the host holds references of its own on
    // both documents.
    const ULONG refsA = Refs(unknownA), refsB = Refs(unknownB);

    EXPECT_EQ(asHost->SetCurrentDocument(unknownA), S_OK);
    EXPECT_EQ(CurrentHoroDocument(), static_cast<IVexilHoroDoc*>(a));
    EXPECT_EQ(Refs(unknownA), refsA + 1);
    // Naming another document releases the one before it, so at most one extra reference exists at
    // a time.
    EXPECT_EQ(asHost->SetCurrentDocument(unknownB), S_OK);
    EXPECT_EQ(Refs(unknownA), refsA);
    EXPECT_EQ(Refs(unknownB), refsB + 1);
    // Another document, or none, leaves the held one in place.
    EXPECT_EQ(asHost->ClearCurrentDocument(unknownA), S_OK);
    EXPECT_EQ(asHost->ClearCurrentDocument(nullptr), S_OK);
    EXPECT_EQ(CurrentHoroDocument(), static_cast<IVexilHoroDoc*>(b));
    EXPECT_EQ(asHost->ClearCurrentDocument(unknownB), S_OK);
    EXPECT_EQ(CurrentHoroDocument(), nullptr);
    EXPECT_EQ(Refs(unknownB), refsB);
    // A document of another kind holds nothing and still lets go of the one before.
    asHost->SetCurrentDocument(unknownA);
    // QueryInterface on this object always fails, so the class finds no document interface to
    // hold.
    BareUnknown stranger;
    EXPECT_EQ(asHost->SetCurrentDocument(&stranger), S_OK);
    EXPECT_EQ(CurrentHoroDocument(), nullptr);
    EXPECT_EQ(Refs(unknownA), refsA);
    // The global object's termination lets go of the held document while the host still runs.
    asHost->SetCurrentDocument(unknownA);
    {
        VexilHoroGlobal global;
        // This global object was made a moment ago and never saw the document, yet its Term clears
        // it: the current document is shared by the program, not kept per object.
        EXPECT_EQ(global.Term(), S_OK);
    }
    EXPECT_EQ(CurrentHoroDocument(), nullptr);
    EXPECT_EQ(Refs(unknownA), refsA);
    documentClass->Release();
}

TEST_F(DocumentHost, TheDocumentClassAnswersItselfAndThenTheFrameworksInterfaces) {
    auto* documentClass = new DocumentClass;
    documentClass->AddRef();
    void* object = nullptr;
    EXPECT_EQ(documentClass->QueryInterface(KYR::IidOf<IDocumentClass>(), &object), S_OK);
    EXPECT_EQ(object, static_cast<IDocumentClass*>(documentClass));
    // Each successful QueryInterface adds a reference, given back right after the check. The
    // refused request for IMessageHook adds none and so has no Release.
    documentClass->Release();
    EXPECT_EQ(documentClass->QueryInterface(KYR::IidOf<ICustomDocClass>(), &object), S_OK);
    EXPECT_EQ(object, static_cast<ICustomDocClass*>(documentClass));
    documentClass->Release();
    EXPECT_EQ(documentClass->QueryInterface(KYR::IidOf<IMessageHook>(), &object), E_NOINTERFACE);
    BSTR name = nullptr;
    documentClass->GetName(&name);
    EXPECT_STREQ(name, L"Vexil Horolan Document");
    // The name is a BSTR that the caller owns and must free.
    SysFreeString(name);
    GUID clsid{};
    documentClass->GetDocumentClsid(&clsid);
    EXPECT_EQ(clsid, DocumentCLSID);
    documentClass->GetClassID(&clsid);
    EXPECT_EQ(clsid, KYRCustomDocClassId);
    ULONG value = 0, key = 0;
    documentClass->GetClassValue(&value);
    documentClass->GetMessageClassId(&key);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(key, ULONG((MsgIdClass<&DocumentCLSID, 0>::Get())));
    EXPECT_EQ(ULONG(DocumentHelpId()), ULONG((MsgIdClass<&DocumentCLSID, 2>::Get())));
    // The number given to MsgIdClass ends up in the low 16 bits of the id, so the 2 used for the
    // help id can be read back from it.
    EXPECT_EQ(DocumentHelpId() & 0xFFFF, 2u);

    ICustomDocument* made = nullptr;
    DataDocument* data = NewDocument();
    // The host document already has its extension from NewDocument; this makes a second one on the
    // same object, owned by the test.
    EXPECT_EQ(documentClass->CreateDocument(0, data->Unknown(), 0, &made, 0), S_OK);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<Document*>(made), nullptr);
    // Close takes the second extension off the host document, which lives on; Release then drops
    // the reference that CreateDocument returned.
    made->Close();
    made->Release();
    // A count of 0 proves that each reference taken in this test was returned.
    EXPECT_EQ(documentClass->Release(), 0u);
}

} // namespace
