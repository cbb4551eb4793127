// The documents' events as an observer of the framework receives them: on the document manager and on
// the documents, with their keys and records, and files an observer takes.
#include "framework/interfaces/HostEvents.h"
#include "utility/ComRef.h"
#include "host/vexil/documents/FrameworkEvents.h"
#include "tests/host/DocumentFixture.h"

namespace {

// Subscribes to the keys it is given and writes down what it hears.
class TestObserver final : public IObserver {
public:
    explicit TestObserver(std::vector<ULONG> keys) : keys_(std::move(keys)) {}

    // One Notify call flattened to plain values. Words the event's record does not supply stay 0,
    // and the path stays empty unless the event is a FileOpen.
    struct Heard {
        IUnknown* source;
        ULONG key;
        KYREventWord first, second;
        LONG recordsNow; // records of the document when a recording-started event came
        std::wstring path;
    };
    std::vector<Heard> heard;
    // Set by a test once it has a document; while it is null, recordsNow is -1, which cannot be
    // mistaken for an empty document's 0.
    DataDocument* watched = nullptr;
    // While true, Notify answers a FileOpen event by writing S_OK through the record's third word,
    // which is how an observer claims the file.
    bool takeFiles = false;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Constant counts, because the observers are members of the fixture and live as long as it
    // does; Release must not delete them.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // The tests do not call this themselves: they hand the observer to AttachObserver and rely on
    // being called back here, since the keys are registered nowhere else.
    HRESULT STDMETHODCALLTYPE Subscribe(IKYRObservable* source) override {
        for (ULONG key : keys_)
            source->AddObserver(this, key, 0);
        return S_OK;
    }
    // The layout behind data depends on the key, so the key has to be tested before the cast. A
    // new key with another record needs its own branch ahead of the last one, which reads a single
    // word.
    HRESULT STDMETHODCALLTYPE Notify(IUnknown* source, ULONG key, LONG_PTR, const void* data) override {
        Heard event{source, key, 0, 0, watched ? LONG(watched->Content().records.size()) : -1, {}};
        if (key == HostEvent::DocumentOpened || key == HostEvent::DocumentClosed ||
            key == HostEvent::PathChanged) {
            auto* record = static_cast<const KYRTwoWordsEvent*>(data);
            event.first = record->first;
            event.second = record->second;
        } else if (key == HostEvent::SamplingStatus) {
            event.first = static_cast<const KYRRecord36*>(data)->values[4];
        } else if (key == HostEvent::FileOpen) {
            auto* record = static_cast<const KYRThreeWordsEvent*>(data);
            // The first word is the address of a wide string. It is copied into the event, so the
            // test can compare it after the call has returned.
            event.path = reinterpret_cast<const wchar_t*>(record->first);
            if (takeFiles)
                *reinterpret_cast<HRESULT*>(record->third) = S_OK;
        } else if (key == HostEvent::RecordMode) {
            event.first = static_cast<const KYRBoolEvent*>(data)->value;
        } else if (data && key != HostEvent::StopRequest) {
            // A StopRequest is recorded without looking at its data, so its first word stays 0; so
            // does that of an event that comes with null data.
            event.first = static_cast<const KYRWordEvent*>(data)->value;
        }
        heard.push_back(event);
        return S_OK;
    }

private:
    std::vector<ULONG> keys_;
};

class FrameworkEventsTest : public DocumentFixture {
protected:
    FrameworkEventsTest() { hub.Add(framework); }
    // Closing comes before the removal, so that the framework is still in the hub while documents
    // close. Both happen before the members, observers included, are destroyed.
    ~FrameworkEventsTest() override {
        manager->CloseAll();
        hub.Remove(framework);
    }

    FrameworkEvents framework{*manager, nullptr};
    // Without a message registry the host events are numbered in family 0.
    TestObserver onManager{{HostEvent::DocumentOpened, HostEvent::DocumentClosed, HostEvent::FileOpen}};
    TestObserver onDocument{{HostEvent::DocumentOpened, HostEvent::RecordingStarted,
                             HostEvent::RecordingStopped, HostEvent::SamplingStatus, HostEvent::RecordMode,
                             HostEvent::PathChanged, HostEvent::HardwareChanged, HostEvent::StopRequest,
                             HostEvent::DocumentClosed}};
};

TEST_F(FrameworkEventsTest, TheManagerAndTheDocumentsRaiseTheirEventsWithTheDocumentAsTheyEnumerateIt) {
    ASSERT_EQ(manager->AttachObserver(&onManager), S_OK);
    DataDocument* document = manager->New();
    IHostDocumentView* view = document->View();
    ASSERT_EQ(onManager.heard.size(), 1u);
    EXPECT_EQ(onManager.heard[0].key, HostEvent::DocumentOpened);
    // The cast through IKYRDocumentManager picks one particular IUnknown of the manager, as the
    // comparison is by address.
    EXPECT_EQ(onManager.heard[0].source, static_cast<IUnknown*>(static_cast<IKYRDocumentManager*>(manager)));
    EXPECT_EQ(onManager.heard[0].first, reinterpret_cast<KYREventWord>(view));
    EXPECT_EQ(onManager.heard[0].second, reinterpret_cast<KYREventWord>(view));

    ZEL::ComRef<IKYRObservable> source;
    document->Unknown()->QueryInterface(KYR::IidOf<IKYRObservable>(), reinterpret_cast<void**>(source.Out()));
    // The document is already open when this observer attaches, so the DocumentOpened among its
    // keys is not heard and its list begins with RecordingStarted.
    ASSERT_EQ(source->AttachObserver(&onDocument), S_OK);
    onDocument.watched = document;
    // The clock is run past the length asked for, so the recording ends by itself and its stop
    // event precedes the sampling status below.
    document->StartSampling(2);
    clock.Run(3);
    hub.SamplingStatus(*document, HRESULT(0x800B0007));
    // Switching the monitor on is heard as RecordMode with value 0: the event tells whether the
    // document records, not whether it monitors.
    document->SetMonitorMode(true);
    hub.HardwareChanged(*document);
    hub.StopRequested(*document);
    std::wstring error;
    document->Save(Path(L"raised.zelvxl"), false, error);
    manager->Close(*document);

    // Pairing key and first word lets one comparison check the order, the number and the payload
    // of the events; a missing or extra event fails it too.
    std::vector<std::pair<ULONG, KYREventWord>> keys;
    for (const auto& event : onDocument.heard) {
        EXPECT_EQ(event.source, document->Unknown());
        keys.emplace_back(event.key, event.first);
    }
    EXPECT_EQ(keys, (std::vector<std::pair<ULONG, KYREventWord>>{
                        {HostEvent::RecordingStarted, 0},
                        {HostEvent::RecordingStopped, 0},
                        {HostEvent::SamplingStatus, 0x800B0007},
                        {HostEvent::RecordMode, 0},
                        {HostEvent::HardwareChanged, 0},
                        {HostEvent::StopRequest, 0},
                        {HostEvent::PathChanged, reinterpret_cast<KYREventWord>(view)},
                        {HostEvent::DocumentClosed, reinterpret_cast<KYREventWord>(view)},
                    }));
    // The recording-started event comes before the new record is counted.
    EXPECT_EQ(onDocument.heard[0].recordsNow, 0);
    EXPECT_EQ(onManager.heard.back().key, HostEvent::DocumentClosed);
}

TEST_F(FrameworkEventsTest, AFileAnObserverTakesIsNotOpenedByTheHost) {
    manager->AttachObserver(&onManager);
    bool claimed = false;
    std::wstring error;
    // Open returns null in both halves of this test, so the claimed flag is what tells a file
    // taken by an observer from one that was not.
    EXPECT_EQ(manager->Open(Path(L"plan.zelhoro"), claimed, error), nullptr);
    EXPECT_FALSE(claimed);
    onManager.takeFiles = true;
    EXPECT_EQ(manager->Open(Path(L"plan.zelhoro"), claimed, error), nullptr);
    EXPECT_TRUE(claimed);
    // Two FileOpen events and nothing else: a DocumentOpened would have been counted here as well.
    ASSERT_EQ(onManager.heard.size(), 2u);
    EXPECT_EQ(onManager.heard[1].path, Path(L"plan.zelhoro"));

    // An observer taken off hears nothing more.
    manager->RemoveObserver(&onManager);
    manager->New();
    EXPECT_EQ(onManager.heard.size(), 2u);
}

} // namespace
