// Whether the host application is visible: its setting "zel\application\visible".
#pragma once

#include "utility/String.h"

// True when the host gives no settings object; the next call then asks again. The settings object, once
// obtained, is kept with a reference for the life of the module.
bool IsApplicationVisible();

// Two more keys of the host's application settings, "zel\application\notifyicon" and
// "zel\application\nomonitormode", built when the module loads; nothing here reads them.
const ZEL::String& NotifyIconKey();
const ZEL::String& NoMonitorModeKey();
