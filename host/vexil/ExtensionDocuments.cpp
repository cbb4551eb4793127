/*
 * Walks the framework's class registry for class objects that offer ICustomDocClass, lets them
 * make a document for one host document, and keeps the results as pairs of key and pointer.
 * Creation and initialisation share that walk and differ only in the callback. A stored pointer
 * carries the reference CreateDocument returned, and CloseAll gives it back after calling Close.
 */
#include "host/vexil/ExtensionDocuments.h"
#include "framework/interfaces/KyrFramework.h"
#include "host/vexil/ClassObjects.h"

#include <functional>

namespace {

// Calls f with every registered class object that makes extension documents.
void ForEachDocumentClass(const std::function<void(ICustomDocClass*)>& f) {
    IKYRClassRegistry* registry = nullptr;
    if (FAILED(CoGetClassObject(CLSID_KYRFrameWork, CLSCTX_INPROC_SERVER, nullptr,
                                KYR::IidOf<IKYRClassRegistry>(), reinterpret_cast<void**>(&registry))))
        return;
    ForEachClassObject(registry, [&](IKYRClassObject* object) {
        ICustomDocClass* documentClass = nullptr;
        object->QueryInterface(KYR::IidOf<ICustomDocClass>(), reinterpret_cast<void**>(&documentClass));
        // A class object of another kind leaves the pointer null and is passed over. The reference
        // lasts only for the call of f, so f must not keep the bare pointer.
        if (documentClass) {
            f(documentClass);
            documentClass->Release();
        }
    });
    registry->Release();
}

// The extension document observes its host document's events, as the host's own documents do.
void SubscribeToHostDocument(ICustomDocument* document, IUnknown* hostDocument) {
    IObserver* observer = nullptr;
    IKYRObservable* events = nullptr;
    document->QueryInterface(KYR::IidOf<IObserver>(), reinterpret_cast<void**>(&observer));
    if (hostDocument)
        hostDocument->QueryInterface(KYR::IidOf<IKYRObservable>(), reinterpret_cast<void**>(&events));
    if (observer && events)
        events->AttachObserver(observer);
    if (events)
        events->Release();
    if (observer)
        observer->Release();
}

} // namespace

void ExtensionDocuments::CreateFor(IUnknown* hostDocument) {
    ForEachDocumentClass([&](ICustomDocClass* documentClass) {
        ULONG key = 0;
        documentClass->GetMessageClassId(&key);
        ICustomDocument* document = nullptr;
        documentClass->CreateDocument(0, hostDocument, 0, &document, 0);
        if (!document)
            return;
        // The list takes over the reference from CreateDocument, so nothing is released here.
        documents_.emplace_back(key, document);
        SubscribeToHostDocument(document, hostDocument);
    });
}

ICustomDocument* ExtensionDocuments::Find(ULONG key) const {
    // With two documents under one key, the one created first is found.
    for (const auto& [documentKey, document] : documents_)
        if (documentKey == key)
            return document;
    return nullptr;
}

void ExtensionDocuments::CloseAll() {
    std::vector<std::pair<ULONG, ICustomDocument*>> documents;
    // The swap empties the member before the first Close, so a Find made during closing meets no
    // half-released document, and the destructor's later call does nothing.
    documents.swap(documents_);
    for (const auto& [key, document] : documents) {
        document->Close();
        document->Release();
    }
}

void InitializeDocumentClasses() {
    ForEachDocumentClass([](ICustomDocClass* documentClass) { documentClass->Initialize(0); });
}
