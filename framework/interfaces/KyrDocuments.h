// The host's document manager and the framework interfaces of a host document: its file, name, view,
// link, paths, attached streams, message hooks and online-data sinks.
#pragma once

#include "framework/interfaces/Guid.h"

struct IHostDocumentView;
struct IMessageHook;
struct IOnlineDataSink;

// The open documents as they were when the enumerator was made; closing documents during a walk is safe.
struct IKYREnumDocuments : IUnknown {
    // S_OK while it gives a document (with a reference for the caller), S_FALSE at the end.
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, IHostDocumentView** document, ULONG* fetched) = 0;
};
KYR_DECLARE_IID(IKYREnumDocuments, "b13e67a6-1bb8-487d-afa8-f76dfd9167cf");

struct IKYRDocumentManager : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE EnumDocuments(IKYREnumDocuments** documents) = 0;
    // Opens a data file; the document is null (and the result a failure) when it cannot be opened.
    virtual HRESULT STDMETHODCALLTYPE OpenDocument(LPCWSTR path, LONG reserved1, LONG reserved2,
                                                   IUnknown** document) = 0;
    // A new, empty data document.
    virtual HRESULT STDMETHODCALLTYPE NewDocument(LONG reserved, IUnknown** document) = 0;
    // S_OK when closed, S_FALSE when the close was refused.
    virtual HRESULT STDMETHODCALLTYPE CloseDocument(IUnknown* document, LONG reserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDocumentCount(LONG* count) = 0;

    // The number of open documents under the name the windows use.
    HRESULT GetCount(LONG* count) { return GetDocumentCount(count); }
};
KYR_DECLARE_IID(IKYRDocumentManager, "111447b5-dc57-4ffb-8711-d0ca309196c6");

struct IKYRDocumentFile : IUnknown {
    // The data file's full path; null for a document that was never saved.
    virtual HRESULT STDMETHODCALLTYPE GetPathName(BSTR* path) = 0;
    // Without a file-type descriptor the whole document is saved under path and stays bound to it; with
    // one, a blank copy with the same settings is written there and the document keeps its own file.
    virtual HRESULT STDMETHODCALLTYPE SaveAs(LPCWSTR path, LONG reserved1, LONG reserved2,
                                             IUnknown* fileType) = 0;
    // Detaches the document from its file: it has no path until it is saved again.
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;

    HRESULT GetFilePath(BSTR* path) { return GetPathName(path); }
};
KYR_DECLARE_IID(IKYRDocumentFile, "37b47e10-280f-4367-b22c-a26ec3f34154");

struct IKYRDocumentName : IUnknown {
    // The document's title.
    virtual HRESULT STDMETHODCALLTYPE GetName(BSTR* name) = 0;
};
KYR_DECLARE_IID(IKYRDocumentName, "86855de4-7494-4e76-a065-63d1a941a926");

struct IKYRView : IUnknown {
    // Non-zero when the document has changes that were not saved.
    virtual HRESULT STDMETHODCALLTYPE IsModified(SHORT* modified) = 0;
};
KYR_DECLARE_IID(IKYRView, "af7bd3bf-7b3b-46f6-ab10-5799554babb3");

struct IKYRDocumentLink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetLinkedObject(IUnknown** object) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetParentDocument(IUnknown** document) = 0;
    // 0 marks the document as saved.
    virtual HRESULT STDMETHODCALLTYPE SetModified(SHORT modified) = 0;
};
KYR_DECLARE_IID(IKYRDocumentLink, "1660052d-81e2-447c-af3c-fed84886d778");

struct IKYRDocumentPaths : IUnknown {
    // The data file's path; null for a document that was never saved.
    virtual HRESULT STDMETHODCALLTYPE GetPath(BSTR* path) = 0;
    // Where the document would be saved when it has no path of its own.
    virtual HRESULT STDMETHODCALLTYPE GetAlternatePath(BSTR* path) = 0;
};
KYR_DECLARE_IID(IKYRDocumentPaths, "be349bcd-710e-4c49-a098-88eceacaeff1");

struct IKYRDocumentStorage : IUnknown {
    // From now on the stream is saved with the data file and loaded when the file is opened again; name
    // receives the name under which the file keeps it.
    virtual HRESULT STDMETHODCALLTYPE AttachStream(IUnknown* link, LONG reserved1, IPersistStream* stream,
                                                   LONG reserved2, LONG reserved3, BSTR* name) = 0;
};
KYR_DECLARE_IID(IKYRDocumentStorage, "c197f060-ba0e-451e-aff2-5f34c4d05bc2");

// Offered the document's messages before the host handles them.
struct IMessageHook : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE HandleMessage(IUnknown* message) = 0;
};
KYR_DECLARE_IID(IMessageHook, "fed4731c-b81d-4ac0-80f3-ef7a2431d02c");

struct IKYRMessageHookSite : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddMessageHook(IMessageHook* hook) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveMessageHook(IMessageHook* hook) = 0;
};
KYR_DECLARE_IID(IKYRMessageHookSite, "afadfcb2-2bf9-4f1b-83c0-62185013a544");

// Told how the data of a sampling run flow. Record numbers count from 0.
struct IOnlineDataSinkBase : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetSinkInfo(BSTR* name, VARIANT_BOOL* wantsData) = 0;
    // Sampling has started; data are flowing.
    virtual HRESULT STDMETHODCALLTYPE OnSamplingStarted(LONG record) = 0;
    // The set-up of the run that has started; recording is 0 in Monitor mode, where nothing is stored.
    virtual HRESULT STDMETHODCALLTYPE OnSamplingSetup(LONG record, LONG channels, double interval,
                                                      double duration, LONG triggerMode, LONG triggerValue,
                                                      LONG inputs, LONG reserved1, LONG reserved2,
                                                      LONG reserved3, LONG reserved4,
                                                      VARIANT_BOOL recording) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnData(LONG samples) = 0;
    // The run ended after its time; pending receives how many samples are still to be delivered.
    virtual HRESULT STDMETHODCALLTYPE OnSamplingEnded(LONG record, LONG* pending) = 0;
    // The run was stopped before its time.
    virtual HRESULT STDMETHODCALLTYPE OnSamplingStopped(LONG record) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnChannelChanged(LONG channel, LONG change) = 0;
    virtual HRESULT STDMETHODCALLTYPE Suspend() = 0;
    virtual HRESULT STDMETHODCALLTYPE Resume() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnMarker(LONG marker) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBuffer(void** buffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetProgress(LONG record, LONG first, LONG last, LONG* percent) = 0;
};

struct IOnlineDataSink : IOnlineDataSinkBase {};
KYR_DECLARE_IID(IOnlineDataSink, "f46a6d80-3f76-4d48-8048-9018f253cf29");

struct IKYROnlineDataSource : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddOnlineDataSink(IOnlineDataSink* sink) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveOnlineDataSink(IOnlineDataSink* sink) = 0;
};
KYR_DECLARE_IID(IKYROnlineDataSource, "10103c34-ea80-478b-aa5e-0f0599d0a8a1");
