// The timing of the last schedule, kept in the host's settings store from one run of the host to the next.
#pragma once

namespace VexilHorolan {

class VexilHoroGlobal;

// Loads the stored values into the record of the current hardware kind and copies that record into every
// record. False when the host has no settings store.
bool LoadGlobalSettings(VexilHoroGlobal& global);
// Stores the values of the record of the current hardware kind. False when the host has no settings store.
bool SaveGlobalSettings(VexilHoroGlobal& global);

} // namespace VexilHorolan
