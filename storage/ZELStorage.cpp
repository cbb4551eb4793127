/*
 * Serves IStorage calls on a compound file by finding, adding and removing entries of an element
 * table, where an entry also points at the storage or stream object open on it. Work on the table
 * runs under the allocator's recursive mutex, shared by the whole tree, so CopyTo can call
 * OpenStream while it holds the lock. Changes first only set flags; CommitTree saves the flagged
 * tables from the bottom up, and the root then commits the allocator. A storage whose last release
 * could not commit stays on its element as kept, until the parent reopens it, commits it or
 * deletes it.
 */
#include "storage/ZELStorage.h"

#include "storage/ComBoundary.h"
#include "storage/ElementEnumerator.h"
#include "storage/ElementNames.h"
#include "storage/ZELStream.h"
#include "utility/XZEL.h"

#include <boost/thread/lock_guard.hpp>

#include <cstring>
#include <vector>

namespace ZEL {

using namespace CompoundFile;

namespace {

using Lock = boost::lock_guard<boost::recursive_mutex>;

} // namespace

// Opens the allocator first, because the root element and the table both come from it. A failed
// Load of an existing file throws, and unwinding then frees the half-built root together with the
// allocator it owns.
ZELStorage* ZELStorage::CreateRoot(ILockBytes* lockBytes, bool create, DWORD mode, std::uint32_t shift) {
    auto allocator = std::make_unique<StorageAllocator>();
    allocator->Open(lockBytes, create, shift);
    // The destructor is private, so the pointer needs the static member Delete; the default
    // deleter could not call it.
    std::unique_ptr<ZELStorage, void (*)(ZELStorage*)> root(new ZELStorage(std::move(allocator)), Delete);
    {
        Lock lock(root->allocator_->Mutex());
        root->element_->openMode = mode;
        root->element_->dirty = true;
        // Only an existing file has a table to read; a new one starts with an empty table.
        if (!create && FAILED(root->table_->Load())) {
            throw XZEL(String(L"Error reading Root Storage Entry Table"));
        }
    }
    // The count starts at 0, so this makes the caller's single reference. Until here a failure
    // goes through Delete and not through Release, which would try to commit.
    root->AddRef();
    return root.release();
}

// Members are set in the order the class declares them: element_ is read from the allocator before
// the pointer is moved into ownedAllocator_, and table_ comes last because it needs both
// allocator_ and element_. Reordering the fields would break this.
ZELStorage::ZELStorage(std::unique_ptr<StorageAllocator> allocator)
    : element_(&allocator->RootElement()), ownedAllocator_(std::move(allocator)),
      allocator_(ownedAllocator_.get()),
      table_(std::make_unique<ElementTable>(*allocator_, *element_, this)) {}

// The reference taken on the parent keeps the whole line of parents alive, and with it the root's
// allocator that allocator_ points to. The destructor gives it back, except for a kept storage,
// whose reference went back in Release.
ZELStorage::ZELStorage(ZELStorage& parent, Element& element, DWORD mode)
    : parent_(&parent), element_(&element), allocator_(parent.allocator_),
      table_(std::make_unique<ElementTable>(*allocator_, element, this)) {
    parent_->AddRef();
    element.openMode = mode;
    element.dirty = true;
}

// Kept children go first, while table_ still lists them. Below the root, the element's back
// pointer is cleared under the lock, so that a later OpenStorage does not hand out a dead object.
ZELStorage::~ZELStorage() {
    DeleteKeptChildren();
    if (parent_ == nullptr) {
        table_.reset();
        return;
    }
    {
        Lock lock(allocator_->Mutex());
        // The test matters for a child whose table failed to load in OpenStorage: it is destroyed
        // before it was ever entered in the element.
        if (element_->openStorage == this) {
            element_->openStorage = nullptr;
        }
        table_.reset();
    }
    // Done after the lock's block has ended, since this may be the last reference on the parent
    // and may end the root, its allocator and the mutex with it.
    if (!kept_) {
        parent_->Release();
    }
}

// A child opened by a caller holds a reference on this storage, so when the destructor runs only
// kept ones can be left. Deleting one clears its element's openStorage and removes no table entry,
// so the index stays valid; its own kept children go the same way.
void ZELStorage::DeleteKeptChildren() {
    for (unsigned long i = 0; i < table_->GetCount(); ++i) {
        ZELStorage* child = table_->GetAt(i)->openStorage;
        if (child != nullptr && child->kept_) {
            delete child;
        }
    }
}

bool ZELStorage::IsReadOnly() const {
    return !allocator_->IsWritable();
}

// The three accepted ids give the same IZELStorage pointer, so comparing IUnknown pointers
// identifies the object. Contains relies on this interface to recognise a storage of this class.
HRESULT ZELStorage::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IStorage) ||
        IsEqualIID(iid, KYR::IidOf<IZELStorage>())) {
        *object = static_cast<IZELStorage*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ZELStorage::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&refCount_));
}

// The last release commits before it deletes. The root has no parent to hold its changes, so it is
// deleted whatever the commit returns. A kept storage stays at count 0, and OpenStorage brings it
// back to 1.
ULONG ZELStorage::Release() {
    LONG left = InterlockedDecrement(&refCount_);
    if (left != 0) {
        return static_cast<ULONG>(left);
    }
    if (FAILED(Commit(STGC_OVERWRITE)) && parent_ != nullptr) {
        // Changes that could not be committed stay with the parent, which commits them with its own; the
        // kept storage holds no reference on it.
        {
            Lock lock(allocator_->Mutex());
            kept_ = true;
        }
        parent_->Release();
        return 0;
    }
    delete this;
    return 0;
}

// The null test comes before the first character is read. Write access is checked last, so a bad
// name gets its own error even in a read-only file.
HRESULT ZELStorage::CheckNewName(const OLECHAR* name) const {
    if (name == nullptr) {
        return STG_E_INVALIDPOINTER;
    }
    if (name[0] == L'\0') {
        return STG_E_INVALIDNAME;
    }
    return IsReadOnly() ? STG_E_ACCESSDENIED : S_OK;
}

// The caller holds the lock. An entry of the same name and type is an error without STGM_CREATE;
// with it, the old entry is destroyed and a new one added, so nothing of its data or times carries
// over. On success element points to the entry now in the table.
HRESULT ZELStorage::AddNewElement(const OLECHAR* name, DWORD type, DWORD mode, HRESULT noMemory,
                                  Element*& element) {
    element = nullptr;
    if (HRESULT hr = CheckNewName(name); FAILED(hr)) {
        return hr;
    }
    if (Element* existing = table_->Find(name, type)) {
        if (!(mode & STGM_CREATE)) {
            return STG_E_FILEALREADYEXISTS;
        }
        // A kept storage still sits in openStorage although no caller holds it. Settling it clears
        // that pointer before IsOpen is asked, so the leftover does not block the replacement.
        if (HRESULT hr = SettleKept(*existing); FAILED(hr)) {
            return hr;
        }
        if (existing->IsOpen()) {
            return STG_E_ACCESSDENIED;
        }
        if (HRESULT hr = DestroyNow(*existing); FAILED(hr)) {
            return hr;
        }
    }
    auto fresh = std::make_unique<Element>(name, type);
    fresh->openMode = mode;
    try {
        element = &table_->Add(std::move(fresh));
    } catch (const XZEL&) {
        // The answer differs by caller: CreateStream passes STG_E_INSUFFICIENTMEMORY,
        // CreateStorage passes E_FAIL.
        return noMemory;
    }
    tableChanged_ = true;
    return S_OK;
}

HRESULT ZELStorage::CreateStream(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStream** stream) {
    return Guarded([&]() -> HRESULT {
        if (stream == nullptr) {
            return STG_E_INVALIDPOINTER;
        }
        *stream = nullptr;
        Lock lock(allocator_->Mutex());
        Element* element = nullptr;
        if (HRESULT hr = AddNewElement(name, STGTY_STREAM, mode, STG_E_INSUFFICIENTMEMORY, element);
            FAILED(hr)) {
            return hr;
        }
        auto* created = new ZELStream(*allocator_, *element, *this, mode);
        element->openStream = created;
        created->AddRef();
        *stream = created;
        return S_OK;
    });
}

// An element has one shared stream object: a second open returns the same one, with its cursor
// where the first user left it, and the mode given then has no effect. Clone gives a separate
// cursor.
HRESULT ZELStorage::OpenStream(const OLECHAR* name, void*, DWORD mode, DWORD, IStream** stream) {
    return Guarded([&]() -> HRESULT {
        if (stream == nullptr || name == nullptr) {
            return STG_E_INVALIDPOINTER;
        }
        *stream = nullptr;
        Lock lock(allocator_->Mutex());
        Element* element = table_->Find(name, STGTY_STREAM);
        if (element == nullptr) {
            return STG_E_FILENOTFOUND;
        }
        if (element->openStream == nullptr) {
            element->openStream = new ZELStream(*allocator_, *element, *this, mode);
        }
        element->openStream->AddRef();
        *stream = element->openStream;
        return S_OK;
    });
}

HRESULT ZELStorage::CreateStorage(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStorage** storage) {
    return Guarded([&]() -> HRESULT {
        if (storage == nullptr) {
            return STG_E_INVALIDPOINTER;
        }
        *storage = nullptr;
        Lock lock(allocator_->Mutex());
        Element* element = nullptr;
        if (HRESULT hr = AddNewElement(name, STGTY_STORAGE, mode, E_FAIL, element); FAILED(hr)) {
            return hr;
        }
        // No Load here, unlike OpenStorage: a fresh element has no stored table to read.
        auto* child = new ZELStorage(*this, *element, mode);
        element->openStorage = child;
        child->AddRef();
        *storage = child;
        return S_OK;
    });
}

HRESULT ZELStorage::OpenStorage(const OLECHAR* name, IStorage*, DWORD mode, SNB, DWORD, IStorage** storage) {
    return Guarded([&]() -> HRESULT {
        if (storage == nullptr || name == nullptr) {
            return STG_E_INVALIDPOINTER;
        }
        *storage = nullptr;
        Lock lock(allocator_->Mutex());
        // Version 3 files are searched by name alone; in others the entry must also be a storage.
        Element* element =
            allocator_->Version() == 3 ? table_->Find(name) : table_->Find(name, STGTY_STORAGE);
        if (element == nullptr) {
            return STG_E_FILENOTFOUND;
        }
        if (ZELStorage* kept = element->openStorage; kept != nullptr && kept->kept_) {
            // A storage kept with changes its last release could not commit is handed out again: it holds a
            // reference on this storage as any open child does.
            kept->kept_ = false;
            AddRef();
        }
        if (element->openStorage == nullptr) {
            // Checked before the table is read, so a damaged file cannot nest a storage inside
            // itself. If this storage's table starts at cluster 5 and the entry also starts at 5,
            // the open ends with STG_E_DOCFILECORRUPT.
            if (HRESULT hr = CheckTableReachedOnce(*element); FAILED(hr)) {
                return hr;
            }
            // Until Load succeeds the child belongs to this pointer: a failure deletes it, which
            // also returns its reference on this storage, and the element never points to it.
            std::unique_ptr<ZELStorage, void (*)(ZELStorage*)> child(new ZELStorage(*this, *element, mode),
                                                                     Delete);
            if (HRESULT hr = child->table_->Load(); FAILED(hr)) {
                return hr;
            }
            element->openStorage = child.release();
        }
        // New, reopened and already open children all meet here, so each successful call adds
        // exactly one reference. A child that was already open keeps its first mode.
        element->openStorage->AddRef();
        *storage = element->openStorage;
        return S_OK;
    });
}

// Copies entry by entry and stops at the first failure; what was copied by then stays in the
// target. The exclude list holds for this level only, since the call for a lower storage passes
// none.
HRESULT ZELStorage::CopyTo(DWORD iidCount, const IID* iids, SNB exclude, IStorage* target) {
    return Guarded([&]() -> HRESULT {
        if (iidCount != 0 || iids != nullptr) {
            return STG_E_INVALIDPARAMETER;
        }
        if (target == nullptr) {
            return STG_E_INVALIDPOINTER;
        }
        Lock lock(allocator_->Mutex());
        if (Contains(target)) {
            return STG_E_ACCESSDENIED; // the copy would grow into what it copies, without end
        }
        auto excluded = [exclude](const wchar_t* name) {
            for (SNB n = exclude; n != nullptr && *n != nullptr; ++n) {
                if (std::wcsncmp(*n, name, NameUnits) == 0) {
                    return true;
                }
            }
            return false;
        };
        unsigned long count = table_->GetCount();
        for (unsigned long i = 0; i < count; ++i) {
            ElementRecord record = table_->GetAt(i)->record;
            // One unit longer than the stored name, so a name that fills all NameUnits still ends
            // in a zero.
            wchar_t name[NameUnits + 1] = {};
            std::wmemcpy(name, record.name, NameUnits);
            if (excluded(name)) {
                continue;
            }
            HRESULT hr = S_OK;
            if (record.type == STGTY_STREAM) {
                IStream *from = nullptr, *to = nullptr;
                hr = OpenStream(name, nullptr, STGM_SHARE_EXCLUSIVE, 0, &from);
                if (SUCCEEDED(hr)) {
                    hr = target->CreateStream(name, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE, 0, 0,
                                              &to);
                }
                if (SUCCEEDED(hr)) {
                    ULARGE_INTEGER all;
                    // The largest count asks for everything; the stream's CopyTo ends when a read
                    // returns no bytes.
                    all.QuadPart = ~0ull;
                    hr = from->CopyTo(to, all, nullptr, nullptr);
                }
                // Both sides are released before hr is judged, so a failed step leaks no
                // reference.
                if (to != nullptr) {
                    to->Release();
                }
                if (from != nullptr) {
                    from->Release();
                }
            } else {
                IStorage *from = nullptr, *to = nullptr;
                hr = OpenStorage(name, nullptr, STGM_SHARE_EXCLUSIVE, nullptr, 0, &from);
                if (SUCCEEDED(hr)) {
                    // An existing storage of this name is opened and merged into, while an
                    // existing stream is replaced because STGM_CREATE is passed for it.
                    hr = target->CreateStorage(name, STGM_SHARE_EXCLUSIVE | STGM_WRITE, 0, 0, &to);
                    if (hr == STG_E_FILEALREADYEXISTS) {
                        hr = target->OpenStorage(name, nullptr, STGM_SHARE_EXCLUSIVE | STGM_WRITE, nullptr, 0,
                                                 &to);
                    }
                }
                if (SUCCEEDED(hr)) {
                    hr = to->SetClass(record.clsid);
                }
                if (SUCCEEDED(hr)) {
                    hr = from->CopyTo(0, nullptr, nullptr, to);
                }
                if (to != nullptr) {
                    to->Release();
                }
                if (from != nullptr) {
                    from->Release();
                }
            }
            if (FAILED(hr)) {
                return hr;
            }
        }
        return S_OK;
    });
}

// Walks from the target up through its parents. Copying A into A\B\C visits C, then B, then A and
// finds this storage; a storage also contains itself. A storage of another class does not know the
// interface and counts as outside.
bool ZELStorage::Contains(IStorage* storage) const {
    void* zel = nullptr;
    if (FAILED(storage->QueryInterface(KYR::IidOf<IZELStorage>(), &zel))) {
        return false;
    }
    auto* other = static_cast<ZELStorage*>(static_cast<IZELStorage*>(zel));
    bool inside = false;
    for (const ZELStorage* s = other; s != nullptr && !inside; s = s->parent_) {
        inside = s == this;
    }
    // Returns the reference QueryInterface added, after the walk has finished with the object.
    other->Release();
    return inside;
}

// On a storage below the root this saves tables only and flags the parent; the file itself is
// committed when the root commits.
HRESULT ZELStorage::Commit(DWORD flags) {
    return Guarded([&]() -> HRESULT {
        Lock lock(allocator_->Mutex());
        if (IsReadOnly()) {
            return S_OK; // nothing can have changed
        }
        return CommitTree(flags);
    });
}

// The children go first, because a child that saves its table sets this storage's tableChanged_,
// which is tested after the loop. With data written in root\A\B, B saves and flags A, A saves and
// flags the root, and the root saves and commits the allocator. On failure the flags of this
// storage stay set, so the next commit tries again.
HRESULT ZELStorage::CommitTree(DWORD flags) {
    for (unsigned long i = 0; i < table_->GetCount(); ++i) {
        if (ZELStorage* child = table_->GetAt(i)->openStorage) {
            if (HRESULT hr = child->CommitTree(flags); FAILED(hr)) {
                return hr;
            }
            if (child->kept_) {
                // Deleting inside the loop is possible because the destructor only clears
                // openStorage and, for a kept storage, does not release this one.
                delete child; // its changes are in this storage's table now
            }
        }
    }
    if (tableChanged_ || dataWritten_) {
        if (HRESULT hr = table_->Save(); FAILED(hr)) {
            return hr;
        }
        if (parent_ != nullptr) {
            // This storage's record is an entry of the parent's table, so that table has to be
            // saved as well.
            parent_->tableChanged_ = true;
        }
    }
    if (parent_ == nullptr) {
        if (HRESULT hr = allocator_->Commit(flags); FAILED(hr)) {
            return hr;
        }
        MarkCommitted();
    }
    element_->written = true;
    tableChanged_ = dataWritten_ = false;
    return S_OK;
}

// Called only after the allocator has committed. Setting committedEnd to the current end and
// emptying shadowed makes the next write copy clusters again: with an end of 700, a transacted
// write at 100 lies below 700 and goes through CopyOnWrite. Only open storages are entered, since
// the others have no elements in memory.
void ZELStorage::MarkCommitted() {
    auto mark = [](Element& element) {
        element.committedEnd = element.record.end;
        element.shadowed.RemoveAll();
        element.written = true;
        element.dirty = false;
    };
    mark(*element_);
    for (unsigned long i = 0; i < table_->GetCount(); ++i) {
        Element& element = *table_->GetAt(i);
        mark(element);
        if (element.openStorage != nullptr) {
            element.openStorage->MarkCommitted();
        }
    }
}

HRESULT ZELStorage::EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** enumerator) {
    return Guarded([&]() -> HRESULT {
        if (enumerator == nullptr) {
            return STG_E_INVALIDPOINTER;
        }
        *enumerator = nullptr;
        Lock lock(allocator_->Mutex());
        auto* created = new ElementEnumerator(*table_, this);
        created->AddRef();
        *enumerator = created;
        return S_OK;
    });
}

// Gathers the first clusters of this storage's table, its entries and those of every parent up to
// the root. The element under test is left out, or it would always meet itself. With a table at 2
// and entries at 5, 0 and 9, leaving out the one at 9 gives {2, 5}.
std::set<std::uint32_t> ZELStorage::TablesAbove(const Element& except) const {
    std::set<std::uint32_t> heads;
    for (const ZELStorage* s = this; s != nullptr; s = s->parent_) {
        heads.insert(s->element_->record.begin.cluster);
        for (unsigned long i = 0; i < s->table_->GetCount(); ++i) {
            const Element& element = *s->table_->GetAt(i);
            if (&element != &except) {
                heads.insert(element.record.begin.cluster);
            }
        }
    }
    // 0 means no cluster yet; left in, it would make two empty elements look like a clash.
    heads.erase(0);
    return heads;
}

HRESULT ZELStorage::CheckTableReachedOnce(const Element& element) const {
    std::uint32_t first = element.record.begin.cluster;
    return first != 0 && TablesAbove(element).count(first) != 0 ? STG_E_DOCFILECORRUPT : S_OK;
}

// Adds each first cluster to reached before going down, so a table that leads back to itself is
// met a second time and refused. If the table at 5 holds an entry that starts at 5, the second
// insert fails. Records are added after those below them, and nothing is released here.
HRESULT ZELStorage::CollectTree(const ElementRecord& record, std::set<std::uint32_t>& reached,
                                std::vector<ElementRecord>& chains) {
    std::uint32_t first = record.begin.cluster;
    if (first == 0) {
        return S_OK;
    }
    if (!reached.insert(first).second) {
        return STG_E_DOCFILECORRUPT;
    }
    if (record.type == STGTY_STORAGE) {
        Element held(record, 0);
        // A temporary element and a table without an owner read the stored entries, so no storage
        // object has to be opened.
        ElementTable stored(*allocator_, held, nullptr);
        // A table that cannot be read counts as having no entries; its own chain is still
        // collected.
        if (SUCCEEDED(stored.Load())) {
            for (unsigned long i = 0; i < stored.GetCount(); ++i) {
                if (HRESULT hr = CollectTree(stored.GetAt(i)->record, reached, chains); FAILED(hr)) {
                    return hr;
                }
            }
        }
    }
    chains.push_back(record);
    return S_OK;
}

// CommitTree saves the kept storage's table and flags the parent. If that fails the storage stays
// kept and nothing is lost; otherwise its deletion clears element.openStorage.
HRESULT ZELStorage::SettleKept(Element& element) {
    ZELStorage* kept = element.openStorage;
    if (kept == nullptr || !kept->kept_) {
        return S_OK;
    }
    // Its changes go into its table before it goes; the tree below it is then the stored one.
    if (HRESULT hr = kept->CommitTree(STGC_DEFAULT); FAILED(hr)) {
        return hr;
    }
    delete kept;
    return S_OK;
}

// The caller holds the lock and has made sure that the element is not in use. The element must not
// be touched after Remove.
HRESULT ZELStorage::DestroyNow(Element& element) {
    if (HRESULT hr = SettleKept(element); FAILED(hr)) {
        return hr;
    }
    // Every chain is gathered first: a tree that reaches a table twice, or one of the tables above, is
    // refused before anything is given back.
    std::set<std::uint32_t> reached = TablesAbove(element);
    std::vector<ElementRecord> chains;
    if (HRESULT hr = CollectTree(element.record, reached, chains); FAILED(hr)) {
        return hr;
    }
    for (ElementRecord& chain : chains) {
        std::uint32_t first = chain.begin.cluster;
        // The clusters go to the released list: until the next commit the file's tree may still hold them.
        if (allocator_->ResizeChain(-static_cast<std::int64_t>(chain.end.position), chain.end) == S_OK) {
            allocator_->Defer(first);
        }
    }
    table_->Remove(element);
    element_->dirty = true;
    tableChanged_ = true;
    return S_OK;
}

HRESULT ZELStorage::DestroyElement(const OLECHAR* name) {
    return Guarded([&]() -> HRESULT {
        if (name == nullptr) {
            return STG_E_INVALIDPOINTER;
        }
        Lock lock(allocator_->Mutex());
        if (IsReadOnly()) {
            return STG_E_ACCESSDENIED;
        }
        Element* element = table_->Find(name);
        if (element == nullptr) {
            return STG_E_FILENOTFOUND;
        }
        // As in AddNewElement, a kept storage is settled before the test for open elements.
        // DestroyNow then finds nothing left to settle.
        if (HRESULT hr = SettleKept(*element); FAILED(hr)) {
            return hr;
        }
        if (element->IsOpen()) {
            return STG_E_ACCESSDENIED;
        }
        return DestroyNow(*element);
    });
}

HRESULT ZELStorage::RenameElement(const OLECHAR* oldName, const OLECHAR* newName) {
    return Guarded([&]() -> HRESULT {
        if (oldName == nullptr) {
            return STG_E_INVALIDPOINTER;
        }
        Lock lock(allocator_->Mutex());
        if (HRESULT hr = CheckNewName(newName); FAILED(hr)) {
            return hr;
        }
        // The search covers every type, so a stream cannot take a storage's name, and renaming an
        // element to its present name is also refused.
        if (table_->Find(newName) != nullptr) {
            return STG_E_FILEALREADYEXISTS;
        }
        Element* element = table_->Find(oldName);
        if (element == nullptr) {
            return STG_E_FILENOTFOUND;
        }
        StoreName(element->record.name, newName);
        element->dirty = true;
        // The entry belongs to this storage's table; without the flag CommitTree might skip Save
        // and the new name would not be stored.
        tableChanged_ = true;
        return S_OK;
    });
}

HRESULT ZELStorage::SetElementTimes(const OLECHAR* name, const FILETIME* created, const FILETIME* accessed,
                                    const FILETIME* modified) {
    return Guarded([&]() -> HRESULT {
        if (name == nullptr) {
            return STG_E_INVALIDPOINTER;
        }
        Lock lock(allocator_->Mutex());
        if (IsReadOnly()) {
            return STG_E_ACCESSDENIED;
        }
        Element* element = table_->Find(name);
        if (element == nullptr) {
            return STG_E_FILENOTFOUND;
        }
        // A time not given stays as it was.
        if (modified != nullptr) {
            element->record.modified = *modified;
        }
        if (created != nullptr) {
            element->record.created = *created;
        }
        if (accessed != nullptr) {
            element->record.accessed = *accessed;
        }
        element->dirty = true;
        tableChanged_ = true;
        return S_OK;
    });
}

// The class id is part of the element's record, which the parent's table holds, so the parent is
// flagged and not this storage. The root has no parent and only marks its element dirty.
HRESULT ZELStorage::SetClass(REFCLSID clsid) {
    return Guarded([&]() -> HRESULT {
        Lock lock(allocator_->Mutex());
        if (IsReadOnly()) {
            return STG_E_ACCESSDENIED;
        }
        element_->record.clsid = clsid;
        element_->dirty = true;
        if (parent_ != nullptr) {
            parent_->tableChanged_ = true;
        }
        return S_OK;
    });
}

HRESULT ZELStorage::Stat(STATSTG* stat, DWORD flag) {
    return Guarded([&]() -> HRESULT {
        if (stat == nullptr) {
            return STG_E_INVALIDPOINTER;
        }
        if (parent_ != nullptr) {
            return ElementStat(*element_, stat, flag);
        }
        // The root has no entry in a table, so its figures come from the lock bytes, and the type
        // is then set to storage.
        HRESULT hr = allocator_->LockBytes()->Stat(stat, flag);
        stat->type = STGTY_STORAGE;
        return hr;
    });
}

// S_FALSE with a null result means that the lock bytes do not offer the ZEL interface.
HRESULT ZELStorage::GetLockBytesExtension(void** extension) {
    if (extension == nullptr) {
        return STG_E_INVALIDPOINTER;
    }
    *extension = nullptr;
    IZELLockBytes* lockBytes = allocator_->ZelLockBytes();
    return lockBytes != nullptr ? lockBytes->GetExtension(extension) : S_FALSE;
}

HRESULT ZELStorage::GetLockBytes(ILockBytes** lockBytes) {
    if (lockBytes == nullptr) {
        return STG_E_INVALIDPOINTER;
    }
    *lockBytes = allocator_->LockBytes();
    if (*lockBytes == nullptr) {
        return S_FALSE;
    }
    (*lockBytes)->AddRef();
    return S_OK;
}

// Only the root passes the option on; a storage below it reports success and changes nothing.
HRESULT ZELStorage::SetLockBytesOption(DWORD value) {
    if (parent_ != nullptr) {
        return S_OK;
    }
    return Guarded([&]() -> HRESULT {
        Lock lock(allocator_->Mutex());
        IZELLockBytes* lockBytes = allocator_->ZelLockBytes();
        return lockBytes != nullptr ? lockBytes->SetOption(value) : S_OK;
    });
}

std::uint32_t ZELStorage::CountClusters() {
    Lock lock(allocator_->Mutex());
    std::set<std::uint32_t> visited;
    return table_->CountClusters(visited);
}

} // namespace ZEL
