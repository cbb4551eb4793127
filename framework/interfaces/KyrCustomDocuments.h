// Extension documents and document classes: what the host asks of them, and the framework services
// that give each its site, the framework's half of it.
#pragma once

#include "framework/interfaces/KyrClassObject.h"

namespace ZEL {
struct IZELString;
}

// The fixed class id of custom document classes.
inline constexpr GUID KYRCustomDocClassId = KYR::MakeGuid("e1bfa1aa-9757-4abd-8f8d-ef72b03124aa");

// An extension document beside a host document.
struct ICustomDocument : IUnknown {
    // A BSTR already in *title is freed; null for an empty title.
    virtual HRESULT STDMETHODCALLTYPE GetTitle(BSTR* title) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFlag(VARIANT_BOOL* flag) = 0;
    // The host document goes away.
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSecondaryObject(IUnknown** object) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAuxiliaryObject(IUnknown** object) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFrameworkDocument(IUnknown** document) = 0;
    // The streams the host saves with the data file, by selector pair.
    virtual HRESULT STDMETHODCALLTYPE GetPersistInterfaces(ULONG selectorA, ULONG selectorB, IUnknown** first,
                                                           IUnknown** second) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDocumentName(LONG reserved, ZEL::IZELString* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDocumentName(LONG reserved, ZEL::IZELString** name) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDocumentValue(LONG* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDocumentValue(LONG value) = 0;
};
KYR_DECLARE_IID(ICustomDocument, "561a017f-255e-4746-afe6-ada0a5114dab");

struct ICustomDocument2 : ICustomDocument {
    virtual HRESULT STDMETHODCALLTYPE DocumentHook(LONG_PTR value) = 0;
    // The fourth argument is a message id.
    virtual HRESULT STDMETHODCALLTYPE DocumentEvent(LONG_PTR a, LONG_PTR b, LONG_PTR c, ULONG id,
                                                    LONG_PTR e) = 0;
    virtual HRESULT STDMETHODCALLTYPE DocumentHookA(LONG_PTR a, LONG_PTR b) = 0;
    virtual HRESULT STDMETHODCALLTYPE DocumentHookB(LONG_PTR a, LONG_PTR b) = 0;
};
KYR_DECLARE_IID(ICustomDocument2, "66d26021-aafd-4c6d-8590-bdd0385e766d");

// The host's document-class interface. Operations 1 to 11 and 13 belong to the host's framework;
// a class passes them on to its site.
struct IDocumentClass : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE HostOperation1(LONG_PTR argument) = 0;
    virtual HRESULT STDMETHODCALLTYPE HostOperation2(LONG_PTR argument) = 0;
    virtual HRESULT STDMETHODCALLTYPE HostOperation3(LONG_PTR argument) = 0;
    virtual HRESULT STDMETHODCALLTYPE HostOperation4(LONG_PTR argument) = 0;
    virtual HRESULT STDMETHODCALLTYPE HostOperation5(LONG_PTR argument) = 0;
    virtual HRESULT STDMETHODCALLTYPE HostOperation6(LONG_PTR argument) = 0;
    virtual HRESULT STDMETHODCALLTYPE HostOperation7(LONG_PTR argument) = 0;
    virtual HRESULT STDMETHODCALLTYPE HostOperation8(LONG_PTR argument) = 0;
    virtual HRESULT STDMETHODCALLTYPE HostOperation9(LONG_PTR argument) = 0;
    virtual HRESULT STDMETHODCALLTYPE HostOperation10(LONG_PTR argument) = 0;
    virtual HRESULT STDMETHODCALLTYPE HostOperation11(LONG_PTR argument) = 0;
    // The document the host names as current; may be null.
    virtual HRESULT STDMETHODCALLTYPE SetCurrentDocument(IUnknown* document) = 0;
    virtual HRESULT STDMETHODCALLTYPE HostOperation13(VARIANT_BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearCurrentDocument(IUnknown* document) = 0;
};
KYR_DECLARE_IID(IDocumentClass, "064a2306-ebde-477b-8ec4-92ed83047f3e");

// A class object that makes extension documents.
struct ICustomDocClass : IKYRClassObject {
    // A BSTR already in *name is freed; null for an empty name.
    virtual HRESULT STDMETHODCALLTYPE GetDisplayName(BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClassValue(ULONG* value) = 0;
    // The extension document for a host document, with one reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE CreateDocument(LONG reserved1, IUnknown* hostDocument, ULONG flags,
                                                     ICustomDocument** document, LONG reserved2) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReservedQuery(LONG_PTR argument) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(LONG_PTR argument) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReservedNotify(LONG_PTR argument) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDocumentClsid(GUID* clsid) = 0;
};
KYR_DECLARE_IID(ICustomDocClass, "95550552-8bac-4ec6-a102-26cbfd1c84ba");

// What a document's site hands on; the host's business.
struct IKYRFrameworkDocument : IUnknown {};
KYR_DECLARE_IID(IKYRFrameworkDocument, "39ff74d9-0e6a-4eb7-a7ce-e50be7c61f49");

// Makes the site of an extension document (service key 0x80000011).
struct IKYRDocumentSiteService : IUnknown {
    // The site is handed out with one reference; flag is bit 30 of the document's creation flags.
    virtual HRESULT STDMETHODCALLTYPE CreateSite(ICustomDocClass* owner, IUnknown* hostDocument,
                                                 ICustomDocument2* document, VARIANT_BOOL flag,
                                                 IUnknown** site) = 0;
};
KYR_DECLARE_IID(IKYRDocumentSiteService, "84b96035-e3b9-4d35-8eee-362aca58141b");

// Makes the site of a document class (service key 0x80000012).
struct IKYRDocClassSiteService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateSite(IUnknown** site, ICustomDocClass* owner, LONG argument) = 0;
};
KYR_DECLARE_IID(IKYRDocClassSiteService, "7ba1ff66-d6fd-414f-835f-85bfb7310228");

// Makes framework objects of a class (service key 0x80000014).
struct IKYRDocumentService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Create(const GUID* classId, IUnknown* owner, LONG_PTR argument,
                                             IUnknown** object) = 0;
};
KYR_DECLARE_IID(IKYRDocumentService, "0efcea94-2e0f-4729-bf70-3db294e23ab1");

// The second interface of a document kept in a compound file of its own: the host opens, saves and
// numbers it through this.
struct IKYRFileDocument : IUnknown {
    // Bit 0 of flags: create the file when it does not exist.
    virtual HRESULT STDMETHODCALLTYPE OpenFile(LPCOLESTR path, LONG reserved, ULONG flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SaveFile() = 0;
    // The title becomes the host's name for new documents, a blank and the number.
    virtual HRESULT STDMETHODCALLTYPE SetNumberedTitle(LONG number) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetText(BSTR* text) = 0;
};
KYR_DECLARE_IID(IKYRFileDocument, "38476e3f-61bd-4a59-a937-010d81485566");
