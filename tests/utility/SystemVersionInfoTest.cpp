// The version record and its predicates.
#include "utility/SystemVersionInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemVersionInfo, PredicatesFollowPlatformAndVersion) {
    // The platform is decisive: Windows 95 and NT 4 are both version 4.0 and differ only there.
    // IsWin98OrLater stays false for the whole NT line, and IsVista accepts 6.0 alone. Version
    // 10.0 counts as later than 5.1 because the major number is compared before the minor one.
    struct Case {
        const char* name;
        DWORD platform, major, minor;
        bool win95, win98, xp, vista, vistaOrLater;
    } cases[] = {
        {"Windows 95", 1, 4, 0, true, false, false, false, false},
        {"Windows 98", 1, 4, 10, false, true, false, false, false},
        {"Windows ME", 1, 4, 90, false, true, false, false, false},
        {"NT 4", 2, 4, 0, false, false, false, false, false},
        {"Windows 2000", 2, 5, 0, false, false, false, false, false},
        {"XP", 2, 5, 1, false, false, true, false, false},
        {"Server 2003", 2, 5, 2, false, false, true, false, false},
        {"Vista", 2, 6, 0, false, false, true, true, true},
        {"Windows 7", 2, 6, 1, false, false, true, false, true},
        {"Windows 10", 2, 10, 0, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        SystemVersionInfo info{};
        info.version.dwPlatformId = c.platform;
        info.version.dwMajorVersion = c.major;
        info.version.dwMinorVersion = c.minor;
        EXPECT_EQ(info.IsWin95(), c.win95) << c.name;
        EXPECT_EQ(info.IsWin98OrLater(), c.win98) << c.name;
        EXPECT_EQ(info.IsXPOrLater(), c.xp) << c.name;
        EXPECT_EQ(info.IsVista(), c.vista) << c.name;
        EXPECT_EQ(info.IsVistaOrLater(), c.vistaOrLater) << c.name;
    }
}

TEST(SystemVersionInfo, AllocationMaskRoundsDownToTheGranularity) {
    SystemVersionInfo info{};
    info.systemInfo.dwAllocationGranularity = 65536;
    info.SetAllocationMask();
    // The upper 32 bits must be set too. A mask widened from 32 bits without them would turn
    // 0x123456789 into 0x23450000 and lose the leading 1.
    EXPECT_EQ(info.allocationMask, 0xFFFFFFFFFFFF0000ull);
    EXPECT_EQ(0x123456789ull & info.allocationMask, 0x123450000ull);
}

TEST(SystemVersionInfo, TheProcessRecordIsFilledOnce) {
    const SystemVersionInfo& info = SystemVersionInfo::Get();
    EXPECT_EQ(&info, &SystemVersionInfo::Get());
    // The size of OSVERSIONINFOW: five 4-byte fields and 128 two-byte characters, 20 + 256.
    EXPECT_EQ(info.version.dwOSVersionInfoSize, 276u);
    EXPECT_EQ(info.version.dwPlatformId, 2u);
    EXPECT_EQ(info.systemInfo.dwAllocationGranularity, 65536u);
    EXPECT_EQ(info.allocationMask, ~0xFFFFull);
    EXPECT_TRUE(info.IsVistaOrLater());
    // A direct call to Fill returns the same record that Get hands out, so references taken
    // earlier stay valid.
    EXPECT_EQ(&SystemVersionInfo::Fill(), &info);
}

} // namespace
