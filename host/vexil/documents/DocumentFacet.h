// The data-document interface of a document: sampling, comments and the way to its other parts.
#pragma once

#include "framework/interfaces/HostDataDocument.h"
#include "host/vexil/com/Facet.h"

class DataDocument;

// The sampling and comment side of a document; its records and channels are reached through
// GetDataSource and GetChannelList.
class DocumentFacet final : public Facet<IHostDataDocument> {
public:
    explicit DocumentFacet(DataDocument& document);

    // Parts A, B and C answer E_NOTIMPL with a null pointer, so callers must be ready to go on
    // without them.
    HRESULT STDMETHODCALLTYPE GetPartA(IUnknown** part) override;
    HRESULT STDMETHODCALLTYPE GetDataSource(IHostDataSource** source) override;
    HRESULT STDMETHODCALLTYPE GetPartB(IUnknown** part) override;
    HRESULT STDMETHODCALLTYPE StartSampling(double seconds) override;
    HRESULT STDMETHODCALLTYPE StopSampling() override;
    HRESULT STDMETHODCALLTYPE AddComment(ULONG flags, LONG channel, HostDataPosition position,
                                         ZEL::IZELString* text, ULONG typeId, ULONG style) override;
    HRESULT STDMETHODCALLTYPE GetRecordingHardware(IHostRecordingHardware** hardware) override;
    HRESULT STDMETHODCALLTYPE GetPartC(IUnknown** part) override;
    HRESULT STDMETHODCALLTYPE GetChannelList(IHostChannelList** channels) override;

private:
    // Uncounted, so the facet is valid only as long as the document lives.
    DataDocument& document_;
};
