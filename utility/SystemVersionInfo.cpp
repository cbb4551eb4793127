/*
 * Keeps one process-wide record of system information and Windows version. Get fills it through
 * Fill on the first call and afterwards returns it as it stands, until Fill is called again. The
 * version tests check the platform id before the numbers, because both Windows families share one
 * numbering.
 */
#include "utility/SystemVersionInfo.h"

namespace {

SystemVersionInfo record;
bool recordFilled = false;

bool VersionAtLeast(const OSVERSIONINFOW& v, DWORD major, DWORD minor) {
    return v.dwMajorVersion > major || (v.dwMajorVersion == major && v.dwMinorVersion >= minor);
}

} // namespace

const SystemVersionInfo& SystemVersionInfo::Get() {
    if (!recordFilled) {
        Fill();
    }
    return record;
}

const SystemVersionInfo& SystemVersionInfo::Fill() {
    GetSystemInfo(&record.systemInfo);
    // If the version call fails, the zeroed platform id makes every version test false.
    record.version = {};
    record.version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(&record.version);
#pragma GCC diagnostic pop
    record.SetAllocationMask();
    recordFilled = true;
    return record;
}

void SystemVersionInfo::SetAllocationMask() {
    // Needs systemInfo filled first and a power of two: a granularity of 0x10000 turns 0x12345
    // into 0x10000. Widening before the inversion keeps the upper 32 bits set.
    allocationMask = ~(static_cast<unsigned long long>(systemInfo.dwAllocationGranularity) - 1);
}

bool SystemVersionInfo::IsWin95() const {
    return version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && !VersionAtLeast(version, 4, 1);
}

bool SystemVersionInfo::IsWin98OrLater() const {
    return version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && VersionAtLeast(version, 4, 1);
}

bool SystemVersionInfo::IsXPOrLater() const {
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT && VersionAtLeast(version, 5, 1);
}

bool SystemVersionInfo::IsVista() const {
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion == 6 &&
           version.dwMinorVersion == 0;
}

bool SystemVersionInfo::IsVistaOrLater() const {
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT && VersionAtLeast(version, 6, 0);
}
