/*
 * Makes the extension's documents known to the host and remembers which one is current. Host calls
 * arrive at the document class and are passed on to its site, with E_FAIL when there is no site.
 * Naming or clearing the current document first updates one module-wide reference, which
 * CurrentHoroDocument reads. That reference has to be dropped through ReleaseCurrentHoroDocument
 * before the module unloads.
 */
#include "schedule/DocumentClass.h"
#include "schedule/ClassIds.h"
#include "schedule/ComRef.h"

namespace VexilHorolan {

namespace {

// The document held by its reference. It is let go of in the global object's termination, while the host
// still runs: a static destructor at unload would release it after the host's objects are gone.
class HeldDocument {
public:
    // The pointer is lent without a new reference; a caller that keeps it beyond the next Set must
    // take its own.
    IVexilHoroDoc* Get() const { return document_; }
    // Takes over the reference that document carries.
    void Set(IVexilHoroDoc* document) {
        // The new pointer is stored before the old one is released, so code run by that Release
        // already sees the new document. Setting the same document again works too: its count goes
        // from 1 to 2 by the query and back to 1 here.
        IVexilHoroDoc* previous = document_;
        document_ = document;
        if (previous)
            previous->Release();
    }

private:
    IVexilHoroDoc* document_ = nullptr;
};

HeldDocument currentHoroDocument;

// The result carries a reference that the caller must release or hand to Set. It is null for a
// null document or one that does not answer IVexilHoroDoc.
IVexilHoroDoc* HoroDocumentOf(IUnknown* document) {
    IVexilHoroDoc* found = nullptr;
    if (document)
        document->QueryInterface(KYR::IidOf<IVexilHoroDoc>(), reinterpret_cast<void**>(&found));
    return found;
}

} // namespace

KYRId DocumentHelpId() {
    return MsgIdClass<&DocumentCLSID, 2>::Get();
}

IVexilHoroDoc* CurrentHoroDocument() {
    return currentHoroDocument.Get();
}

void ReleaseCurrentHoroDocument() {
    currentHoroDocument.Set(nullptr);
}

DocumentClass::DocumentClass()
    : ComExtension(L"Vexil Horolan Document", DocumentCLSID, KYRCustomDocClassId,
                   MsgIdClass<&DocumentCLSID, 0>::Get(), 1, 0) {}

#define VEXIL_HORO_PASS_ON(operation)                                                                        \
    HRESULT STDMETHODCALLTYPE DocumentClass::operation(LONG_PTR argument) {                                  \
        IDocumentClass* site = SiteDocumentClass();                                                          \
        return site ? site->operation(argument) : E_FAIL;                                                    \
    }
VEXIL_HORO_PASS_ON(HostOperation1)
VEXIL_HORO_PASS_ON(HostOperation2)
VEXIL_HORO_PASS_ON(HostOperation3)
VEXIL_HORO_PASS_ON(HostOperation4)
VEXIL_HORO_PASS_ON(HostOperation5)
VEXIL_HORO_PASS_ON(HostOperation6)
VEXIL_HORO_PASS_ON(HostOperation7)
VEXIL_HORO_PASS_ON(HostOperation8)
VEXIL_HORO_PASS_ON(HostOperation9)
VEXIL_HORO_PASS_ON(HostOperation10)
VEXIL_HORO_PASS_ON(HostOperation11)
#undef VEXIL_HORO_PASS_ON

HRESULT STDMETHODCALLTYPE DocumentClass::SetCurrentDocument(IUnknown* document) {
    // A document of another kind gives null here, so naming it as current also drops the one held
    // before.
    currentHoroDocument.Set(HoroDocumentOf(document));
    IDocumentClass* site = SiteDocumentClass();
    return site ? site->SetCurrentDocument(document) : E_FAIL;
}

// Any nonzero value is turned into VARIANT_TRUE, so 1 reaches the site as -1.
HRESULT STDMETHODCALLTYPE DocumentClass::HostOperation13(VARIANT_BOOL value) {
    IDocumentClass* site = SiteDocumentClass();
    return site ? site->HostOperation13(value ? VARIANT_TRUE : VARIANT_FALSE) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE DocumentClass::ClearCurrentDocument(IUnknown* document) {
    // The temporary reference from the query is released at the end of the call. If B has replaced
    // A as current, a late call for A matches nothing and B stays held.
    ComRef<IVexilHoroDoc> named;
    *named.Out() = HoroDocumentOf(document);
    if (named && named.Get() == currentHoroDocument.Get())
        currentHoroDocument.Set(nullptr);
    IDocumentClass* site = SiteDocumentClass();
    return site ? site->ClearCurrentDocument(document) : E_FAIL;
}

} // namespace VexilHorolan
