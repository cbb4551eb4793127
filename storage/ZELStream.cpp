/*
 * Reads and writes one stream element through a cursor, which pairs a position with the cluster it
 * lies in, so sequential access need not walk the chain from its start. The streams on an element
 * are listed in its cursors, and code that adds, replaces or drops clusters corrects all of them.
 * When committed data must be preserved, Write exchanges a committed cluster for a copy before
 * changing it, and shadowed lists the clusters that may be written in place until the next commit.
 * Size and data changes are reported to the parent storage, whose CommitTree saves the table.
 */
#include "storage/ZELStream.h"

#include "storage/ComBoundary.h"
#include "storage/ZELStorage.h"

#include <boost/thread/lock_guard.hpp>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

namespace ZEL {

using namespace CompoundFile;

namespace {

using Lock = boost::lock_guard<boost::recursive_mutex>;

} // namespace

// The name is allocated with CoTaskMemAlloc and is the caller's to free. A name of 3 units takes 4
// with its zero. If the allocation fails, the other fields are still filled in and the error is
// returned. A storage reports size 0.
HRESULT ElementStat(const Element& element, STATSTG* stat, DWORD flag) {
    *stat = {};
    HRESULT hr = S_OK;
    if (!(flag & STATFLAG_NONAME)) {
        std::size_t units = wcsnlen(element.record.name, NameUnits);
        stat->pwcsName = static_cast<LPOLESTR>(CoTaskMemAlloc((units + 1) * sizeof(wchar_t)));
        if (stat->pwcsName != nullptr) {
            std::wmemcpy(stat->pwcsName, element.record.name, units);
            stat->pwcsName[units] = L'\0';
        } else {
            hr = STG_E_INSUFFICIENTMEMORY;
        }
    }
    stat->type = element.record.type;
    stat->grfMode = element.openMode;
    stat->cbSize.QuadPart = element.record.type == STGTY_STREAM ? element.record.end.position : 0;
    stat->clsid = element.record.clsid;
    return hr;
}

// Entering the stream in the element's cursors lets other streams correct this one when the chain
// changes. A stream that does not hold its parent leaves the element's mode and dirty state alone;
// its parent may be null.
ZELStream::ZELStream(StorageAllocator& allocator, Element& element, ZELStorage* parent, DWORD mode,
                     bool holdsParent)
    : allocator_(allocator), element_(element), parent_(parent), holdsParent_(holdsParent),
      cursor_(element.record.begin) {
    element_.cursors.push_back(this);
    if (holdsParent_) {
        parent_->AddRef();
        element_.openMode = mode;
        element_.dirty = true;
    }
}

ZELStream::ZELStream(StorageAllocator& allocator, Element& element, ZELStorage& parent, DWORD mode)
    : ZELStream(allocator, element, &parent, mode, true) {}

ZELStream::ZELStream(StorageAllocator& allocator, Element& element, ZELStorage* owner)
    : ZELStream(allocator, element, owner, 0, false) {}

// Leaves the cursor list under the lock, so no other stream reaches a dead cursor. A clone is
// never the element's openStream, hence the test. The parent is released after the lock has ended,
// as this may destroy the allocator that provides the mutex.
ZELStream::~ZELStream() {
    {
        Lock lock(allocator_.Mutex());
        auto& cursors = element_.cursors;
        cursors.erase(std::remove(cursors.begin(), cursors.end(), this), cursors.end());
        if (element_.openStream == this) {
            element_.openStream = nullptr;
        }
    }
    if (holdsParent_) {
        parent_->Release();
    }
}

HRESULT ZELStream::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IStream) ||
        IsEqualIID(iid, KYR::IidOf<IZELStream>())) {
        *object = static_cast<IZELStream*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ZELStream::AddRef() {
    return ++refCount_;
}

// A stream that does not hold its parent is not deleted at 0; its lifetime belongs to whoever made
// it. The count is copied first because the member is gone after the delete.
ULONG ZELStream::Release() {
    ULONG left = --refCount_;
    if (left == 0 && holdsParent_) {
        delete this;
    }
    return left;
}

// Committed clusters are preserved in transacted mode, and in either mode for a stream that does
// not hold its parent.
bool ZELStream::CopiesCommitted() const {
    return allocator_.IsTransacted() || !holdsParent_;
}

// A stream without a parent takes no changes.
bool ZELStream::ReadOnly() const {
    return parent_ == nullptr || parent_->IsReadOnly();
}

void ZELStream::NoteTableChanged() {
    if (parent_ != nullptr) {
        parent_->NoteTableChanged();
    }
}

void ZELStream::NoteDataWritten() {
    if (parent_ != nullptr) {
        parent_->NoteDataWritten();
    }
}

// A cursor with cluster 0 at position 0 was set while the element had no cluster. If another
// stream has given it one since, the cursor moves to the start of the chain.
void ZELStream::SyncCursor() {
    if (cursor_.cluster == 0 && cursor_.position == 0) {
        cursor_ = element_.record.begin;
    }
}

// Gives an empty element its first cluster, which Write, SetSize and a moving Seek need before
// they can work on the chain. Begin, end, committedEnd and the cursor then stand at position 0 in
// it.
HRESULT ZELStream::EnsureFirstCluster() {
    if (element_.record.begin.cluster != 0) {
        SyncCursor();
        return S_OK;
    }
    if (ReadOnly()) {
        return STG_E_ACCESSDENIED;
    }
    HRESULT reason = S_OK;
    std::uint32_t first = allocator_.TakeCluster(0, false, &reason);
    if (first == 0) {
        return STG_E_INSUFFICIENTMEMORY;
    }
    allocator_.LinkAfter(0, first);
    Cursor start = {0, first, 0};
    element_.record.begin = element_.record.end = element_.committedEnd = start;
    cursor_ = start;
    // Other streams opened while the element was empty still have cluster 0 and must point at the
    // new one too.
    for (ZELStream* other : element_.cursors) {
        if (other->cursor_.cluster == 0) {
            other->cursor_.cluster = first;
        }
    }
    // The file holds no data in the new cluster, so it can be written in place without a copy.
    element_.shadowed.Insert(first);
    element_.dirty = true;
    NoteTableChanged();
    return S_OK;
}

// Needed when a stream was cut below its committed end and then grows again. With a committed end
// of 3000, cut to 1000 and grown to 2000, the added clusters lie below 3000, and unless they are
// noted here Write would take them for committed ones and copy them. The walk starts after the old
// last cluster, or at the beginning if there was none.
void ZELStream::NoteNewClusters(std::uint32_t last, std::uint64_t sizeBefore) {
    if (!CopiesCommitted() || sizeBefore >= element_.committedEnd.position) {
        return;
    }
    std::uint32_t steps = 0;
    for (std::uint32_t c = last != 0 ? allocator_.Entry(last).next : element_.record.begin.cluster; c != 0;
         c = allocator_.Entry(c).next) {
        // No chain has more links than there are clusters, so a chain that loops ends here and
        // does not hang the call.
        if (++steps > allocator_.Count()) {
            break;
        }
        element_.shadowed.Insert(c);
    }
}

// After a cut from 2000 to 1000, a cursor at 1500 moves to 1000 and one at 400 stays. A cursor
// exactly at the end is also rewritten, so that it names the same cluster as the end does; one at
// position 0 is left alone.
void ZELStream::ClampCursors() {
    const Cursor& end = element_.record.end;
    for (ZELStream* stream : element_.cursors) {
        if (stream->cursor_.position >= end.position && stream->cursor_.position != 0) {
            stream->cursor_ = end;
        }
    }
}

// Finds the cluster the next byte goes to and, if the file still holds it, puts a copy in its
// place. With 512-byte clusters, position 1300 and size 1400, the cluster starts at 1024 and the
// 376 bytes in use are copied.
HRESULT ZELStream::CopyOnWrite() {
    std::uint32_t cluster = cursor_.cluster & IndexMask;
    std::uint64_t start = cursor_.position - (cursor_.position & allocator_.Mask());
    // The mark says that the cursor stands behind the last byte of its cluster, so the next byte
    // belongs to the following one, which starts at this very position.
    if (cursor_.cluster & EndMark) {
        cluster = allocator_.Entry(cluster).next;
        start = cursor_.position;
    }
    // Nothing to do when there is no next cluster yet, or when this one is already the stream's
    // own since the last commit.
    if (cluster == 0 || element_.shadowed.Contains(cluster)) {
        return S_OK;
    }
    std::uint64_t size = element_.record.end.position;
    // The comparison keeps the unsigned difference from wrapping when the stream ends before this
    // cluster; nothing is saved then.
    ULONG keep = static_cast<ULONG>(
        size > start ? std::min<std::uint64_t>(allocator_.ClusterSize(), size - start) : 0);
    std::vector<std::uint8_t> saved(keep);
    if (keep != 0) {
        if (HRESULT hr = allocator_.ReadCluster(cluster, saved.data(), keep); FAILED(hr)) {
            return hr;
        }
    }
    HRESULT reason = S_OK;
    std::uint32_t copy = allocator_.TakeCluster(0, false, &reason);
    if (copy == 0) {
        return reason == STG_E_ACCESSDENIED ? reason : STG_E_INSUFFICIENTMEMORY;
    }
    // The copy holds the saved bytes before it takes the committed cluster's place: a failed write leaves
    // the chain on the committed cluster.
    if (keep != 0) {
        if (HRESULT hr = allocator_.WriteCluster(copy, saved.data(), keep); FAILED(hr)) {
            allocator_.Free(copy);
            return hr;
        }
    }
    allocator_.ReplaceAndDefer(cluster, copy);
    // Begin, end and every cursor may name the old cluster. One left behind would go on working in
    // the committed cluster, outside the chain. The end mark is carried over.
    auto rename = [cluster, copy](Cursor& c) {
        if ((c.cluster & IndexMask) == cluster) {
            c.cluster = copy | (c.cluster & EndMark);
        }
    };
    rename(element_.record.begin);
    rename(element_.record.end);
    for (ZELStream* stream : element_.cursors) {
        rename(stream->cursor_);
    }
    element_.shadowed.Insert(copy);
    element_.dirty = true;
    NoteTableChanged();
    return S_OK;
}

// Never reads past the stream's end: with size 100 and position 90, a request for 50 gives 10. At
// the end it returns S_OK with 0 bytes. The loop goes on because one ReadAtCursor call may deliver
// less than was asked.
HRESULT ZELStream::Read(void* buffer, ULONG count, ULONG* read) {
    return Guarded([&]() -> HRESULT {
        Lock lock(allocator_.Mutex());
        if (read != nullptr) {
            *read = 0;
        }
        // Cluster 0 is valid only at position 0, for a stream opened while the element was empty.
        if (cursor_.cluster == 0) {
            if (cursor_.position != 0) {
                return E_FAIL;
            }
            cursor_ = element_.record.begin;
        }
        std::uint64_t size = element_.record.end.position;
        ULONG wanted = static_cast<ULONG>(
            cursor_.position < size ? std::min<std::uint64_t>(count, size - cursor_.position) : 0);
        auto* bytes = static_cast<std::uint8_t*>(buffer);
        ULONG done = 0;
        HRESULT hr = S_OK;
        while (done < wanted && cursor_.position < size) {
            ULONG got = 0;
            hr = allocator_.ReadAtCursor(cursor_, bytes + done, wanted - done, &got);
            done += got;
            if (hr != S_OK) {
                break;
            }
        }
        if (read != nullptr) {
            *read = done;
        }
        return hr;
    });
}

HRESULT ZELStream::Write(const void* buffer, ULONG count, ULONG* written) {
    return Guarded([&]() -> HRESULT {
        Lock lock(allocator_.Mutex());
        if (written != nullptr) {
            *written = 0;
        }
        // Tested before write access, so writing nothing succeeds even on a read-only stream and
        // takes no cluster.
        if (count == 0) {
            return S_OK;
        }
        if (ReadOnly()) {
            return STG_E_ACCESSDENIED;
        }
        if (HRESULT hr = EnsureFirstCluster(); FAILED(hr)) {
            return hr;
        }
        const auto* bytes = static_cast<const std::uint8_t*>(buffer);
        ULONG done = 0;
        HRESULT hr = S_OK;
        while (done < count) {
            // Tested again on each pass, since the cursor moves on into clusters that may also be
            // committed. Past the committed end there is nothing to preserve.
            if (CopiesCommitted() && cursor_.position < element_.committedEnd.position) {
                hr = CopyOnWrite();
                if (FAILED(hr)) {
                    break;
                }
            }
            // A write at the end of the last cluster appends a fresh one, which the file does not hold.
            bool appends =
                (cursor_.cluster & EndMark) && allocator_.Entry(cursor_.cluster & IndexMask).next == 0;
            // Must be worked out before WriteAtCursor moves the cursor. Afterwards the cursor
            // stands in the appended cluster, which is how that cluster is found and noted.
            bool belowCommitted = cursor_.position < element_.committedEnd.position;
            ULONG put = 0;
            hr = allocator_.WriteAtCursor(cursor_, bytes + done, count - done, &put);
            if (appends && belowCommitted && put != 0 && CopiesCommitted()) {
                element_.shadowed.Insert(cursor_.cluster & IndexMask);
            }
            done += put;
            if (hr != S_OK) {
                break;
            }
        }
        if (done != 0) {
            // The end only moves forward here: with an end at 1000, 50 bytes written at 980 move
            // it to 1030, while 50 written at 100 leave it. The data flag is set in both cases,
            // also when a later pass failed.
            if (cursor_.position > element_.record.end.position) {
                element_.record.end = cursor_;
                element_.dirty = true;
                NoteTableChanged();
            }
            NoteDataWritten();
        }
        if (written != nullptr) {
            *written = done;
        }
        return hr;
    });
}

HRESULT ZELStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) {
    return Guarded([&]() -> HRESULT {
        Lock lock(allocator_.Mutex());
        std::int64_t delta = move.QuadPart;
        // Older versions use only the low 32 bits of an absolute position, so 0x100000005 becomes
        // 5.
        if (allocator_.Version() < CurrentVersion && origin == STREAM_SEEK_SET) {
            delta = static_cast<std::int64_t>(move.QuadPart & 0xFFFFFFFF);
        }
        HRESULT hr = S_OK;
        std::uint64_t sizeBefore = element_.record.end.position;
        std::uint32_t lastBefore = element_.record.end.cluster & IndexMask;
        // The three origins are reduced to a distance from the present cursor. A distance of 0
        // returns early, so it gives an empty stream no cluster.
        auto moveBy = [&](std::int64_t by) -> HRESULT {
            if (by == 0) {
                return S_OK;
            }
            if (HRESULT first = EnsureFirstCluster(); FAILED(first)) {
                return first;
            }
            return allocator_.MoveCursor(cursor_, element_.record.end, by, element_.record.begin);
        };
        switch (origin) {
        case STREAM_SEEK_SET:
            if (delta == 0) {
                cursor_ = element_.record.begin;
            } else {
                SyncCursor();
                hr = moveBy(delta - static_cast<std::int64_t>(cursor_.position));
            }
            break;
        case STREAM_SEEK_CUR:
            hr = moveBy(delta);
            break;
        case STREAM_SEEK_END:
            if (delta == 0) {
                cursor_ = element_.record.end;
            } else {
                SyncCursor();
                // With the end at 1000, a delta of -200 and the cursor at 300, the distance is 500
                // and the cursor arrives at 800.
                hr = moveBy(static_cast<std::int64_t>(element_.record.end.position) + delta -
                            static_cast<std::int64_t>(cursor_.position));
            }
            break;
        default:
            return STG_E_INVALIDFUNCTION;
        }
        // Moving past the end can lengthen the stream, so a seek may change the table just as a
        // write does.
        if (element_.record.end.position > sizeBefore) {
            element_.dirty = true;
            NoteTableChanged();
            NoteNewClusters(lastBefore, sizeBefore);
        }
        if (position != nullptr) {
            position->QuadPart = cursor_.position;
        }
        return hr;
    });
}

HRESULT ZELStream::SetSize(ULARGE_INTEGER size) {
    return Guarded([&]() -> HRESULT {
        Lock lock(allocator_.Mutex());
        if (ReadOnly()) {
            return STG_E_ACCESSDENIED;
        }
        if (HRESULT hr = EnsureFirstCluster(); FAILED(hr)) {
            return hr;
        }
        Cursor& end = element_.record.end;
        std::uint64_t sizeBefore = end.position;
        std::uint32_t lastBefore = end.cluster & IndexMask;
        // The limit keeps the signed difference on the next step in range. That subtraction is
        // unsigned and wraps on a cut: from 300 to 100 the cast gives -200.
        if (size.QuadPart > static_cast<std::uint64_t>(INT64_MAX)) {
            return STG_E_INVALIDFUNCTION;
        }
        HRESULT hr = allocator_.ResizeChain(static_cast<std::int64_t>(size.QuadPart - sizeBefore), end);
        // Only a size that did not change ends here. If the resize failed partway, the steps below
        // still record what changed, and hr is returned at the end.
        if (end.position == sizeBefore) {
            return hr;
        }
        if (end.position > sizeBefore) {
            NoteNewClusters(lastBefore, sizeBefore);
        } else if (end.position == 0 && CopiesCommitted()) {
            // The committed chain is left to the file; the element starts again without a cluster.
            allocator_.Defer(element_.record.begin.cluster);
            // end refers to the element's own end, so this empties the record. The cursors go back
            // to cluster 0 at position 0, the state that EnsureFirstCluster and SyncCursor start
            // from.
            element_.record.begin = end = {};
            for (ZELStream* stream : element_.cursors) {
                stream->cursor_ = {};
            }
        }
        ClampCursors();
        element_.dirty = true;
        NoteTableChanged();
        return hr;
    });
}

// Copies from the present cursor, and moves it, one cluster-sized piece at a time. It stops at the
// count, when a read gives no bytes, or when the target takes less than it was offered; the totals
// are reported in each case. Read locks the mutex again, which a recursive mutex allows.
HRESULT ZELStream::CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                          ULARGE_INTEGER* written) {
    return Guarded([&]() -> HRESULT {
        Lock lock(allocator_.Mutex());
        if (target == nullptr) {
            return STG_E_INVALIDPOINTER;
        }
        std::vector<std::uint8_t> buffer(allocator_.ClusterSize());
        std::uint64_t totalRead = 0, totalWritten = 0;
        HRESULT hr = S_OK;
        while (totalRead < count.QuadPart) {
            ULONG got = 0;
            ULONG chunk =
                static_cast<ULONG>(std::min<std::uint64_t>(count.QuadPart - totalRead, buffer.size()));
            hr = Read(buffer.data(), chunk, &got);
            totalRead += got;
            if (got == 0) {
                break;
            }
            ULONG put = 0;
            hr = target->Write(buffer.data(), got, &put);
            totalWritten += put;
            if (put < got) {
                break;
            }
        }
        if (read != nullptr) {
            read->QuadPart = totalRead;
        }
        if (written != nullptr) {
            written->QuadPart = totalWritten;
        }
        return hr;
    });
}

HRESULT ZELStream::Stat(STATSTG* stat, DWORD flag) {
    if (stat == nullptr) {
        return STG_E_INVALIDPOINTER;
    }
    return Guarded([&] { return ElementStat(element_, stat, flag); });
}

// The clone shares the element and its data but has its own cursor, starting at the same position.
// It holds its own reference on the parent and is not entered as openStream, so OpenStream still
// returns the first object.
HRESULT ZELStream::Clone(IStream** clone) {
    return Guarded([&]() -> HRESULT {
        if (clone == nullptr) {
            return STG_E_INVALIDPOINTER;
        }
        *clone = nullptr;
        Lock lock(allocator_.Mutex());
        if (!holdsParent_) {
            return E_NOTIMPL;
        }
        auto* copy = new ZELStream(allocator_, element_, *parent_, element_.openMode);
        copy->cursor_ = cursor_;
        copy->AddRef();
        *clone = copy;
        return S_OK;
    });
}

// S_FALSE means that no direct pointer can be had, for instance because the lock bytes are not
// mapped, and that the data must be read the usual way.
HRESULT ZELStream::GetDirectPointer(ULARGE_INTEGER offset, ULONG length, void** pointer) {
    return Guarded([&]() -> HRESULT {
        if (pointer == nullptr) {
            return STG_E_INVALIDPOINTER;
        }
        *pointer = nullptr;
        IZELLockBytes* mapped = allocator_.ZelLockBytes();
        if (mapped == nullptr || mapped->GetMappedBase() == nullptr) {
            return S_FALSE;
        }
        Lock lock(allocator_.Mutex());
        std::uint64_t at =
            allocator_.Version() < CurrentVersion ? offset.QuadPart & 0xFFFFFFFF : offset.QuadPart;
        const Cursor& end = element_.record.end;
        if (at > end.position) {
            return STG_E_SEEKERROR; // past the end: no clusters are added for it
        }
        if (element_.record.begin.cluster == 0) {
            return S_FALSE;
        }
        // Works on copies, so neither the stream's cursor nor the recorded end moves while the
        // offset is looked up.
        Cursor copy = element_.record.begin;
        Cursor endCopy = end;
        if (HRESULT hr =
                allocator_.MoveCursor(copy, endCopy, static_cast<std::int64_t>(at), element_.record.begin);
            FAILED(hr)) {
            return S_FALSE;
        }
        return allocator_.GetDirectPointer(copy, length, end, pointer);
    });
}

HRESULT ZELStream::GetLockBytesExtension(void** extension) {
    return parent_ != nullptr ? parent_->GetLockBytesExtension(extension) : E_FAIL;
}

HRESULT ZELStream::GetLockBytes(ILockBytes** lockBytes) {
    return parent_ != nullptr ? parent_->GetLockBytes(lockBytes) : E_FAIL;
}

} // namespace ZEL
