/*
 * Answers from the DataDocument: extensions by key, the document's own identity as frame site and
 * window object, and its view's window handle.
 */
#include "host/vexil/documents/ViewFacet.h"
#include "host/vexil/com/OutArgs.h"
#include "host/vexil/documents/DataDocument.h"

ViewFacet::ViewFacet(DataDocument& document) : Facet(document), document_(document) {}

HRESULT STDMETHODCALLTYPE ViewFacet::GetExtension(ULONG key, LONG, IUnknown** extension) {
    if (!extension)
        return E_POINTER;
    *extension = nullptr;
    IUnknown* found = document_.Extension(key);
    // S_FALSE passes a SUCCEEDED test, so a caller must check the pointer, which is null when
    // nothing is kept under the key.
    return found ? HandOut(found, extension) : S_FALSE;
}

HRESULT STDMETHODCALLTYPE ViewFacet::GetFrameSite(IUnknown** site) {
    return document_.QueryIdentity(IID_IUnknown, reinterpret_cast<void**>(site));
}

HRESULT STDMETHODCALLTYPE ViewFacet::GetWindowObject(IUnknown** window) {
    if (!window)
        return E_POINTER;
    *window = nullptr;
    // The document itself serves as the window object, but only while it has a view.
    if (!document_.Window().View())
        return E_FAIL;
    return document_.QueryIdentity(IID_IUnknown, reinterpret_cast<void**>(window));
}

HRESULT STDMETHODCALLTYPE ViewFacet::GetWindowHandle(HWND* window) {
    if (!window)
        return E_POINTER;
    *window = document_.Window().View();
    return *window ? S_OK : E_FAIL;
}
