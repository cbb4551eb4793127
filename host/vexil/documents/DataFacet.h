// The data of a document: records, channels, comments and the sampling check.
#pragma once

#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/KyrDataDocument.h"
#include "host/vexil/com/Facet.h"

class DataDocument;

// One object implements nine interfaces over the same document, so the host's and the KYR callers
// read the same data. Being a view, it adds no storage beyond the reference to its document.
class DataFacet final : public Facet<IHostDataSource, IHostRecordPosition, IHostCommentAccess,
                                     IHostSamplingCheck, IHostChannelSampling, IHostChannelList,
                                     IKYRDataDocument, IKYRChannelCollection, IKYRContentObject> {
public:
    explicit DataFacet(DataDocument& document);

    HRESULT STDMETHODCALLTYPE GetRecordCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE GetChannelCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE GetSampleCount(LONG record, LONGLONG* count) override;
    // Takes -1 for the latest record and -2 for the one to be recorded next, besides indexes from
    // 0.
    HRESULT STDMETHODCALLTYPE GetSampleInterval(LONG record, double* seconds) override;

    HRESULT STDMETHODCALLTYPE GetRecordEnd(LONG reserved, LONG record, HostDataPosition* end) override;

    HRESULT STDMETHODCALLTYPE FindComments(LONG reserved, LONG channel, LONG startOffset, LONG record,
                                           LONG endOffset, ULONG typeId,
                                           IHostCommentEnum** comments) override;
    // Yields the document's IUnknown, not an object for the position; a negative offset or unknown
    // record is E_INVALIDARG.
    HRESULT STDMETHODCALLTYPE QueryPosition(HostDataPosition position, IUnknown** object) override;

    // Both out pointers are required, even by a caller that wants only the yes or no.
    HRESULT STDMETHODCALLTYPE CanSample(BSTR* message, VARIANT_BOOL* ok) override;

    // Falls back to the document's interval for a channel without one; selector and range do not
    // affect the result.
    HRESULT STDMETHODCALLTYPE GetChannelSampleInterval(LONG selector, LONG range, LONG channel,
                                                       double* seconds) override;
    HRESULT STDMETHODCALLTYPE IsChannelEnabled(LONG reserved, LONG channel, VARIANT_BOOL* enabled) override;

    HRESULT STDMETHODCALLTYPE GetHardware(IKYRHardware** hardware) override;
    HRESULT STDMETHODCALLTYPE GetContentObject(LONG reserved, IUnknown** content) override;
    HRESULT STDMETHODCALLTYPE GetChannelCount(LONG reserved, LONG* count) override;
    HRESULT STDMETHODCALLTYPE GetChannels(IKYRChannelCollection** channels) override;

    HRESULT STDMETHODCALLTYPE GetChannelTitle(ULONG selector1, LONG channel, ULONG selector2,
                                              ZEL::IZELString** title) override;

    HRESULT STDMETHODCALLTYPE Reset(LONG reserved) override;

private:
    // True for an index that may be used on the set-up's channel vector.
    bool HasChannel(LONG channel) const;

    // Not a counted reference: the facet must not be used once the document is gone.
    DataDocument& document_;
};
