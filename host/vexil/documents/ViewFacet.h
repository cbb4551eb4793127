// A document as the document manager gives it out: the extension objects kept on it and its window.
#pragma once

#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/KyrDataDocument.h"
#include "host/vexil/com/Facet.h"

class DataDocument;

class ViewFacet final
    : public Facet<IHostDocumentView, IHostFrameWindow, IHostWindowObject, IKYRHostDocument> {
public:
    explicit ViewFacet(DataDocument& document);

    HRESULT STDMETHODCALLTYPE GetExtension(ULONG key, LONG reserved, IUnknown** extension) override;
    HRESULT STDMETHODCALLTYPE GetFrameSite(IUnknown** site) override;
    HRESULT STDMETHODCALLTYPE GetWindowObject(IUnknown** window) override;
    HRESULT STDMETHODCALLTYPE GetWindowHandle(HWND* window) override;

private:
    DataDocument& document_;
};
