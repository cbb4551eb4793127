// The streams that extensions attach to a document: each is saved with the data file under the class of
// the object that writes it, and given back to an object of that class when the file is opened again.
#pragma once

#include "host/vexil/documents/DataFile.h"

#include <string>
#include <vector>

class ExtensionStreams {
public:
    ExtensionStreams() = default;
    ~ExtensionStreams() { Clear(); }
    ExtensionStreams(const ExtensionStreams&) = delete;
    ExtensionStreams& operator=(const ExtensionStreams&) = delete;

    // The streams of an opened file, waiting to be given back.
    void Adopt(std::vector<SavedStream> saved) { saved_ = std::move(saved); }
    // Keeps the stream (one reference) so that it is saved with the document; when the opened file holds
    // data of its class that were not given back yet, the stream loads them. name receives the name the
    // document keeps it by.
    HRESULT Attach(IPersistStream* stream, std::wstring& name);
    // Loads the saved data of the stream's class into it and keeps it attached; S_FALSE, and nothing
    // kept, when the file holds none.
    HRESULT GiveBack(IPersistStream* stream);
    // The attached streams write themselves (clearing their dirty flag when clearDirty is set); saved data
    // that no stream took are written as they were.
    std::vector<StreamWriter> Writers(bool clearDirty) const;
    bool AnyDirty() const;
    size_t AttachedCount() const { return attached_.size(); }
    // Saved streams of the opened file that no stream has taken yet.
    size_t WaitingCount() const { return saved_.size(); }
    // Releases every attached stream and forgets the saved data.
    void Clear();

private:
    // The saved data of a class, taken out of the waiting list; false when there are none.
    bool TakeSaved(const GUID& clsid, std::vector<BYTE>& bytes);
    static HRESULT Load(IPersistStream* stream, const std::vector<BYTE>& bytes);

    struct Attached {
        IPersistStream* stream;
        GUID clsid;
    };
    std::vector<Attached> attached_;
    std::vector<SavedStream> saved_;
};
