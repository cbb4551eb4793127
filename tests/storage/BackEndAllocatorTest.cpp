// The allocator over the two real back ends: clusters are taken, given back, released and committed, and
// the file reopens to what was written; direct pointers into a mapping.
#include "storage/FileLockBytes.h"
#include "storage/MemMappedLockBytes.h"
#include "tests/storage/AllocatorWorkload.h"
#include "tests/support/ChildProcess.h"
#include "utility/XZEL.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using namespace ZEL::CompoundFile;
using ZEL::Cursor;
using ZEL::String;

using MakeLockBytes = std::function<IZELLockBytes*(const std::wstring& path, bool create, DWORD mode)>;

// A named way to make a lock bytes object. The direct pointer test tells the two kinds apart by
// the first letter of the name, so these letters must stay different.
struct BackEnd {
    const char* name;
    MakeLockBytes make;
};

const BackEnd BackEnds[] = {
    {"file",
     [](const std::wstring& path, bool create, DWORD mode) -> IZELLockBytes* {
         return ZEL::FileLockBytes::Create(String(path.c_str()), mode, create, 0);
     }},
    {"mapped",
     [](const std::wstring& path, bool create, DWORD mode) -> IZELLockBytes* {
         return ZEL::MemMappedLockBytes::Create(String(path.c_str()), create, 64 << 20, 64 << 10, 64 << 10,
                                                mode);
     }},
};

// An allocator over a lock bytes that it alone holds once the test lets go of it.
struct Allocated {
    ZEL::StorageAllocator allocator;
    Allocated(IZELLockBytes* lockBytes, bool create, DWORD mode) {
        allocator.Open(lockBytes, create, 0);
        // Gives up the reference that Create returned. The allocator holds its own from Open on,
        // so the object goes when the allocator lets go of it.
        lockBytes->Release();
        allocator.RootElement().openMode = mode;
    }
};

// Two back ends, two modes and two seeds give eight files, work0 to work7, so no run writes into
// the file of another.
TEST(BackEndAllocator, WorkloadCommitsAndReopens) {
    TempFolder folder;
    int index = 0;
    for (const BackEnd& backEnd : BackEnds) {
        for (DWORD mode : {DWORD(STGM_READWRITE), DWORD(STGM_READWRITE | STGM_TRANSACTED)}) {
            for (unsigned seed = 1; seed <= 2; ++seed) {
                std::wstring path = folder / (L"work" + std::to_wstring(index++) + L".zcf").c_str();
                std::vector<int> expected;
                {
                    // The inner scope destroys the allocator, and with it the hold on the file,
                    // before the same path is opened again for reading.
                    Allocated file(backEnd.make(path, true, mode | STGM_CREATE), true, mode);
                    EXPECT_EQ(RunAllocatorWorkload(file.allocator, seed, 300, &expected), "")
                        << backEnd.name << " mode " << mode << " seed " << seed;
                }
                Allocated reopened(backEnd.make(path, false, STGM_READ), false, STGM_READ);
                ZEL::StorageAllocator& a = reopened.allocator;
                // The expected bytes come from the workload's model, so the reopened file is
                // measured against what was written and not against anything the first allocator
                // still knew.
                EXPECT_EQ(CheckRootData(a, expected), "")
                    << backEnd.name << " mode " << mode << " seed " << seed;
                EXPECT_NO_THROW(a.Validate(true));
            }
        }
    }
}

TEST(BackEndAllocator, DirectPointersIntoAMapping) {
    TempFolder folder;
    for (const BackEnd& backEnd : BackEnds) {
        std::wstring path =
            folder / (std::wstring(L"direct-") + (backEnd.name[0] == 'f' ? L"f" : L"m")).c_str();
        Allocated file(backEnd.make(path, true, STGM_READWRITE | STGM_CREATE), true, STGM_READWRITE);
        ZEL::StorageAllocator& a = file.allocator;
        HRESULT reason = S_OK;
        std::uint32_t first = a.TakeCluster(0, false, &reason);
        a.LinkAfter(0, first);
        Cursor begin = {0, first, 0}, end = begin;
        // 3000 bytes take three clusters of 1024, the last one partly filled. The letters repeat
        // after 26 bytes, so a pointer that is off by fewer than 26 shows; position 1000 holds an
        // m.
        std::vector<char> text(3000);
        for (std::size_t i = 0; i < text.size(); ++i) {
            text[i] = static_cast<char>('a' + i % 26);
        }
        Cursor cursor = begin;
        for (ULONG done = 0; done < text.size();) {
            ULONG put = 0;
            ASSERT_EQ(
                a.WriteAtCursor(cursor, text.data() + done, static_cast<ULONG>(text.size() - done), &put),
                S_OK);
            done += put;
        }
        end = cursor;
        bool mapped = backEnd.name[0] == 'm';

        Cursor at = begin;
        ASSERT_EQ(a.MoveCursor(at, end, 1000, begin), S_OK);
        // Starts with a value that is not null, so that the null expected below must have been
        // written by the call.
        void* pointer = &pointer;
        // Bytes 1000 to 2499 touch all three clusters. The mapping can serve them with one pointer
        // because the clusters lie side by side; the file back end answers S_FALSE.
        EXPECT_EQ(a.GetDirectPointer(at, 1500, end, &pointer), mapped ? S_OK : S_FALSE) << backEnd.name;
        if (mapped) {
            ASSERT_NE(pointer, nullptr);
            EXPECT_EQ(std::memcmp(pointer, text.data() + 1000, 1500), 0);
        } else {
            EXPECT_EQ(pointer, nullptr);
        }
        // Past the end of the data: no pointer, and the chain stays as it is.
        EXPECT_EQ(a.GetDirectPointer(at, 2001, end, &pointer), S_FALSE);
        EXPECT_EQ(pointer, nullptr);
        EXPECT_EQ(a.ChainLength(first), 3u);

        if (mapped) {
            // A chain that jumps between clusters gives no pointer across the jump.
            std::uint32_t third = a.Entry(first + 1).next;
            a.Release(third);
            // Asking near first + 40 makes the new last cluster lie apart from first + 1 in the
            // file.
            std::uint32_t away = a.TakeCluster(first + 40, false, &reason);
            a.Free(third);
            a.LinkAfter(first + 1, away);
            // The end cursor has to name the new last cluster, since the chain now ends there.
            end.cluster = away;
            // The request runs to byte 2499 and so past 2048, where the cluster that lies apart
            // takes over.
            EXPECT_EQ(a.GetDirectPointer(at, 1500, end, &pointer), S_FALSE);
            // This one stops at byte 1999, inside the first two clusters, which still adjoin.
            EXPECT_EQ(a.GetDirectPointer(at, 1000, end, &pointer), S_OK);
        }
    }
}

} // namespace
