// The memory-mapped lock bytes: which files are mapped, growth inside the reserved range, sizes.
#include "framework/interfaces/KyrDebug.h"
#include "storage/FileLockBytes.h"
#include "storage/MemMappedLockBytes.h"
#include "tests/support/ChildProcess.h"
#include "utility/XZEL.h"
#include "tests/storage/LargeIntegers.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using ZEL::MemMappedLockBytes;
using ZEL::String;

// The 64-bit type keeps products such as 6 * GB from wrapping at 32 bits.
constexpr std::uint64_t KB = 1024, MB = 1024 * KB, GB = 1024 * MB;

std::uint64_t FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        // No test expects this value, so a file that cannot be queried fails the size comparison
        // instead of passing for an empty one.
        return ~0ull;
    }
    return (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Writes everything in one call whose count is a DWORD, so the size must stay below 4 GB. The fill
// byte is what the read-only test looks for.
void WriteFileOfSize(const std::wstring& path, std::size_t size) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    std::vector<char> bytes(size, 'm');
    DWORD done = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(size), &done, nullptr);
    CloseHandle(file);
}

// Owns one reference. The final size of a file is settled at the last Release, so a test must call
// Close or leave the scope before it checks the file on disk; closing twice does no harm, since p
// is nulled.
struct Mapped {
    MemMappedLockBytes* p = nullptr;
    Mapped(const std::wstring& path, bool create, std::uint64_t maximum, std::uint64_t initial,
           std::uint64_t step, DWORD mode = STGM_READWRITE | STGM_CREATE) {
        // If Create throws, the constructor does not finish and the destructor does not run; p was
        // never set, so there is nothing to release.
        p = MemMappedLockBytes::Create(String(path.c_str()), create, maximum, initial, step, mode);
    }
    ~Mapped() { Close(); }
    void Close() {
        if (p != nullptr) {
            p->Release();
            p = nullptr;
        }
    }
    MemMappedLockBytes* operator->() const { return p; }
};

// Only the decision is tested, from plain numbers, so no large file is needed. With 2 GB available
// the limit lies between 660 MB and 700 MB; with plenty available, 0x7FFFFFFF bytes still pass and
// one more does not. An empty file fits even when nothing is available.
TEST(MemMappedLockBytes, LargeFilesAreDeclined) {
    struct Case {
        std::uint64_t file, available;
        bool mapped;
    } cases[] = {
        {1 * GB, 2 * GB, false},
        {500 * MB, 2 * GB, true},
        {0x7FFFFFFF, 128 * 1024 * GB, true},
        {0x80000000, 128 * 1024 * GB, false},
        {0, 0, true},
        {660 * MB, 2 * GB, true},
        {700 * MB, 2 * GB, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZEL::MappedRegion::FitsAddressSpace(c.file, c.available), c.mapped)
            << c.file << " " << c.available;
    }
}

TEST(MemMappedLockBytes, ViewGrowsByStepsAtItsBase) {
    TempFolder folder;
    Mapped mapped(folder / L"grow.bin", true, 1 * MB, 64 * KB, 64 * KB);
    void* base = mapped->GetMappedBase();
    ASSERT_NE(base, nullptr);
    MEMORY_BASIC_INFORMATION region;
    // Asks about the first byte behind the 64 KB view. Being reserved, it cannot be taken by
    // another allocation, which lets the view grow without moving.
    VirtualQuery(static_cast<char*>(base) + 64 * KB, &region, sizeof region);
    EXPECT_EQ(region.State, static_cast<DWORD>(MEM_RESERVE)); // the rest of the range is held
    EXPECT_EQ(mapped->ViewSize(), 64 * KB);

    ULONG n = 0;
    // Starts two bytes before the end of the view and needs 64 KB + 2 bytes, so one step takes the
    // view to 128 KB while the logical size counts only the bytes in use.
    EXPECT_EQ(mapped->WriteAt(At(64 * KB - 2), "abcd", 4, &n), S_OK);
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(mapped->ViewSize(), 128 * KB);
    EXPECT_EQ(mapped->GetMappedBase(), base);
    EXPECT_EQ(std::string(static_cast<char*>(base) + 64 * KB - 2, 4), "abcd");
    EXPECT_EQ(mapped->LogicalSize(), 64 * KB + 2);

    // Several steps at once, up to the maximum and not beyond it.
    EXPECT_EQ(mapped->WriteAt(At(1 * MB - 1), "z", 1, &n), S_OK);
    EXPECT_EQ(mapped->ViewSize(), 1 * MB);
    EXPECT_EQ(mapped->GetMappedBase(), base);
    // One byte more than the write before, which ended exactly at the maximum. It is refused
    // whole: n is 0, not 1.
    EXPECT_EQ(mapped->WriteAt(At(1 * MB - 1), "zz", 2, &n), STG_E_MEDIUMFULL);
    EXPECT_EQ(n, 0u);

    char back[4] = {};
    EXPECT_EQ(mapped->ReadAt(At(64 * KB - 2), back, 4, &n), S_OK);
    EXPECT_EQ(std::string(back, 4), "abcd");
    // Offset 1 MB is the logical end here; reading there succeeds with no bytes instead of
    // failing.
    EXPECT_EQ(mapped->ReadAt(At(1 * MB), back, 4, &n), S_OK);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(mapped->Flush(), S_OK);
}

TEST(MemMappedLockBytes, WithoutAStepTheViewDoesNotGrow) {
    TempFolder folder;
    Mapped mapped(folder / L"fixed.bin", true, 1 * MB, 64 * KB, 0);
    ULONG n = 0;
    EXPECT_EQ(mapped->WriteAt(At(64 * KB - 1), "a", 1, &n), S_OK);
    // The maximum of 1 MB would leave room, but with a step of 0 the view stays at its initial 64
    // KB, and this write ends one byte past it.
    EXPECT_EQ(mapped->WriteAt(At(64 * KB - 1), "ab", 2, &n), STG_E_MEDIUMFULL);
    EXPECT_EQ(mapped->ViewSize(), 64 * KB);
}

TEST(MemMappedLockBytes, SizeSetIsTheSizeLeft) {
    TempFolder folder;
    std::wstring path = folder / L"sized.bin";
    {
        Mapped mapped(path, true, 1 * MB, 64 * KB, 64 * KB);
        EXPECT_EQ(mapped->SetSize(At(300 * KB + 5)), S_OK);
        ULONG n = 0;
        EXPECT_EQ(mapped->WriteAt(At(300 * KB), "tail!", 5, &n), S_OK);
        // Beyond the 1 MB maximum. The refusal must leave the earlier size in force, as the file's
        // final size shows.
        EXPECT_EQ(mapped->SetSize(At(2 * MB)), STG_E_MEDIUMFULL);
        STATSTG stat;
        EXPECT_EQ(mapped->Stat(&stat, STATFLAG_NONAME), S_OK);
        // Only a lower bound, because the open file may be larger than the size set: the mapping
        // grows in whole steps. The exact size is checked after the release.
        EXPECT_GE(stat.cbSize.QuadPart, 300 * KB + 5);
    }
    EXPECT_EQ(FileSize(path), 300 * KB + 5);

    // Opened writable and not grown: the file keeps the size the mapping gave it.
    WriteFileOfSize(path, 1000);
    { Mapped mapped(path, false, 0, 0, 0, STGM_READWRITE); }
    EXPECT_EQ(FileSize(path), 64 * KB);
}

TEST(MemMappedLockBytes, ReadOnlyMappingsRefuseChanges) {
    TempFolder folder;
    std::wstring path = folder / L"ro.bin";
    WriteFileOfSize(path, 5000);
    // The initial 64 KB is more than the file's 5000 bytes, but a read-only mapping does not
    // extend the file. The read at 4996 therefore stops after 4 of its 8 bytes.
    Mapped mapped(path, false, 1 * MB, 64 * KB, 64 * KB, STGM_READ);
    ULONG n = 0;
    char back[8] = {};
    EXPECT_EQ(mapped->ReadAt(At(4996), back, 8, &n), S_OK);
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(std::string(back, 4), "mmmm");
    EXPECT_EQ(mapped->WriteAt(At(0), "x", 1, &n), STG_E_ACCESSDENIED);
    EXPECT_EQ(mapped->SetSize(At(10)), STG_E_ACCESSDENIED);
    mapped.Close();
    EXPECT_EQ(FileSize(path), 5000u);
}

TEST(MemMappedLockBytes, OpeningAMissingFileThrows) {
    TempFolder folder;
    try {
        Mapped mapped(folder / L"none.bin", false, 0, 0, 0, STGM_READ);
        // Reached only if the constructor did not throw.
        ADD_FAILURE();
    } catch (const XZEL& error) {
        EXPECT_EQ(static_cast<HRESULT>(error.Code()), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    }
}

TEST(MemMappedLockBytes, SizesBeyondFourGigabytesStayWhole) {
    TempFolder folder;
    std::wstring path = folder / L"big.bin";
    // Cut to 32 bits this would be 1 GB + 10, so a size or offset that loses its high part shows
    // up in the checks below.
    const std::uint64_t size = 5 * GB + 10;
    {
        Mapped mapped(path, true, 6 * GB, 64 * KB, 64 * KB);
        ASSERT_EQ(mapped->SetSize(At(size)), S_OK);
        EXPECT_GE(mapped->ViewSize(), size);
        ULONG n = 0;
        // Five bytes from size - 6 end one byte before the end, so the logical size must not
        // change.
        EXPECT_EQ(mapped->WriteAt(At(size - 6), "gigas", 5, &n), S_OK);
        EXPECT_EQ(mapped->LogicalSize(), size);
    }
    EXPECT_EQ(FileSize(path), size);
    // Reads back through ordinary file calls, not the mapping, to show that the bytes reached the
    // file at their full offset.
    ZEL::FileLockBytes* plain = ZEL::FileLockBytes::Create(String(path.c_str()), STGM_READ, false, 0);
    char back[5] = {};
    ULONG n = 0;
    EXPECT_EQ(plain->ReadAt(At(size - 6), back, 5, &n), S_OK);
    EXPECT_EQ(std::string(back, 5), "gigas");
    plain->Release();
}

// The host's trace sink, collecting the texts it is given.
struct CollectingSink : IKYRTraceSink {
    std::vector<std::wstring> lines;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, KYR::IidOf<IKYRTraceSink>())) {
            *out = static_cast<IKYRTraceSink*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The sink is a static object that no reference count may destroy, so fixed values are enough
    // here and in Release.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Trace(ZEL::IZELString* text) override {
        lines.push_back(ZEL::String(text).c_str());
        return S_OK;
    }
};

TEST(MemMappedLockBytes, TeardownStepsAreTraced) {
    OleInitialize(nullptr);
    // The framework client keeps the sink it found for the program's life: the tests after this one
    // trace into it too.
    static CollectingSink sink;
    DWORD cookie = 0;
    // Registers the sink itself as the class object, so whoever asks for this class gets the sink
    // directly, without a factory.
    ASSERT_EQ(
        CoRegisterClassObject(CLSID_KYRTraceSink, &sink, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
        S_OK);
    TempFolder folder;
    {
        Mapped mapped(folder / L"traced.bin", true, 1 * MB, 64 * KB, 64 * KB);
        // Drops what the creation traced; the lines left are those of the release at the end of
        // this scope.
        sink.lines.clear();
    }
    CoRevokeClassObject(cookie);
    // The view with the reserved tail behind it, then the mapping's handle.
    const char* steps[] = {"ClearRegion\\(\\) entered", "UnmapViewOfFile\\(\\) entered",
                           "FreeAddrSpace\\(\\) entered", "CloseHandle\\([0-9a-fA-Fx]+\\) entered",
                           "ClearRegion\\(\\) exited"};
    // An ASSERT, because the loop indexes both lists by the same i.
    ASSERT_EQ(sink.lines.size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // The steps are pieces of a regular expression, hence the escaped parentheses. They are
        // plain ASCII, so widening them character by character is enough. regex_match must cover
        // the whole line, including its newline.
        std::wregex line(L" *[0-9.]+: " + std::wstring(steps[i], steps[i] + strlen(steps[i])) +
                         L", tickCount=[0-9]+\\n");
        EXPECT_TRUE(std::regex_match(sink.lines[i], line)) << i;
    }
}

} // namespace
