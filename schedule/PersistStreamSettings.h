// The settings stream of an extension document: the IPersistStream through which the host saves the
// document's schedule records inside the data file and loads them from it again.
#pragma once

#include "schedule/HwTypeSettings.h"
#include "utility/SimpleUnknown.h"

#include <objidl.h>

KYR_DECLARE_IID(IPersistStream, "00000109-0000-0000-c000-000000000046");

namespace VexilHorolan {

class SettingsStreamOwner;

class PersistStreamSettings : public SimpleUnknownImp1<IPersistStream, 0> {
public:
    explicit PersistStreamSettings(SettingsStreamOwner* owner);

    // The extension document's class id.
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
    HRESULT STDMETHODCALLTYPE IsDirty() override { return dirty ? S_OK : S_FALSE; }
    // Replaces the records, the hardware kind, Monitor mode and the owner's rotation with what the stream
    // holds. A stream that fails or holds damaged data changes none of them. Always S_OK, so that the host
    // opens the data file whatever its settings stream holds.
    HRESULT STDMETHODCALLTYPE Load(IStream* stream) override;
    // Writes the stream of the current version; STG_E_WRITEFAULT when not every byte reached the stream.
    HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) override;
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }

    SettingsStreamOwner* const owner;
    bool loaded = false;
    bool dirty = false;
    HwTypeRecords records;
    // The schedule state as the global object last pushed it.
    bool autosave = false;
    bool monitorMode = false;
    int hwKind = HwNone;
    int currentTx = -1;
};

} // namespace VexilHorolan
