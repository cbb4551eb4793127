// A storage of a compound file: a directory of streams and storages kept in an element table. The root
// storage owns the file's allocator; every other storage holds a reference on its parent.
#pragma once

#include "storage/ElementTable.h"
#include "storage/IZELStorage.h"
#include "storage/StorageAllocator.h"

#include <memory>
#include <set>

namespace ZEL {

class ZELStorage final : public IZELStorage {
public:
    // The root storage over a lock bytes: a new, empty file or the one it holds. The caller gets one
    // reference. Throws XZEL.
    static ZELStorage* CreateRoot(ILockBytes* lockBytes, bool create, DWORD mode, std::uint32_t shift);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateStream(const OLECHAR* name, DWORD mode, DWORD, DWORD,
                                           IStream** stream) override;
    HRESULT STDMETHODCALLTYPE OpenStream(const OLECHAR* name, void*, DWORD mode, DWORD,
                                         IStream** stream) override;
    HRESULT STDMETHODCALLTYPE CreateStorage(const OLECHAR* name, DWORD mode, DWORD, DWORD,
                                            IStorage** storage) override;
    HRESULT STDMETHODCALLTYPE OpenStorage(const OLECHAR* name, IStorage* priority, DWORD mode, SNB exclude,
                                          DWORD, IStorage** storage) override;
    HRESULT STDMETHODCALLTYPE CopyTo(DWORD iidCount, const IID* iids, SNB exclude, IStorage* target) override;
    HRESULT STDMETHODCALLTYPE MoveElementTo(const OLECHAR*, IStorage*, const OLECHAR*, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** enumerator) override;
    HRESULT STDMETHODCALLTYPE DestroyElement(const OLECHAR* name) override;
    HRESULT STDMETHODCALLTYPE RenameElement(const OLECHAR* oldName, const OLECHAR* newName) override;
    HRESULT STDMETHODCALLTYPE SetElementTimes(const OLECHAR* name, const FILETIME* created,
                                              const FILETIME* accessed, const FILETIME* modified) override;
    HRESULT STDMETHODCALLTYPE SetClass(REFCLSID clsid) override;
    HRESULT STDMETHODCALLTYPE SetStateBits(DWORD, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flag) override;
    HRESULT STDMETHODCALLTYPE GetLockBytesExtension(void** extension) override;
    HRESULT STDMETHODCALLTYPE GetLockBytes(ILockBytes** lockBytes) override;
    HRESULT STDMETHODCALLTYPE SetLockBytesOption(DWORD value) override;

    // Files of older versions and files opened without write access take no changes.
    bool IsReadOnly() const;
    void NoteTableChanged() { tableChanged_ = true; }
    void NoteDataWritten() { dataWritten_ = true; }
    ElementTable& Table() { return *table_; }
    StorageAllocator& Allocator() { return *allocator_; }
    // The clusters of the tree below this storage, its own table included.
    std::uint32_t CountClusters();

private:
    explicit ZELStorage(std::unique_ptr<StorageAllocator> allocator);
    ZELStorage(ZELStorage& parent, Element& element, DWORD mode);
    ~ZELStorage();

    static void Delete(ZELStorage* storage) { delete storage; }
    void DeleteKeptChildren();
    // Commits the open storages below, then this one's table; the root then commits the file.
    HRESULT CommitTree(DWORD flags);
    // Once the file holds the tree, its data is committed data.
    void MarkCommitted();
    void DestroyNow(Element& element);
    // Gives back the clusters of an element and, for a storage, of everything below it; each stored
    // table is visited once.
    void ReleaseTree(Element& element, std::set<std::uint32_t>& visited);
    HRESULT CheckNewName(const OLECHAR* name) const;
    // Adds a new element of the type under name, replacing a closed one when the mode says create;
    // noMemory is the answer when the table cannot grow.
    HRESULT AddNewElement(const OLECHAR* name, DWORD type, DWORD mode, HRESULT noMemory, Element*& element);

    ZELStorage* parent_ = nullptr;
    Element* element_;
    LONG refCount_ = 0;
    std::unique_ptr<StorageAllocator> ownedAllocator_;
    StorageAllocator* allocator_;
    std::unique_ptr<ElementTable> table_;
    bool tableChanged_ = false;
    bool dataWritten_ = false;
    // Released while its changes could not be committed: the parent keeps it until they are.
    bool kept_ = false;
};

} // namespace ZEL
