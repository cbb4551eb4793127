// The settings stream that every data file keeps for its extension document: the schedule records of the
// document, its hardware kind and transmitter rotation, written in the current version and read from any
// version since the second.
#pragma once

#include "schedule/HwTypeSettings.h"
#include "schedule/IdList.h"

namespace ZEL {
class BinIStream;
class BinOStream;
} // namespace ZEL

namespace VexilHorolan {

inline constexpr int SettingsStreamVersion = 7;

// What a settings stream holds.
struct StoredSettings {
    bool monitorMode = false;
    int hwKind = HwNone;
    HwTypeRecords records;
    // Rebuilt from the used slots of the record of the hardware kind (or, in the oldest layouts, from the
    // transmitter set).
    IdList txList;
    // Carried only by the oldest layouts, which predate the hardware kinds and always mean the pod.
    bool oldLayout = false;
    bool autosave = false;
    int currentTx = -1;
};

// Writes the fields after the header word: the header of the current version, then every record.
void WriteSettingsStream(ZEL::BinOStream& out, bool monitorMode, int hwKind, const IdList& txList,
                         const HwTypeRecords& records);

// Reads the fields after the header word. end is the stream position after its last byte: no count may
// promise more than the bytes left; -1 when the stream cannot tell. False when the stream fails or holds a damaged record or count; what
// was read is then not meaningful. Throws nothing.
bool ReadSettingsStream(ZEL::BinIStream& in, long long end, StoredSettings& read);

} // namespace VexilHorolan
