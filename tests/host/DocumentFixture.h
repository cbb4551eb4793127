// Host documents in the test's own process, on virtual time: a document manager whose events and
// transcript lines the test reads; a test adds listeners of its own to the hub.
#pragma once

#include "host/boxes/Utf8.h"
#include "host/vexil/clock/ClockText.h"
#include "host/vexil/clock/HostClock.h"
#include "host/vexil/documents/DocumentManager.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Records the events as lines: "<event> <title> [value]".
class EventLog final : public DocumentEvents {
public:
    std::vector<std::string> lines;
    // Record count of the document when its recording-started event came.
    std::vector<size_t> recordsAtStart;
    // A file is claimed when its path ends in this text, whatever the case. While it is empty no
    // file is claimed, so tests that leave it alone open their files as documents.
    std::wstring claimedExtension;

    void Created(DataDocument& d) override { Add("created", d); }
    void Opened(DataDocument& d) override { Add("opened", d); }
    void Closing(DataDocument& d) override { Add("closing", d); }
    void Closed(DataDocument& d) override { Add("closed", d); }
    void RecordingStarted(DataDocument& d, LONG record) override {
        // Read inside the event, since the count can change as soon as the listener returns; a 0
        // here means that the new record was not yet in the content.
        recordsAtStart.push_back(d.Content().records.size());
        Add("started", d, std::to_string(record));
    }
    void RecordingStopped(DataDocument& d, LONG record) override {
        Add("stopped", d, std::to_string(record));
    }
    void SamplingStatus(DataDocument& d, HRESULT status) override {
        Add("status", d, std::to_string(status));
    }
    void RecordModeChanged(DataDocument& d, bool monitor) override {
        Add("mode", d, monitor ? "monitor" : "record");
    }
    void PathChanged(DataDocument& d) override { Add("path", d); }
    bool ClaimsFile(const std::wstring& path) override {
        // The length test comes first because the pointer would otherwise start before the path.
        // With ".zelhoro", a path ending in "plan.ZELHORO" is compared from its last 8 characters
        // and matches.
        return !claimedExtension.empty() && path.size() >= claimedExtension.size() &&
               _wcsicmp(path.c_str() + path.size() - claimedExtension.size(), claimedExtension.c_str()) == 0;
    }

private:
    void Add(const char* event, DataDocument& d, const std::string& value = "") {
        lines.push_back(std::string(event) + " " + Utf8(d.Title()) + (value.empty() ? "" : " " + value));
    }
};

class DocumentFixture : public ::testing::Test {
protected:
    static constexpr ULONGLONG Second = HostClock::UnitsPerSecond;

    DocumentFixture() {
        ULONGLONG start = 0;
        ParseClockText(L"2025-01-06 09:00:00", start);
        clock.UseVirtualTime(start);
        // The log joins the hub before the manager exists, so the first document's created event
        // is already in it.
        hub.Add(events);
        manager = new DocumentManager(DocumentContext{
            clock, hub, nullptr, [this](const std::string& line) { transcript.push_back(line); }});
    }
    // The manager is counted, so it is released and not deleted. This body runs before the members
    // are destroyed, so the hub, the log and the transcript that it was given still exist while it
    // lets go.
    ~DocumentFixture() override { manager->Release(); }

    std::wstring Path(const wchar_t* name) const { return folder / name; }

    // One clock serves the whole process, which is why the constructor sets the start time again
    // for each test.
    HostClock& clock = HostClock::Instance();
    DocumentEventHub hub;
    EventLog events;
    std::vector<std::string> transcript;
    DocumentManager* manager;
    TempFolder folder;
};
