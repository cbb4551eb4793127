// The processor and operating-system version of this machine, read once per process.
#pragma once

#include <windows.h>

struct SystemVersionInfo {
    SYSTEM_INFO systemInfo;
    OSVERSIONINFOW version;
    // ANDing an offset with it rounds the offset down to the allocation granularity.
    unsigned long long allocationMask;

    // The process-wide record, filled on the first call.
    static const SystemVersionInfo& Get();
    // Fills the process-wide record again and returns it.
    static const SystemVersionInfo& Fill();

    bool IsWin95() const;
    bool IsWin98OrLater() const;
    bool IsXPOrLater() const;
    bool IsVista() const;
    bool IsVistaOrLater() const;

    // Sets the allocation mask from the granularity in systemInfo.
    void SetAllocationMask();
};
