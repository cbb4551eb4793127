/*
 * Answers COM calls about a document's records, channels and comments by reading the document's
 * content at the moment of the call, so no copy can go stale. Channel numbers pass HasChannel
 * before they index the set-up, and record numbers are checked either here or by the document.
 * When a caller wants a related object, the document's QueryIdentity is asked for another
 * interface. Calls that search comments, build the refusal text or reset the content run inside
 * Guarded.
 */
#include "host/vexil/documents/DataFacet.h"
#include "host/vexil/com/Guarded.h"
#include "host/vexil/com/HostText.h"
#include "host/vexil/com/OutArgs.h"
#include "host/vexil/documents/CommentEnum.h"
#include "host/vexil/documents/DataDocument.h"
#include "host/vexil/documents/SamplingCheck.h"

namespace {
constexpr LONG LastRecord = -1;
constexpr LONG NextRecord = -2;
} // namespace

DataFacet::DataFacet(DataDocument& document) : Facet(document), document_(document) {}

// With four channels, 0 to 3 pass and -1 and 4 fail. Callers index the channel vector right after
// this test, with no further check.
bool DataFacet::HasChannel(LONG channel) const {
    return channel >= 0 && size_t(channel) < document_.Content().setup.channels.size();
}

HRESULT STDMETHODCALLTYPE DataFacet::GetRecordCount(LONG* count) {
    return HandOutValue(static_cast<LONG>(document_.Content().records.size()), count);
}

HRESULT STDMETHODCALLTYPE DataFacet::GetChannelCount(LONG* count) {
    return HandOutValue(static_cast<LONG>(document_.Content().setup.channels.size()), count);
}

HRESULT STDMETHODCALLTYPE DataFacet::GetSampleCount(LONG record, LONGLONG* count) {
    if (!count)
        return E_POINTER;
    *count = document_.SampleCount(record);
    // A negative count is the document's sign for a record it does not accept; the caller then
    // sees 0 together with the error.
    return *count < 0 ? (*count = 0, E_INVALIDARG) : S_OK;
}

HRESULT STDMETHODCALLTYPE DataFacet::GetSampleInterval(LONG record, double* seconds) {
    if (!seconds)
        return E_POINTER;
    const DocumentContent& content = document_.Content();
    *seconds = 0;
    // The coming record has no entry in the list yet, so its interval is the one in the set-up.
    // This must precede the range check, which would reject -2.
    if (record == NextRecord) {
        *seconds = content.setup.interval;
        return S_OK;
    }
    // With three records -1 becomes 2. With none it becomes -1 again and fails the range check
    // below.
    if (record == LastRecord)
        record = static_cast<LONG>(content.records.size()) - 1;
    if (record < 0 || size_t(record) >= content.records.size())
        return E_INVALIDARG;
    *seconds = content.records[size_t(record)].interval;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DataFacet::GetRecordEnd(LONG, LONG record, HostDataPosition* end) {
    if (!end)
        return E_POINTER;
    return document_.RecordEnd(record, *end) ? S_OK : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE DataFacet::FindComments(LONG, LONG channel, LONG startOffset, LONG record,
                                                  LONG endOffset, ULONG typeId, IHostCommentEnum** comments) {
    if (!comments)
        return E_POINTER;
    *comments = nullptr;
    return Guarded([&] {
        *comments =
            CommentEnum::Find(document_.Content().comments, channel, startOffset, record, endOffset, typeId);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE DataFacet::QueryPosition(HostDataPosition position, IUnknown** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // RecordEnd serves only as the test of the record index here; the position it fills in is not
    // used.
    HostDataPosition end;
    if (position.sampleOffset < 0 || !document_.RecordEnd(position.recordIndex, end))
        return E_INVALIDARG;
    return document_.QueryIdentity(IID_IUnknown, reinterpret_cast<void**>(object));
}

HRESULT STDMETHODCALLTYPE DataFacet::CanSample(BSTR* message, VARIANT_BOOL* ok) {
    if (!message || !ok)
        return E_POINTER;
    return Guarded([&] {
        // An empty refusal means that sampling may start. A refusal is not a failed call: it is
        // reported through ok and message.
        std::wstring refusal = SamplingRefusal(document_);
        *ok = VariantBool(refusal.empty());
        return HandOutText(refusal, message);
    });
}

HRESULT STDMETHODCALLTYPE DataFacet::GetChannelSampleInterval(LONG, LONG, LONG channel, double* seconds) {
    if (!seconds)
        return E_POINTER;
    *seconds = 0;
    if (!HasChannel(channel))
        return E_INVALIDARG;
    *seconds = document_.Content().setup.ChannelInterval(size_t(channel));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DataFacet::IsChannelEnabled(LONG, LONG channel, VARIANT_BOOL* enabled) {
    if (!enabled)
        return E_POINTER;
    *enabled = VARIANT_FALSE;
    if (!HasChannel(channel))
        return E_INVALIDARG;
    *enabled = VariantBool(document_.Content().setup.channels[size_t(channel)].enabled);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DataFacet::GetHardware(IKYRHardware** hardware) {
    return document_.QueryIdentity(KYR::IidOf<IKYRHardware>(), reinterpret_cast<void**>(hardware));
}

HRESULT STDMETHODCALLTYPE DataFacet::GetContentObject(LONG, IUnknown** content) {
    return document_.QueryIdentity(KYR::IidOf<IKYRContentObject>(), reinterpret_cast<void**>(content));
}

// The same count under a second signature; forwarding to the one-argument overload keeps the two
// answers equal.
HRESULT STDMETHODCALLTYPE DataFacet::GetChannelCount(LONG, LONG* count) {
    return GetChannelCount(count);
}

HRESULT STDMETHODCALLTYPE DataFacet::GetChannels(IKYRChannelCollection** channels) {
    return document_.QueryIdentity(KYR::IidOf<IKYRChannelCollection>(), reinterpret_cast<void**>(channels));
}

HRESULT STDMETHODCALLTYPE DataFacet::GetChannelTitle(ULONG, LONG channel, ULONG, ZEL::IZELString** title) {
    if (!title)
        return E_POINTER;
    *title = nullptr;
    if (!HasChannel(channel))
        return E_INVALIDARG;
    *title = NewText(document_.Content().setup.channels[size_t(channel)].title);
    // A null result from NewText is reported as lack of memory, so S_OK comes with a string.
    return *title ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE DataFacet::Reset(LONG) {
    return Guarded([&] {
        // Acts on the whole document, not on this facet, which has no state of its own to clear.
        document_.ResetContent();
        return S_OK;
    });
}
