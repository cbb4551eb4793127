/*
 * Looks up two monitor procedures of user32.dll at run time and answers null or FALSE when one is
 * missing. IsAvailable and the wrappers share the two accessor functions, so each procedure is
 * bound once, on whichever call comes first.
 */
#include "desktop/MultiMonitorDLL.h"
#include "owl/ModuleProc.h"

namespace ZELLinkingUtils {

namespace {
MultiMonitorDLL* replacement;

const OWL::TModuleProc<HMONITOR(const RECT*, DWORD)>& MonitorFromRectProcedure() {
    static const OWL::TModuleProc<HMONITOR(const RECT*, DWORD)> procedure(MultiMonitorDLL::Instance(),
                                                                          "MonitorFromRect");
    return procedure;
}

const OWL::TModuleProc<BOOL(HMONITOR, MONITORINFO*)>& GetMonitorInfoProcedure() {
    static const OWL::TModuleProc<BOOL(HMONITOR, MONITORINFO*)> procedure(MultiMonitorDLL::Instance(),
                                                                          "GetMonitorInfoW");
    return procedure;
}
} // namespace

// Has to run before the first use of either procedure, as existing bindings stay with the library
// they came from.
void MultiMonitorDLL::ReplaceForTesting(MultiMonitorDLL* library) {
    replacement = library;
}

MultiMonitorDLL& MultiMonitorDLL::Instance() {
    if (replacement)
        return *replacement;
    static MultiMonitorDLL library(L"user32.dll");
    return library;
}

bool MultiMonitorDLL::IsAvailable() {
    return MonitorFromRectProcedure().IsBound() && GetMonitorInfoProcedure().IsBound();
}

HMONITOR MultiMonitorDLL::MonitorFromRect(const RECT* rect, DWORD flags) {
    return MonitorFromRectProcedure().CallOr(nullptr, rect, flags);
}

// The caller must set info->cbSize before the call.
BOOL MultiMonitorDLL::GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
    return GetMonitorInfoProcedure().CallOr(FALSE, monitor, info);
}

} // namespace ZELLinkingUtils
