// Texts shared by the schedule core and the schedule windows: the settings-store key and value names of
// the last-used settings, four resource texts and the micro sign. Each is built on its first use and
// lives until the module unloads.
#pragma once

#include "utility/String.h"

namespace VexilHorolan {

// U+00B5.
const ZEL::String& MicroSignText();
// Resource text 116, the product word.
const ZEL::String& ProductText();
// Resource text 220.
const ZEL::String& FileNotOpenText();
// Resource text 224, the product word of the settings dialog.
const ZEL::String& DialogProductText();
// Resource text 222.
const ZEL::String& SelectFileText();

// The key of the last-used settings in the host settings store.
const ZEL::String& SettingsKey();
// Value names. "record" names the unit of the recording time and "recordunits" the seconds; "every"
// names the interval's seconds and "everyunits" its unit.
const ZEL::String& RecordUnitName();
const ZEL::String& RecordSecondsName();
const ZEL::String& EverySecondsName();
const ZEL::String& EveryUnitName();
const ZEL::String& UseFromToName();
const ZEL::String& FromTimeName();
const ZEL::String& ToTimeName();
const ZEL::String& EveryDayName();
const ZEL::String& ForDaysName();

} // namespace VexilHorolan
