/*
 * Answers the channel helpers from fields the test sets, bad answers included. GetChannels hands
 * out a member collection, which reads its titles back from the document and keeps its reference
 * count there.
 */
#include "tests/controls/FakeDataDocument.h"
#include "utility/String.h"

HRESULT FakeDataDocument::QueryInterface(REFIID, void** object) {
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT FakeDataDocument::GetHardware(IKYRHardware** hardware) {
    *hardware = nullptr;
    return E_NOTIMPL;
}

HRESULT FakeDataDocument::GetContentObject(LONG, IUnknown** content) {
    *content = nullptr;
    return E_NOTIMPL;
}

HRESULT FakeDataDocument::GetChannelCount(LONG, LONG* count) {
    *count = ChannelCount;
    // The count has been written even if this is a failure, which shows whether the caller checks
    // the result.
    return CountResult;
}

HRESULT FakeDataDocument::GetChannels(IKYRChannelCollection** channels) {
    *channels = nullptr;
    if (Channels == Fails)
        return E_FAIL;
    if (Channels == Null)
        return S_OK;
    collection_.AddRef();
    *channels = &collection_;
    return S_OK;
}

HRESULT FakeDataDocument::TitleCollection::QueryInterface(REFIID, void** object) {
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT FakeDataDocument::TitleCollection::GetChannelTitle(ULONG selector1, LONG channel, ULONG selector2,
                                                           ZEL::IZELString** title) {
    *title = nullptr;
    const auto& titles = document_.Titles;
    // Just this pair of selectors is accepted. With two titles, channel 1 is answered and channel
    // 2 fails.
    if (selector1 != 0xC0000000 || selector2 != 0xC0000000 || channel < 0 || size_t(channel) >= titles.size())
        return E_INVALIDARG;
    if (titles[size_t(channel)])
        *title = ZEL::String(titles[size_t(channel)]).GetInterface();
    return S_OK;
}
