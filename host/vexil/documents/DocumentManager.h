// The host's document manager: the open data documents, in the order they were opened. It holds one
// reference on each; closing a document takes it off the list and detaches it from the host.
#pragma once

#include "utility/ComObject.h"
#include "framework/interfaces/KyrDocuments.h"
#include "framework/interfaces/KyrFramework.h"
#include "host/kyr/ObserverList.h"
#include "host/vexil/documents/DataDocument.h"

#include <string>
#include <vector>

class DocumentManager final : public ZEL::HeapObject<IKYRDocumentManager, IKYRObservable> {
public:
    explicit DocumentManager(const DocumentContext& context);

    // A new, empty document "Data<n>".
    DataDocument* New();
    // The document of a data file: the one already open, or the file opened now. Null when someone else
    // took the file (claimed) or it cannot be opened (the reason in error).
    DataDocument* Open(const std::wstring& path, bool& claimed, std::wstring& error);
    // False when the document refused to close.
    bool Close(DataDocument& document);
    // Closes every document, refusals or not, as the host does when it ends.
    void CloseAll();

    const std::vector<DataDocument*>& Documents() const { return documents_; }
    // An open document by its title (case ignored) or by its number in the list, counted from 1.
    DataDocument* Find(const std::wstring& name) const;
    Kyr::ObserverList& Observers() { return observers_; }

    HRESULT STDMETHODCALLTYPE EnumDocuments(IKYREnumDocuments** documents) override;
    HRESULT STDMETHODCALLTYPE OpenDocument(LPCWSTR path, LONG reserved1, LONG reserved2,
                                           IUnknown** document) override;
    HRESULT STDMETHODCALLTYPE NewDocument(LONG reserved, IUnknown** document) override;
    HRESULT STDMETHODCALLTYPE CloseDocument(IUnknown* document, LONG reserved) override;
    HRESULT STDMETHODCALLTYPE GetDocumentCount(LONG* count) override;

    HRESULT STDMETHODCALLTYPE Fire(ULONG key, const void* data) override;
    HRESULT STDMETHODCALLTYPE AttachObserver(IObserver* observer) override;
    HRESULT STDMETHODCALLTYPE RemoveObserver(IObserver* observer) override;
    HRESULT STDMETHODCALLTYPE AddObserver(IObserver* observer, ULONG key, LONG reserved) override;

private:
    ~DocumentManager() override;
    void Announce(DataDocument* document, const std::string& line);
    void Remove(DataDocument& document);

    DocumentContext context_;
    std::vector<DataDocument*> documents_;
    Kyr::ObserverList observers_;
    int newCount_ = 0;
};
