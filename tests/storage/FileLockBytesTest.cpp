// The plain lock bytes over a file: opening and sharing, the cached file position, a full disk.
#include "host/boxes/MessageBoxAnswerer.h"
#include "storage/FileCalls.h"
#include "storage/FileLockBytes.h"
#include "storage/XLockBytesCreate.h"
#include "tests/support/ChildProcess.h"
#include "tests/storage/LargeIntegers.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

namespace {

using ZEL::FileLockBytes;
using ZEL::String;

// Opening a path: S_OK with the object, or the code that the open threw.
HRESULT Open(const std::wstring& path, DWORD mode, bool create, FileLockBytes** out, DWORD options = 0) {
    *out = nullptr;
    // A failed open arrives as an exception; it becomes a return value here so that success and
    // failure are compared in the same way. The caller's pointer was nulled without a Release, so
    // it must not still own an object.
    try {
        *out = FileLockBytes::Create(String(path.c_str()), mode, create, options);
        return S_OK;
    } catch (const ZEL::XLockBytesCreate& error) {
        return static_cast<HRESULT>(error.Code());
    }
}

// Releases on scope exit, so a failed ASSERT, which returns from the test, still closes the file.
// A test that needs the file closed earlier must release and then null p, or the destructor
// releases it a second time.
struct Released {
    FileLockBytes* p = nullptr;
    ~Released() {
        if (p != nullptr) {
            p->Release();
        }
    }
};

// Replaces the file calls for one test and counts them; a test may script the writes.
struct CountingCalls {
    // The replacement calls capture nothing, so they reach only static state. It is shared by
    // every instance, which is why the constructor resets it.
    static inline int seeks = 0;
    static inline int reads = 0;
    // Taken from the front, one entry per write; once the list is empty, writes pass. With
    // {ERROR_DISK_FULL, 0} the first write fails and the second passes.
    static inline std::vector<DWORD>
        writeFailures; // per write: 0 to pass, else the error after half the bytes
    static inline bool failNextRead = false;

    // Initialized before the constructor's body swaps the entries, so it holds the calls as they
    // were and the destructor can put them back.
    ZEL::FileCalls saved = ZEL::StorageFileCalls();

    CountingCalls() {
        seeks = reads = 0;
        writeFailures.clear();
        failNextRead = false;
        ZEL::FileCalls& calls = ZEL::StorageFileCalls();
        calls.setFilePointerEx = [](HANDLE f, LARGE_INTEGER to, PLARGE_INTEGER at, DWORD how) -> BOOL WINAPI {
            ++seeks;
            return ::SetFilePointerEx(f, to, at, how);
        };
        calls.readFile = [](HANDLE f, LPVOID b, DWORD n, LPDWORD done, LPOVERLAPPED o) -> BOOL WINAPI {
            ++reads;
            // Works once: the flag clears itself, so the next read reaches the file again. The
            // real file position does not move on the failed read.
            if (failNextRead) {
                failNextRead = false;
                *done = 0;
                SetLastError(ERROR_READ_FAULT);
                return FALSE;
            }
            return ::ReadFile(f, b, n, done, o);
        };
        calls.writeFile = [](HANDLE f, LPCVOID b, DWORD n, LPDWORD done, LPOVERLAPPED o) -> BOOL WINAPI {
            if (writeFailures.empty() || writeFailures.front() == 0) {
                if (!writeFailures.empty()) {
                    writeFailures.erase(writeFailures.begin());
                }
                return ::WriteFile(f, b, n, done, o);
            }
            DWORD error = writeFailures.front();
            writeFailures.erase(writeFailures.begin());
            ::WriteFile(f, b, n / 2, done, o);
            // Set after the real WriteFile, which could otherwise overwrite the scripted error.
            // That call has put n / 2 bytes in the file, reported them in done and moved the file
            // position.
            SetLastError(error);
            return FALSE;
        };
    }
    ~CountingCalls() { ZEL::StorageFileCalls() = saved; }
};

// Takes one file through missing, exclusively held, existing, truncated and shared; each step
// relies on what the step before left on disk.
TEST(FileLockBytes, OpeningFollowsTheMode) {
    TempFolder folder;
    std::wstring path = folder / L"file.bin";
    Released a;
    EXPECT_EQ(Open(path, STGM_READ, false, &a.p), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(Open(path, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, true, &a.p), S_OK);
    ULONG n = 0;
    EXPECT_EQ(a.p->WriteAt(At(0), "12345", 5, &n), S_OK);

    // Exclusive: nobody else opens it.
    Released b;
    // This open itself denies nothing, so the refusal comes from the exclusive mode of the first
    // one.
    EXPECT_EQ(Open(path, STGM_READ | STGM_SHARE_DENY_NONE, false, &b.p),
              HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION));
    a.p->Release();
    a.p = nullptr;

    // Creating without STGM_CREATE insists on a new file. With the flag, as in the next call, the
    // existing file is replaced and its five bytes are gone.
    EXPECT_EQ(Open(path, STGM_READWRITE, true, &b.p), HRESULT_FROM_WIN32(ERROR_FILE_EXISTS));
    EXPECT_EQ(Open(path, STGM_READWRITE | STGM_CREATE, true, &b.p), S_OK);
    STATSTG stat;
    EXPECT_EQ(b.p->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 0u); // truncated
    EXPECT_EQ(stat.pwcsName, nullptr);
    b.p->Release();
    b.p = nullptr;

    // Two readers that allow each other.
    Released r1, r2;
    EXPECT_EQ(Open(path, STGM_READ | STGM_SHARE_DENY_WRITE, false, &r1.p), S_OK);
    EXPECT_EQ(Open(path, STGM_READ | STGM_SHARE_DENY_WRITE, false, &r2.p), S_OK);
}

TEST(FileLockBytes, StatReportsTheLowerCaseFullPath) {
    TempFolder folder;
    ASSERT_TRUE(SetCurrentDirectoryW(folder.Path().c_str()));
    Released lb;
    ASSERT_EQ(Open(L"Sub.Dir.File.BIN", STGM_READWRITE | STGM_CREATE, true, &lb.p), S_OK);
    ULONG n = 0;
    // One byte at offset 100 of an empty file makes the size 100 + 1 = 101, checked below.
    EXPECT_EQ(lb.p->WriteAt(At(100), "x", 1, &n), S_OK);
    STATSTG stat;
    ASSERT_EQ(lb.p->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    std::wstring expected = folder / L"sub.dir.file.bin";
    // The temporary folder's own path may hold capitals, so the whole expected path is lowered,
    // not just the file name.
    for (auto& c : expected) {
        c = static_cast<wchar_t>(std::towlower(c));
    }
    EXPECT_EQ(std::wstring(stat.pwcsName), expected);
    // With STATFLAG_DEFAULT the name is allocated for the caller, who has to free it with the COM
    // task allocator.
    CoTaskMemFree(stat.pwcsName);
    EXPECT_EQ(stat.type, static_cast<DWORD>(STGTY_LOCKBYTES));
    EXPECT_EQ(stat.grfMode, static_cast<DWORD>(STGM_READWRITE | STGM_CREATE));
    EXPECT_EQ(stat.cbSize.QuadPart, 101u);
    // A FILETIME counts 100 ns units from 1601, so a zero high part would mean a time within the
    // first seven minutes or so of that year: in practice, a field not filled in.
    EXPECT_NE(stat.mtime.dwHighDateTime, 0u);
}

TEST(FileLockBytes, TransfersSeekOnlyWhenThePositionChanges) {
    TempFolder folder;
    CountingCalls calls;
    Released lb;
    ASSERT_EQ(Open(folder / L"f.bin", STGM_READWRITE | STGM_CREATE, true, &lb.p), S_OK);
    ULONG n = 0;
    // The two writes leave the position at 4 and then 8, each where the next one starts, so no
    // seek is needed. The read at 2 costs the first seek and ends at 6, where the following read
    // begins.
    EXPECT_EQ(lb.p->WriteAt(At(0), "abcd", 4, &n), S_OK);
    EXPECT_EQ(lb.p->WriteAt(At(4), "efgh", 4, &n), S_OK);
    EXPECT_EQ(calls.seeks, 0);
    char buffer[16] = {};
    EXPECT_EQ(lb.p->ReadAt(At(2), buffer, 4, &n), S_OK);
    EXPECT_EQ(calls.seeks, 1);
    // Ten bytes are asked for at offset 6 of an 8-byte file: a short read still succeeds, and n
    // tells how much came. The zeroed buffer supplies the terminator for the string comparison.
    EXPECT_EQ(lb.p->ReadAt(At(6), buffer + 4, 10, &n), S_OK);
    EXPECT_EQ(n, 2u); // the end of the file
    EXPECT_STREQ(buffer, "cdefgh");
    EXPECT_EQ(calls.seeks, 1);

    // A failed read leaves the position unknown: the next transfer seeks again.
    CountingCalls::failNextRead = true;
    // Offset 8 is where the last read ended, so this call adds no seek; the read at 0 after it
    // brings the count from 1 to 2.
    EXPECT_EQ(lb.p->ReadAt(At(8), buffer, 4, &n), HRESULT_FROM_WIN32(ERROR_READ_FAULT));
    EXPECT_EQ(lb.p->ReadAt(At(0), buffer, 2, &n), S_OK);
    EXPECT_EQ(calls.seeks, 2);
}

// A failing write stores half of its bytes, and a retry goes on with the rest. For 20 bytes, one
// failure and a retry give 10 + 10; two failures give 10 + 5 + 5 and two boxes. Only a full disk
// asks: a write fault, or the quiet option, returns the error with no box.
TEST(FileLockBytes, FullDiskAsksAndRetriesTheRest) {
    TempFolder folder;
    const std::string data = "0123456789abcdefghij";
    struct Case {
        DWORD options;
        std::vector<int> answers;
        std::vector<DWORD> failures;
        HRESULT expected;
        std::size_t boxes;
        // Checked on failure as well: n has to report the bytes that reached the file, not zero.
        ULONG written;
    } cases[] = {
        {FileLockBytes::QuietDiskFull, {}, {ERROR_DISK_FULL}, HRESULT_FROM_WIN32(ERROR_DISK_FULL), 0, 10},
        {0, {IDCANCEL}, {ERROR_DISK_FULL}, HRESULT_FROM_WIN32(ERROR_DISK_FULL), 1, 10},
        {0, {IDRETRY}, {ERROR_DISK_FULL, 0}, S_OK, 1, 20},
        {0, {IDRETRY, IDRETRY}, {ERROR_DISK_FULL, ERROR_DISK_FULL, 0}, S_OK, 2, 20},
        {0, {}, {ERROR_WRITE_FAULT}, HRESULT_FROM_WIN32(ERROR_WRITE_FAULT), 0, 10},
    };
    int index = 0;
    for (const Case& c : cases) {
        CountingCalls calls;
        std::vector<MessageBoxAnswerer::Box> boxes;
        MessageBoxAnswerer answerer([&boxes](const MessageBoxAnswerer::Box& box) { boxes.push_back(box); });
        // Queued before the write, because the boxes come up while WriteAt is still running.
        for (int answer : c.answers) {
            answerer.Queue(answer);
        }
        Released lb;
        std::wstring path = folder / (L"full" + std::to_wstring(index++) + L".bin").c_str();
        ASSERT_EQ(Open(path, STGM_READWRITE | STGM_CREATE, true, &lb.p, c.options), S_OK);
        ULONG n = 0;
        EXPECT_EQ(lb.p->WriteAt(At(0), "pre", 3, &n), S_OK);
        // Set only after the "pre" write, which would otherwise use up the first entry.
        CountingCalls::writeFailures = c.failures;
        EXPECT_EQ(lb.p->WriteAt(At(100), data.data(), static_cast<ULONG>(data.size()), &n), c.expected);
        EXPECT_EQ(n, c.written);
        // The caption is empty without an application object.
        ASSERT_EQ(boxes.size(), c.boxes);
        for (const auto& box : boxes) {
            EXPECT_EQ(box.caption, L"");
            EXPECT_EQ(box.text,
                      L"The disk is full.\n\nFree some disk space and click Retry, or click Cancel.");
        }
        // What was written lies where it belongs, and the next write finds its place.
        EXPECT_EQ(lb.p->WriteAt(At(3), "!", 1, &n), S_OK);
        char back[32] = {};
        // Asks for more than was written, so n shows where the file ends: 10 or 20 bytes from
        // offset 100.
        EXPECT_EQ(lb.p->ReadAt(At(100), back, 32, &n), S_OK);
        EXPECT_EQ(std::string(back, n), data.substr(0, c.written));
        EXPECT_EQ(lb.p->ReadAt(At(0), back, 4, &n), S_OK);
        EXPECT_EQ(std::string(back, 4), "pre!");
    }
}

TEST(FileLockBytes, InterfacesSizesAndRegions) {
    TempFolder folder;
    Released lb;
    ASSERT_EQ(Open(folder / L"i.bin", STGM_READWRITE | STGM_CREATE, true, &lb.p), S_OK);
    void* p = nullptr;
    EXPECT_EQ(lb.p->QueryInterface(KYR::IidOf<IZELLockBytes>(), &p), S_OK);
    EXPECT_EQ(p, static_cast<IZELLockBytes*>(lb.p));
    // Each successful QueryInterface adds a reference, which is given back here so that the final
    // Release still destroys the object.
    static_cast<IUnknown*>(p)->Release();
    EXPECT_EQ(lb.p->QueryInterface(IID_ILockBytes, &p), S_OK);
    static_cast<IUnknown*>(p)->Release();
    EXPECT_EQ(lb.p->QueryInterface(IID_IStream, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(lb.p->GetMappedBase(), nullptr);
    // Any non-null value will do: p was already null, so only this shows that GetExtension writes
    // the null itself.
    p = &p;
    EXPECT_EQ(lb.p->GetExtension(&p), S_OK);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(lb.p->SetOption(7), S_OK);

    EXPECT_EQ(lb.p->SetSize(At(5000)), S_OK);
    STATSTG stat;
    EXPECT_EQ(lb.p->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 5000u);
    ULONG n = 0;
    EXPECT_EQ(lb.p->WriteAt(At(10), "z", 1, &n), S_OK); // after SetSize the position is known again
    EXPECT_EQ(lb.p->LockRegion(At(0), At(100), LOCK_EXCLUSIVE), S_OK);
    EXPECT_EQ(lb.p->UnlockRegion(At(0), At(100), LOCK_EXCLUSIVE), S_OK);
}

TEST(FileLockBytes, AnAdoptedHandleClosesWithTheObject) {
    TempFolder folder;
    std::wstring path = folder / L"adopted.bin";
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FileLockBytes* lb = FileLockBytes::Adopt(file, String(path.c_str()));
    STATSTG stat;
    EXPECT_EQ(lb->Stat(&stat, STATFLAG_NONAME), S_OK);
    // Adopt is given a handle and a name but no mode, so there is none to report.
    EXPECT_EQ(stat.grfMode, 0u);
    EXPECT_EQ(lb->AddRef(), 2u);
    EXPECT_EQ(lb->Release(), 1u);
    // The count starts at 1 for the creator, so this Release is the last one, and the adopted
    // handle closes with it.
    EXPECT_EQ(lb->Release(), 0u);
    HANDLE again =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(again, INVALID_HANDLE_VALUE); // no sharing was allowed, so the first handle is gone
    CloseHandle(again);
}

TEST(FileLockBytes, AFailedStatHandsOutNoName) {
    // A handle that is no file: the name was taken before the size could not be read.
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The object owns the event handle from here on, so the test does not close it itself.
    FileLockBytes* lb = FileLockBytes::Adopt(event, String(L"c:\\not-a-file"));
    STATSTG stat;
    EXPECT_EQ(lb->Stat(&stat, STATFLAG_DEFAULT), HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE));
    // A caller does not free a name after a failed Stat, so a pointer left here would leak or
    // dangle.
    EXPECT_EQ(stat.pwcsName, nullptr);
    lb->Release();
}

} // namespace
