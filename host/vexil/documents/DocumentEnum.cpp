/*
 * Walks a copied list of views, taking a reference on each at construction and releasing it at
 * destruction.
 */
#include "host/vexil/documents/DocumentEnum.h"

DocumentEnum::DocumentEnum(const Documents& documents) : documents_(documents) {
    for (IHostDocumentView* document : documents_)
        document->AddRef();
}

DocumentEnum::~DocumentEnum() {
    for (IHostDocumentView* document : documents_)
        document->Release();
}

HRESULT STDMETHODCALLTYPE DocumentEnum::Next(ULONG count, IHostDocumentView** document, ULONG* fetched) {
    if (!document)
        return E_POINTER;
    *document = nullptr;
    if (fetched)
        *fetched = 0;
    // next_ only moves forward; past the last view the caller gets S_FALSE and a null document.
    if (count == 0 || next_ >= documents_.size())
        return S_FALSE;
    *document = documents_[next_++];
    (*document)->AddRef();
    if (fetched)
        *fetched = 1;
    return S_OK;
}
