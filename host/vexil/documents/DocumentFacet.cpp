/*
 * Forwards the data-document interface to the DataDocument behind it and keeps no state of its
 * own. Sampling and comment calls go through Guarded to the document's methods, whose result is
 * returned. The data source and channel list are further interfaces of the same document, reached
 * by QueryIdentity, while the recording hardware is a separate object that the document supplies.
 */
#include "host/vexil/documents/DocumentFacet.h"
#include "host/vexil/com/OutArgs.h"
#include "framework/interfaces/HostRecordingHardware.h"
#include "host/vexil/com/Guarded.h"
#include "host/vexil/com/HostText.h"
#include "host/vexil/documents/DataDocument.h"

namespace {

// The document has no separate sub-objects of these kinds.
HRESULT NoPart(IUnknown** part) {
    // The pointer is cleared so that a caller who ignores the result does not use an uninitialised
    // one; null is tolerated.
    if (part)
        *part = nullptr;
    return E_NOTIMPL;
}

} // namespace

DocumentFacet::DocumentFacet(DataDocument& document) : Facet(document), document_(document) {}

HRESULT STDMETHODCALLTYPE DocumentFacet::GetPartA(IUnknown** part) {
    return NoPart(part);
}
HRESULT STDMETHODCALLTYPE DocumentFacet::GetPartB(IUnknown** part) {
    return NoPart(part);
}
HRESULT STDMETHODCALLTYPE DocumentFacet::GetPartC(IUnknown** part) {
    return NoPart(part);
}

HRESULT STDMETHODCALLTYPE DocumentFacet::GetDataSource(IHostDataSource** source) {
    return document_.QueryIdentity(KYR::IidOf<IHostDataSource>(), reinterpret_cast<void**>(source));
}

HRESULT STDMETHODCALLTYPE DocumentFacet::StartSampling(double seconds) {
    return Guarded([&] { return document_.StartSampling(seconds); });
}

HRESULT STDMETHODCALLTYPE DocumentFacet::StopSampling() {
    return Guarded([&] { return document_.StopSampling(); });
}

HRESULT STDMETHODCALLTYPE DocumentFacet::AddComment(ULONG, LONG channel, HostDataPosition position,
                                                    ZEL::IZELString* text, ULONG typeId, ULONG style) {
    // The text is converted inside the guard, so a failure while building the string is handled
    // like one in AddComment itself. The first argument is not used.
    return Guarded([&] { return document_.AddComment(channel, position, TextOf(text), typeId, style); });
}

// The module asks for it several times a second.
HRESULT STDMETHODCALLTYPE DocumentFacet::GetRecordingHardware(IHostRecordingHardware** hardware) {
    return HandOut(document_.Hardware(), hardware);
}

HRESULT STDMETHODCALLTYPE DocumentFacet::GetChannelList(IHostChannelList** channels) {
    return document_.QueryIdentity(KYR::IidOf<IHostChannelList>(), reinterpret_cast<void**>(channels));
}
