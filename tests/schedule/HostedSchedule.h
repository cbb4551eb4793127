// A running schedule in this process: the global object over the stand-in host's documents and devices
// on the host's virtual clock, which the library's clock reads too. The status panel is a test
// double whose timer the fixture stands in for: each second the host runs, then the runner ticks while the
// panel's timer runs. The host's events reach the global object as its event map would pass them on.
#pragma once

#include "host/boxes/MessageBoxAnswerer.h"
#include "host/vexil/clock/HostClock.h"
#include "host/vexil/devices/RecordingUnit.h"
#include "host/vexil/documents/DocumentManager.h"
#include "schedule/IVexilHoroDoc.h"
#include "schedule/TickRunner.h"
#include "schedule/VexilHoroGlobal.h"
#include "host/boxes/Utf8.h"
#include "tests/schedule/FakeHost.h"
#include "tests/schedule/FakeWindows.h"
#include "utility/Clock.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

// The extension document of one host document: it mirrors the schedule state and keeps the comments the
// global object hands it for its own data document.
class MirrorDocument : public Counted<VexilHorolan::IVexilHoroDoc> {
public:
    MirrorDocument(IHostDataDocument* own, std::string title, std::vector<std::string>& comments)
        : own_(own), title_(std::move(title)), comments_(comments) {}

    HRESULT STDMETHODCALLTYPE IsScheduleFlagSet(VARIANT_BOOL* flag) override {
        *flag = VARIANT_FALSE;
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE IsUnsaved(IHostDataDocument* document, VARIANT_BOOL* value) override {
        *value = unsaved ? VARIANT_TRUE : VARIANT_FALSE;
        return document == own_ && unsaved ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE AddComment(IHostDataDocument* document, ZEL::String text,
                                         VARIANT_BOOL) override;
    HRESULT STDMETHODCALLTYPE SetScheduleState(const VexilHorolan::ScheduleTiming*,
                                               const VexilHorolan::IdList*, VARIANT_BOOL isRunning,
                                               VARIANT_BOOL, VARIANT_BOOL, LONG, LONG tx) override {
        running = isRunning != 0;
        currentTx = tx;
        ++updates;
        return S_OK;
    }

    bool unsaved = false;
    bool running = false;
    LONG currentTx = -1;
    int updates = 0;

private:
    IHostDataDocument* own_;
    std::string title_;
    std::vector<std::string>& comments_;
};

class HostedSchedule {
public:
    HostedSchedule();
    ~HostedSchedule();
    HostedSchedule(const HostedSchedule&) = delete;
    HostedSchedule& operator=(const HostedSchedule&) = delete;

    // A new host document with its extension document, opened into the schedule's slots.
    DataDocument* NewDocument();
    // A pod on input 0 of the document's recording unit, its transmitter switched on.
    SimulatedPod* AttachPod(DataDocument* document);
    // The pod proxy serves the schedule.
    void UsePod();
    // The current record: record seconds of recording every interval seconds over the documents
    // numbered (from 0), with the gap and cycle as the settings dialog works them out.
    VexilHorolan::ScheduleSettings& Plan(double recordSeconds, double everySeconds,
                                         std::vector<int> documents);
    // The panel's Start: the panel opens, then the schedule starts now.
    HRESULT StartFromPanel();
    // Runs the host and the runner for that many seconds.
    void RunSeconds(int seconds);
    // Runs until the predicate holds, for at most that many seconds; false when it did not.
    template <class Predicate> bool RunUntil(Predicate done, int seconds) {
        clock.Stir();
        for (int i = 0; i < seconds; ++i) {
            if (done())
                return true;
            RunSecond();
        }
        return done();
    }
    // Runs until the clock reads the local time "YYYY-MM-DD HH:MM:SS".
    void RunUntil(const wchar_t* time);
    void SetClock(const wchar_t* time);
    // The transcript lines that start with prefix.
    std::vector<std::string> Lines(const std::string& prefix) const;
    // Whether any document samples now.
    bool AnySampling() const;
    FakePanel* Panel() const;

    HostClock& clock = HostClock::Instance();
    DocumentEventHub hub;
    // The transcript, with the message boxes as "box: <caption>: <text>".
    std::vector<std::string> transcript;
    std::vector<std::string> comments;
    FakeWindows windows;
    FakeApplication application;
    DocumentManager* manager = nullptr;
    std::deque<MirrorDocument> mirrors;
    std::vector<DataDocument*> documents;
    std::unique_ptr<VexilHorolan::VexilHoroGlobal> global;
    // Ticks of the runner so far.
    long ticks = 0;

private:
    // One second of the host, then the runner's tick while the panel's timer runs. What the test did
    // before a run is handled first (Stir); after that the host's queue is looked at only when the host's
    // work stirs it, as the runner's tick posts nothing.
    void RunSecond();

    // The host's events, as the global object's event map passes them on.
    class Events final : public DocumentEvents {
    public:
        explicit Events(HostedSchedule& host) : host_(host) {}
        void RecordingStopped(DataDocument&, LONG) override;
        void SamplingStatus(DataDocument&, HRESULT status) override;
        void Closed(DataDocument& document) override;

    private:
        HostedSchedule& host_;
    } events_{*this};

    ZEL::ClockFunction previousClock_;
    // The window that holds the documents' frames.
    HWND mainWindow_ = nullptr;

public:
    MessageBoxAnswerer answerer{[this](const MessageBoxAnswerer::Box& box) {
        transcript.push_back("box: " + Utf8(box.caption) + ": " + Utf8(box.text));
    }};
};
