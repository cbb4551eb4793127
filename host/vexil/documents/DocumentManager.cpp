/*
 * Keeps the list of open documents and takes them through creation, loading, announcement and
 * closing. New and Open both end in Announce, and Close and CloseAll both end in Remove, so
 * listeners see the same order of events whichever way a document comes or goes. The list holds
 * one reference to each document, which Remove gives back. The COM methods at the end wrap these
 * functions, turn their results into HRESULTs and pass observers on to observers_.
 */
#include "host/vexil/documents/DocumentManager.h"
#include "host/vexil/Folder.h"
#include "host/vexil/Transcript.h"
#include "host/vexil/com/Guarded.h"
#include "host/vexil/com/OutArgs.h"
#include "host/vexil/documents/DocumentEnum.h"

#include <algorithm>

DocumentManager::DocumentManager(const DocumentContext& context) : context_(context) {
    // Both hooks are optional; a context without them gives a manager that is simply not
    // registered.
    if (context_.registerSource)
        context_.registerSource(this);
}

DocumentManager::~DocumentManager() {
    // Documents close first, while the manager is still registered and its members are intact for
    // the listeners that closing calls.
    CloseAll();
    if (context_.revokeSource)
        context_.revokeSource(this);
}

// The order matters to listeners: the extension documents exist and the document is already in the
// list when Created is raised, and Opened follows the transcript line.
void DocumentManager::Announce(DataDocument* document, const std::string& line) {
    document->CreateExtensionDocuments();
    documents_.push_back(document);
    context_.events.Created(*document);
    document->Print(line);
    context_.events.Opened(*document);
}

DataDocument* DocumentManager::New() {
    // Closing a document does not lower the counter, so after Data1 and Data2 the next is Data3
    // even if Data2 is gone.
    std::wstring title = L"Data" + std::to_wstring(++newCount_);
    DataDocument* document = DataDocument::Create(context_, title);
    Announce(document, "document: " + Utf8(title) + " new");
    return document;
}

DataDocument* DocumentManager::Open(const std::wstring& path, bool& claimed, std::wstring& error) {
    claimed = false;
    std::wstring full = FullPath(path);
    // Paths are compared in full form and without regard to case, so one file does not become two
    // documents. This comes before ClaimsFile: a file already open here is not offered to others.
    for (DataDocument* open : documents_)
        if (_wcsicmp(open->Path().c_str(), full.c_str()) == 0)
            return open;
    if (context_.events.ClaimsFile(full)) {
        claimed = true;
        return nullptr;
    }
    DataDocument* document = DataDocument::Create(context_, full);
    if (!document->Load(full, error)) {
        // A document that failed to load was never listed or announced, so no closing events are
        // due; it is detached and its creation reference dropped.
        document->Detach();
        document->DropIdentity();
        return nullptr;
    }
    Announce(document, "document: " + Utf8(document->Title()) + " opened " + Utf8(full));
    return document;
}

bool DocumentManager::Close(DataDocument& document) {
    // Compares addresses only, so a document that was already removed yields false instead of
    // being closed twice.
    if (std::find(documents_.begin(), documents_.end(), &document) == documents_.end())
        return false;
    if (document.Faults().refuseClose) {
        document.Print("document: " + Utf8(document.Title()) + " refuses to close");
        return false;
    }
    Remove(document);
    return true;
}

void DocumentManager::Remove(DataDocument& document) {
    // The extra reference keeps the document alive through the events, the transcript line and
    // Detach, whatever listeners release meanwhile. Sampling stops before Closing is raised, and
    // Closed comes when the list no longer contains the document.
    document.HoldIdentity();
    document.StopSampling();
    context_.events.Closing(document);
    std::erase(documents_, &document);
    context_.events.Closed(document);
    document.Print("document: " + Utf8(document.Title()) + " closed");
    document.Detach();
    document.DropIdentity(); // the list's reference
    document.DropIdentity();
}

// Calls Remove directly, so refuseClose does not hold a document back here. The loop ends because
// Remove erases the entry it is given.
void DocumentManager::CloseAll() {
    while (!documents_.empty())
        Remove(*documents_.back());
}

DataDocument* DocumentManager::Find(const std::wstring& name) const {
    for (DataDocument* document : documents_)
        if (_wcsicmp(document->Title().c_str(), name.c_str()) == 0)
            return document;
    // Titles go first, so a document titled 2 wins over the second in the list. Otherwise the
    // whole text must be a number counted from 1: "2" gives documents_[1], while "2x", "0" and an
    // empty name give null.
    wchar_t* end = nullptr;
    unsigned long number = std::wcstoul(name.c_str(), &end, 10);
    if (end != name.c_str() && !*end && number >= 1 && number <= documents_.size())
        return documents_[number - 1];
    return nullptr;
}

HRESULT STDMETHODCALLTYPE DocumentManager::EnumDocuments(IKYREnumDocuments** documents) {
    if (!documents)
        return E_POINTER;
    *documents = nullptr;
    return Guarded([&] {
        // The views are plain pointers here; the enumerator's constructor takes the references.
        DocumentEnum::Documents views;
        for (DataDocument* document : documents_)
            views.push_back(document->View());
        *documents = new DocumentEnum(views);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE DocumentManager::OpenDocument(LPCWSTR path, LONG, LONG, IUnknown** document) {
    if (!document)
        return E_POINTER;
    *document = nullptr;
    if (!path || !*path)
        return E_INVALIDARG;
    return Guarded([&] {
        bool claimed = false;
        std::wstring error;
        DataDocument* opened = Open(path, claimed, error);
        if (!opened && !claimed)
            context_.print("error: " + Utf8(error));
        // Three outcomes: the document, S_FALSE with null when a listener has claimed the file,
        // and E_FAIL with null after the error was printed.
        return opened ? HandOut(opened->Unknown(), document) : claimed ? S_FALSE : E_FAIL;
    });
}

HRESULT STDMETHODCALLTYPE DocumentManager::NewDocument(LONG, IUnknown** document) {
    if (!document)
        return E_POINTER;
    *document = nullptr;
    return Guarded([&] { return HandOut(New()->Unknown(), document); });
}

HRESULT STDMETHODCALLTYPE DocumentManager::CloseDocument(IUnknown* document, LONG) {
    // Finds the DataDocument behind the caller's pointer; an object that yields none is
    // E_INVALIDARG, while one that refuses or is not listed gives S_FALSE.
    DataDocument* found = DataDocument::Of(document);
    if (!found)
        return E_INVALIDARG;
    return Guarded([&] { return Close(*found) ? S_OK : S_FALSE; });
}

HRESULT STDMETHODCALLTYPE DocumentManager::GetDocumentCount(LONG* count) {
    return HandOutValue(static_cast<LONG>(documents_.size()), count);
}

HRESULT STDMETHODCALLTYPE DocumentManager::Fire(ULONG key, const void* data) {
    return Guarded([&] {
        // The cast settles which of the manager's base interfaces observers receive as the source.
        observers_.Fire(static_cast<IKYRDocumentManager*>(this), key, data);
        return S_OK;
    });
}

// The observer subscribes itself: it registers for the keys it wants.
HRESULT STDMETHODCALLTYPE DocumentManager::AttachObserver(IObserver* observer) {
    if (!observer)
        return E_POINTER;
    return observer->Subscribe(this);
}

HRESULT STDMETHODCALLTYPE DocumentManager::RemoveObserver(IObserver* observer) {
    observers_.Remove(observer);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DocumentManager::AddObserver(IObserver* observer, ULONG key, LONG) {
    if (!observer)
        return E_POINTER;
    return Guarded([&] {
        observers_.Add(observer, key);
        return S_OK;
    });
}
