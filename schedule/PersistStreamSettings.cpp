#include "schedule/PersistStreamSettings.h"
#include "framework/OutValue.h"
#include "schedule/ClassIds.h"
#include "schedule/SettingsStreamFormat.h"
#include "schedule/SettingsStreamOwner.h"
#include "utility/StorageBinIStreamLite.h"
#include "utility/StorageBinOStreamLite.h"

namespace VexilHorolan {

namespace {

// The stream position after its last byte; -1 when the stream cannot tell, and counts are then bounded
// by the bytes that actually arrive.
long long StreamEnd(IStream* stream) {
    STATSTG statistics{};
    if (!stream || FAILED(stream->Stat(&statistics, STATFLAG_NONAME)))
        return -1;
    return static_cast<long long>(statistics.cbSize.QuadPart);
}

} // namespace

PersistStreamSettings::PersistStreamSettings(SettingsStreamOwner* owner) : owner(owner) {}

HRESULT STDMETHODCALLTYPE PersistStreamSettings::GetClassID(CLSID* clsid) {
    return HandOutValue(DocumentCLSID, clsid);
}

HRESULT STDMETHODCALLTYPE PersistStreamSettings::Load(IStream* stream) {
    loaded = true;
    dirty = false;
    try {
        StoredSettings read;
        bool complete = false;
        {
            StorageBinIStreamLite in(stream);
            complete = ReadSettingsStream(in, StreamEnd(stream), read);
        }
        if (complete) {
            records = std::move(read.records);
            monitorMode = read.monitorMode;
            hwKind = read.hwKind;
            if (read.oldLayout) {
                autosave = read.autosave;
                currentTx = read.currentTx;
            }
            owner->RotationList() = std::move(read.txList);
        }
        owner->SettingsLoaded();
    } catch (...) {
        // Out of memory while the records were copied: the settings stay as they were.
    }
    // A stream that cannot be read leaves the document its settings, and the host opens the data file.
    return S_OK;
}

HRESULT STDMETHODCALLTYPE PersistStreamSettings::Save(IStream* stream, BOOL clearDirty) {
    try {
        StorageBinOStreamLite out(stream);
        WriteSettingsStream(out, monitorMode, hwKind, owner->RotationList(), records);
        out.Flush();
        if (!out.CloseBuffer() || !out.Good())
            return STG_E_WRITEFAULT;
        if (clearDirty)
            dirty = false;
        return S_OK;
    } catch (...) {
        return STG_E_WRITEFAULT;
    }
}

} // namespace VexilHorolan
