// A document as a source: of events for its observers, of messages for its message hooks, and of
// online data for its sinks.
#pragma once

#include "framework/interfaces/KyrDocuments.h"
#include "framework/interfaces/KyrFramework.h"
#include "host/vexil/com/Facet.h"

class DataDocument;

class SourceFacet final : public Facet<IKYRObservable, IKYRMessageHookSite, IKYROnlineDataSource> {
public:
    explicit SourceFacet(DataDocument& document);

    HRESULT STDMETHODCALLTYPE Fire(ULONG key, const void* data) override;
    HRESULT STDMETHODCALLTYPE AttachObserver(IObserver* observer) override;
    HRESULT STDMETHODCALLTYPE RemoveObserver(IObserver* observer) override;
    HRESULT STDMETHODCALLTYPE AddObserver(IObserver* observer, ULONG key, LONG reserved) override;

    HRESULT STDMETHODCALLTYPE AddMessageHook(IMessageHook* hook) override;
    HRESULT STDMETHODCALLTYPE RemoveMessageHook(IMessageHook* hook) override;

    HRESULT STDMETHODCALLTYPE AddOnlineDataSink(IOnlineDataSink* sink) override;
    HRESULT STDMETHODCALLTYPE RemoveOnlineDataSink(IOnlineDataSink* sink) override;

private:
    DataDocument& document_;
};
