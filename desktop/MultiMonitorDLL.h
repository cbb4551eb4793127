// The system's multi-monitor functions, bound at run time, so that the placement code also runs where the
// system lacks them. Each wrapper has the arguments and result of the system's function and binds it on its
// first call; a missing function answers no monitor, or FALSE.
#pragma once

#include "owl/Module.h"

#include <windows.h>

namespace ZELLinkingUtils {

class MultiMonitorDLL : public OWL::TModule {
public:
    // The library object, loaded on the first call.
    static MultiMonitorDLL& Instance();
    ~MultiMonitorDLL() override = default;

    // True when the system has both functions.
    static bool IsAvailable();
    static HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);
    static BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info);

    // Tests put a library of their own in place before the first wrapper call.
    static void ReplaceForTesting(MultiMonitorDLL* library);

protected:
    // A library object that loads nothing; the replacement's functions come from GetProcAddress.
    MultiMonitorDLL() : TModule(L"user32.dll", false, false) {}

private:
    explicit MultiMonitorDLL(const wchar_t* name) : TModule(name, true, false) {}
};

} // namespace ZELLinkingUtils
