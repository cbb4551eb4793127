// What happens to the host's documents, for the parts of the host that react to it: the framework's
// event sources, the extensions' document classes, tests. Every reaction has an empty default.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class DataDocument;

class DocumentEvents {
public:
    // A new or opened document, before it is announced.
    virtual void Created(DataDocument&) {}
    // The document is in the manager's list: new, or opened from its file.
    virtual void Opened(DataDocument&) {}
    virtual void Closing(DataDocument&) {}
    // The document has left the manager's list.
    virtual void Closed(DataDocument&) {}
    // Raised before the new record is counted: record is the index it will have.
    virtual void RecordingStarted(DataDocument&, LONG) {}
    virtual void RecordingStopped(DataDocument&, LONG) {}
    virtual void SamplingStatus(DataDocument&, HRESULT) {}
    virtual void RecordModeChanged(DataDocument&, bool) {}
    virtual void PathChanged(DataDocument&) {}
    // A device was attached to the document's recording unit.
    virtual void HardwareChanged(DataDocument&) {}
    // The user asked the host to stop the document's sampling.
    virtual void StopRequested(DataDocument&) {}
    // Asked before the host opens a file itself; true when someone else has taken the file.
    virtual bool ClaimsFile(const std::wstring&) { return false; }

protected:
    ~DocumentEvents() = default;
};

// Passes every event on to the listeners, in the order they were added.
class DocumentEventHub final : public DocumentEvents {
public:
    void Add(DocumentEvents& listener) { listeners_.push_back(&listener); }
    void Remove(DocumentEvents& listener) { std::erase(listeners_, &listener); }

    void Created(DataDocument& d) override {
        Each([&](DocumentEvents& l) { l.Created(d); });
    }
    void Opened(DataDocument& d) override {
        Each([&](DocumentEvents& l) { l.Opened(d); });
    }
    void Closing(DataDocument& d) override {
        Each([&](DocumentEvents& l) { l.Closing(d); });
    }
    void Closed(DataDocument& d) override {
        Each([&](DocumentEvents& l) { l.Closed(d); });
    }
    void RecordingStarted(DataDocument& d, LONG r) override {
        Each([&](DocumentEvents& l) { l.RecordingStarted(d, r); });
    }
    void RecordingStopped(DataDocument& d, LONG r) override {
        Each([&](DocumentEvents& l) { l.RecordingStopped(d, r); });
    }
    void SamplingStatus(DataDocument& d, HRESULT s) override {
        Each([&](DocumentEvents& l) { l.SamplingStatus(d, s); });
    }
    void RecordModeChanged(DataDocument& d, bool m) override {
        Each([&](DocumentEvents& l) { l.RecordModeChanged(d, m); });
    }
    void PathChanged(DataDocument& d) override {
        Each([&](DocumentEvents& l) { l.PathChanged(d); });
    }
    void HardwareChanged(DataDocument& d) override {
        Each([&](DocumentEvents& l) { l.HardwareChanged(d); });
    }
    void StopRequested(DataDocument& d) override {
        Each([&](DocumentEvents& l) { l.StopRequested(d); });
    }
    bool ClaimsFile(const std::wstring& path) override {
        for (DocumentEvents* listener : std::vector(listeners_))
            if (listener->ClaimsFile(path))
                return true;
        return false;
    }

private:
    template <class F> void Each(F f) {
        for (DocumentEvents* listener : std::vector(listeners_))
            f(*listener);
    }
    std::vector<DocumentEvents*> listeners_;
};
