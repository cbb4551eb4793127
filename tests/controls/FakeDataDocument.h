// A host data document with channels, for the channel helpers: its answers are set by the test.
#pragma once

#include "framework/interfaces/KyrDataDocument.h"

#include <vector>

class FakeDataDocument : public IKYRDataDocument {
public:
    // Answers of GetChannelCount.
    LONG ChannelCount = 0;
    HRESULT CountResult = S_OK;
    // Whether GetChannels gives the collection, fails, or answers success with none.
    enum { Collection, Fails, Null } Channels = Collection;
    // The titles by channel; a channel past the list fails, a null entry answers success with none.
    std::vector<const wchar_t*> Titles;
    // The references to the collection that were not given back.
    LONG CollectionReferences = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetHardware(IKYRHardware** hardware) override;
    HRESULT STDMETHODCALLTYPE GetContentObject(LONG, IUnknown** content) override;
    HRESULT STDMETHODCALLTYPE GetChannelCount(LONG, LONG* count) override;
    HRESULT STDMETHODCALLTYPE GetChannels(IKYRChannelCollection** channels) override;

private:
    class TitleCollection : public IKYRChannelCollection {
    public:
        explicit TitleCollection(FakeDataDocument& document) : document_(document) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++document_.CollectionReferences); }
        ULONG STDMETHODCALLTYPE Release() override { return ULONG(--document_.CollectionReferences); }
        HRESULT STDMETHODCALLTYPE GetChannelTitle(ULONG selector1, LONG channel, ULONG selector2,
                                                  ZEL::IZELString** title) override;

    private:
        FakeDataDocument& document_;
    };

    TitleCollection collection_{*this};
};
