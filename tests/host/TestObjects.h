// Objects of an extension's side, as a test stands them in: a persistent stream of bytes and an
// online-data sink that counts what it hears.
#pragma once

#include "framework/interfaces/KyrDocuments.h"

#include <string>
#include <vector>

// An IPersistStream of a fixed class holding bytes.
class TestStream final : public IPersistStream {
public:
    // The reference count starts at one for the creator, and the content is moved in.
    TestStream(const GUID& clsid, std::vector<BYTE> content) : bytes(std::move(content)), clsid_(clsid) {}

    std::vector<BYTE> bytes;
    bool dirty = false;
    int loads = 0;

    // The three interfaces form a single line of inheritance, so one pointer serves them all.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IPersist || iid == IID_IPersistStream) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Only counts: the object is never deleted here, so a test may keep it on its stack and read
    // the count afterwards.
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override {
        *clsid = clsid_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsDirty() override { return dirty ? S_OK : S_FALSE; }
    // Takes the size from the statistics of the whole stream, so the stream must stand at its
    // start: 12 bytes in the stream give 12 in `bytes`, replacing what was there. The call is
    // counted before anything can fail.
    HRESULT STDMETHODCALLTYPE Load(IStream* stream) override {
        ++loads;
        STATSTG stat{};
        // STATFLAG_NONAME leaves the name out, so there is no string to free afterwards.
        stream->Stat(&stat, STATFLAG_NONAME);
        bytes.resize(static_cast<size_t>(stat.cbSize.QuadPart));
        ULONG read = 0;
        return stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    }
    // STGM_READ is zero, so a stream opened only for reading has neither of the tested bits. It is
    // refused before the dirty flag is touched or a byte is written.
    HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) override {
        STATSTG stat{};
        stream->Stat(&stat, STATFLAG_NONAME);
        // A reader of the stream's statistics must find it writable.
        if ((stat.grfMode & (STGM_WRITE | STGM_READWRITE)) == 0)
            return STG_E_ACCESSDENIED;
        ULONG written = 0;
        if (clearDirty)
            dirty = false;
        return stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    }
    // Exact and not just an upper bound, because Save writes the bytes with no header.
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override {
        size->QuadPart = bytes.size();
        return S_OK;
    }

    ULONG references = 1;

private:
    GUID clsid_;
};

// Lists the sink operations it hears, by name.
class TestSink final : public IOnlineDataSink {
public:
    std::vector<std::string> heard;
    ULONG references = 1;

    // An unknown interface leaves null in the out pointer and takes no reference.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = iid == IID_IUnknown || iid == KYR::IidOf<IOnlineDataSink>() ? this : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE GetSinkInfo(BSTR*, VARIANT_BOOL*) override { return Hear("info"); }
    HRESULT STDMETHODCALLTYPE OnSamplingStarted(LONG record) override {
        return Hear("started " + std::to_string(record));
    }
    // Only the record, the channel count and the recording flag are logged: record 3 with 2
    // channels gives "setup 3 2 recording", or "setup 3 2 monitor" when the flag is false.
    HRESULT STDMETHODCALLTYPE OnSamplingSetup(LONG record, LONG channels, double, double, LONG, LONG, LONG,
                                              LONG, LONG, LONG, LONG, VARIANT_BOOL recording) override {
        return Hear("setup " + std::to_string(record) + " " + std::to_string(channels) +
                    (recording ? " recording" : " monitor"));
    }
    HRESULT STDMETHODCALLTYPE OnData(LONG) override { return Hear("data"); }
    HRESULT STDMETHODCALLTYPE OnSamplingEnded(LONG record, LONG* pending) override {
        *pending = 0;
        return Hear("ended " + std::to_string(record));
    }
    HRESULT STDMETHODCALLTYPE OnSamplingStopped(LONG record) override {
        return Hear("stopped " + std::to_string(record));
    }
    HRESULT STDMETHODCALLTYPE OnChannelChanged(LONG, LONG) override { return Hear("channel"); }
    // Suspend and Resume are refused and leave no entry in `heard`.
    HRESULT STDMETHODCALLTYPE Suspend() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Resume() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnMarker(LONG) override { return Hear("marker"); }
    // Succeeds with a null buffer, so a caller must test the pointer and not only the result.
    // Neither this call nor GetProgress is logged.
    HRESULT STDMETHODCALLTYPE GetBuffer(void** buffer) override {
        *buffer = nullptr;
        return S_OK;
    }
    // Answers 100 whatever is asked.
    HRESULT STDMETHODCALLTYPE GetProgress(LONG, LONG, LONG, LONG* percent) override {
        *percent = 100;
        return S_OK;
    }

private:
    // Returns S_OK so that a handler can log and answer in one statement. Entries stay in the
    // order of the calls.
    HRESULT Hear(const std::string& what) {
        heard.push_back(what);
        return S_OK;
    }
};
