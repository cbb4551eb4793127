// What the document learns from the host's online data: whether data flow, and Monitor mode.
#include "schedule/Document.h"
#include "schedule/PersistStreamSettings.h"

namespace VexilHorolan {

namespace {
// The host is told that every sample has been taken in.
constexpr LONG Complete = 100;
} // namespace

HRESULT STDMETHODCALLTYPE Document::GetSinkInfo(BSTR*, VARIANT_BOOL*) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::OnSamplingStarted(LONG) {
    receivingData = true;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::OnSamplingSetup(LONG, LONG, double, double, LONG, LONG, LONG, LONG, LONG,
                                                    LONG, LONG, VARIANT_BOOL recording) {
    receivingData = true;
    if (settingsStream)
        settingsStream->monitorMode = recording == 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::OnData(LONG) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::OnSamplingEnded(LONG, LONG* pending) {
    if (pending)
        *pending = 0;
    receivingData = false;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::OnSamplingStopped(LONG) {
    receivingData = false;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::OnChannelChanged(LONG, LONG) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::OnMarker(LONG) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::GetBuffer(void** buffer) {
    if (buffer)
        *buffer = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::GetProgress(LONG, LONG, LONG, LONG* percent) {
    if (percent)
        *percent = Complete;
    return S_OK;
}

} // namespace VexilHorolan
