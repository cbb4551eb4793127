// Whether the host application is visible: its setting "zel\application\visible".
#pragma once

// True when the host gives no settings object; the next call then asks again. The settings object, once
// obtained, is kept with a reference for the life of the module.
bool IsApplicationVisible();
