// The document class through which the host makes one extension document per data document. It passes
// the host's document-class calls on to the framework's half of the class, and keeps the document the
// host last named as current alive.
#pragma once

#include "framework/DocumentClassBase.h"
#include "schedule/Document.h"
#include "utility/ComExtension.h"

namespace VexilHorolan {

// Answers IDocumentClass, then the framework's document-class interfaces and the site.
class DocumentClass
    : public ZEL::ComExtension<
          KYRDocumentClass<Document>,
          ZEL::InterfaceTable<ZEL::Interface<IDocumentClass>, KYRDocumentClassBase::Interfaces>,
          IDocumentClass> {
public:
    DocumentClass();

    // The host's own operations, passed on to the site unchanged.
    HRESULT STDMETHODCALLTYPE HostOperation1(LONG_PTR argument) override;
    HRESULT STDMETHODCALLTYPE HostOperation2(LONG_PTR argument) override;
    HRESULT STDMETHODCALLTYPE HostOperation3(LONG_PTR argument) override;
    HRESULT STDMETHODCALLTYPE HostOperation4(LONG_PTR argument) override;
    HRESULT STDMETHODCALLTYPE HostOperation5(LONG_PTR argument) override;
    HRESULT STDMETHODCALLTYPE HostOperation6(LONG_PTR argument) override;
    HRESULT STDMETHODCALLTYPE HostOperation7(LONG_PTR argument) override;
    HRESULT STDMETHODCALLTYPE HostOperation8(LONG_PTR argument) override;
    HRESULT STDMETHODCALLTYPE HostOperation9(LONG_PTR argument) override;
    HRESULT STDMETHODCALLTYPE HostOperation10(LONG_PTR argument) override;
    HRESULT STDMETHODCALLTYPE HostOperation11(LONG_PTR argument) override;
    // Holds the document (when it is an extension document of this module) in place of the one held
    // before, then passes the call on.
    HRESULT STDMETHODCALLTYPE SetCurrentDocument(IUnknown* document) override;
    // Passed on with the value as VARIANT_TRUE or VARIANT_FALSE.
    HRESULT STDMETHODCALLTYPE HostOperation13(VARIANT_BOOL value) override;
    // Lets go of the held document when it is this one, then passes the call on.
    HRESULT STDMETHODCALLTYPE ClearCurrentDocument(IUnknown* document) override;
};

// The id of the extension document's help command, also the key of the schedule-file type.
KYRId DocumentHelpId();
// The extension document the host named last as current, held with a reference; null when none is.
IVexilHoroDoc* CurrentHoroDocument();
// Lets go of the held document; the global object's termination calls it.
void ReleaseCurrentHoroDocument();

} // namespace VexilHorolan
