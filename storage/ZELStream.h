// A stream over one element's chain of clusters. With the root open transacted, a stream never writes
// into a cluster that the file's committed state holds: it copies such a cluster to a fresh one first.
// The streams of element tables do so in every file.
#pragma once

#include "storage/Element.h"
#include "storage/IZELStream.h"
#include "storage/StorageAllocator.h"

namespace ZEL {

class ZELStorage;

class ZELStream : public IZELStream {
public:
    // A stream that a storage hands out: it holds a reference on the storage, and starts with a count of 0.
    ZELStream(StorageAllocator& allocator, Element& element, ZELStorage& parent, DWORD mode);
    // The table stream that a storage keeps for its own element: no reference on the storage, and never
    // deleted by Release. Without an owner the stream only reads.
    ZELStream(StorageAllocator& allocator, Element& element, ZELStorage* owner);
    virtual ~ZELStream();
    ZELStream(const ZELStream&) = delete;
    ZELStream& operator=(const ZELStream&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) override;
    HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG count, ULONG* written) override;
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                     ULARGE_INTEGER* written) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flag) override;
    HRESULT STDMETHODCALLTYPE Clone(IStream** clone) override;
    HRESULT STDMETHODCALLTYPE GetDirectPointer(ULARGE_INTEGER offset, ULONG length, void** pointer) override;
    HRESULT STDMETHODCALLTYPE GetLockBytesExtension(void** extension) override;
    HRESULT STDMETHODCALLTYPE GetLockBytes(ILockBytes** lockBytes) override;

    Cursor& StreamCursor() { return cursor_; }

private:
    ZELStream(StorageAllocator& allocator, Element& element, ZELStorage* parent, DWORD mode,
              bool holdsParent);
    // Gives the element its first cluster when it has none.
    HRESULT EnsureFirstCluster();
    // A cursor without a cluster at position 0 stands at the begin cursor.
    void SyncCursor();
    // Replaces the committed cluster that the next write touches by a copy, unless it was copied already.
    HRESULT CopyOnWrite();
    // Records the clusters added to the chain after last as not committed, where they lie below the
    // committed end.
    void NoteNewClusters(std::uint32_t last, std::uint64_t sizeBefore);
    // Moves every cursor on the element beyond the end to the end.
    void ClampCursors();
    // Whether the stream copies committed clusters before it changes them: in a transacted file, and for
    // the element tables of every file, so that a commit replaces a table whole.
    bool CopiesCommitted() const;
    bool ReadOnly() const;
    void NoteTableChanged();
    void NoteDataWritten();

    StorageAllocator& allocator_;
    Element& element_;
    ZELStorage* parent_;
    bool holdsParent_;
    ULONG refCount_ = 0;
    Cursor cursor_;
};

// The STATSTG of an element: its name (unless STATFLAG_NONAME, from the COM task allocator), type, open
// mode, size for streams and class.
HRESULT ElementStat(const Element& element, STATSTG* stat, DWORD flag);

} // namespace ZEL
