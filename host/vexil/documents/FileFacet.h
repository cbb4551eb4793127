// A document's file and name: saving, the path, the attached streams, the modified flag, its link and
// its file status.
#pragma once

#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/KyrDocuments.h"
#include "host/vexil/com/Facet.h"

// Gathers seven interfaces of a document in one object whose methods forward to the DataDocument
// behind it. Whichever of them a caller holds, it reads and changes the same document.
class DataDocument;

class FileFacet final
    : public Facet<IKYRDocumentFile, IKYRDocumentName, IKYRDocumentPaths, IKYRDocumentStorage, IKYRView,
                   IKYRDocumentLink, IHostDocumentProperties> {
public:
    explicit FileFacet(DataDocument& document);

    HRESULT STDMETHODCALLTYPE GetPathName(BSTR* path) override;
    // A null or empty path is refused with E_INVALIDARG; the reserved values are ignored.
    HRESULT STDMETHODCALLTYPE SaveAs(LPCWSTR path, LONG reserved1, LONG reserved2,
                                     IUnknown* fileType) override;
    HRESULT STDMETHODCALLTYPE Reset() override;

    HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;

    // Gives the same text as GetPathName.
    HRESULT STDMETHODCALLTYPE GetPath(BSTR* path) override;
    HRESULT STDMETHODCALLTYPE GetAlternatePath(BSTR* path) override;

    // Needs a stream, or it returns E_POINTER; link is ignored and name may be null.
    HRESULT STDMETHODCALLTYPE AttachStream(IUnknown* link, LONG reserved1, IPersistStream* stream,
                                           LONG reserved2, LONG reserved3, BSTR* name) override;

    HRESULT STDMETHODCALLTYPE IsModified(SHORT* modified) override;

    HRESULT STDMETHODCALLTYPE GetLinkedObject(IUnknown** object) override;
    HRESULT STDMETHODCALLTYPE GetParentDocument(IUnknown** document) override;
    // Any value other than 0 sets the flag.
    HRESULT STDMETHODCALLTYPE SetModified(SHORT modified) override;

    HRESULT STDMETHODCALLTYPE GetStatusObject(IUnknown** status) override;

private:
    // A plain reference without a count: the document must outlive its facet.
    DataDocument& document_;
};
