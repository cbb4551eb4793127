/*
 * Passes calls on the document's source interfaces to the DataDocument, which keeps the observers,
 * message hooks and online data sinks; the facet holds no list of its own. Adding refuses a null
 * pointer, then runs inside Guarded, whose result goes back to the caller.
 */
#include "host/vexil/documents/SourceFacet.h"
#include "host/vexil/com/Guarded.h"
#include "host/vexil/documents/DataDocument.h"

SourceFacet::SourceFacet(DataDocument& document) : Facet(document), document_(document) {}

HRESULT STDMETHODCALLTYPE SourceFacet::Fire(ULONG key, const void* data) {
    return Guarded([&] {
        // The document's Unknown() goes along with the event, not this facet.
        document_.Observers().Fire(document_.Unknown(), key, data);
        return S_OK;
    });
}

// The observer subscribes itself: it registers for the keys it wants.
HRESULT STDMETHODCALLTYPE SourceFacet::AttachObserver(IObserver* observer) {
    if (!observer)
        return E_POINTER;
    // The observer's own result is returned, so a refused subscription reaches the caller.
    return observer->Subscribe(this);
}

// Answers S_OK whether or not the observer was registered, unlike RemoveMessageHook and
// RemoveOnlineDataSink, which answer S_FALSE when the document removed nothing.
HRESULT STDMETHODCALLTYPE SourceFacet::RemoveObserver(IObserver* observer) {
    document_.Observers().Remove(observer);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SourceFacet::AddObserver(IObserver* observer, ULONG key, LONG) {
    if (!observer)
        return E_POINTER;
    return Guarded([&] {
        document_.Observers().Add(observer, key);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE SourceFacet::AddMessageHook(IMessageHook* hook) {
    if (!hook)
        return E_POINTER;
    return Guarded([&] {
        document_.AddMessageHook(hook);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE SourceFacet::RemoveMessageHook(IMessageHook* hook) {
    return document_.RemoveMessageHook(hook) ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE SourceFacet::AddOnlineDataSink(IOnlineDataSink* sink) {
    if (!sink)
        return E_POINTER;
    return Guarded([&] {
        document_.AddOnlineDataSink(sink);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE SourceFacet::RemoveOnlineDataSink(IOnlineDataSink* sink) {
    return document_.RemoveOnlineDataSink(sink) ? S_OK : S_FALSE;
}
