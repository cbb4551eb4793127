/*
 * Keeps the children of a storage as an owning array and moves them between memory and the
 * storage's data. Load reads the records through the table's own stream and refuses tables whose
 * cluster chains overlap; Save rewrites the whole table in one piece. Add and Remove change only
 * the array and mark the storage's own element dirty, so the stored table stays behind until Save
 * runs. CountClusters descends through the sub-storages, using live tables where they are open and
 * stored ones elsewhere.
 */
#include "storage/ElementTable.h"

#include "storage/ElementNames.h"
#include "storage/RootStorageInfo.h"
#include "storage/ZELStorage.h"
#include "utility/XZEL.h"

#include <cstring>
#include <cwchar>
#include <vector>

namespace ZEL {

using namespace CompoundFile;

namespace {

LARGE_INTEGER Offset(std::int64_t value) {
    LARGE_INTEGER at;
    at.QuadPart = value;
    return at;
}

// Reads exactly count bytes; a short read is E_FAIL.
HRESULT ReadWhole(IStream& stream, void* buffer, ULONG count) {
    ULONG got = 0;
    HRESULT hr = stream.Read(buffer, count, &got);
    return FAILED(hr) ? hr : got == count ? S_OK : E_FAIL;
}

} // namespace

ElementTable::ElementTable(StorageAllocator& allocator, Element& own, ZELStorage* storage)
    : CIArray<Element>(0, 4, false), allocator_(allocator), own_(own), stream_(allocator, own, storage) {}

void ElementTable::Realloc(unsigned long n) {
    if (n > MaxTableEntries) {
        throw XZEL(String(L"ElementTable::Resize : too many entries"));
    }
    CIArray<Element>::Realloc(n);
}

// Load appends to the array, so it expects an empty table. A failure part-way leaves the elements
// read before it in place.
HRESULT ElementTable::Load() {
    if (HRESULT hr = stream_.Seek(Offset(0), STREAM_SEEK_SET, nullptr); FAILED(hr)) {
        return hr;
    }
    std::uint64_t size = own_.record.end.position;
    bool current = allocator_.Version() >= CurrentVersion;
    std::uint32_t n = 0;
    if (current) {
        if (size == 0) {
            return S_OK; // a storage whose table was never written holds nothing
        }
        std::uint32_t words[2];
        if (HRESULT hr = ReadWhole(stream_, words, sizeof words); FAILED(hr)) {
            return hr;
        }
        // The second word is the count negated modulo 2^32, so the sum wraps to 0: a count of 3 is
        // stored with 0xFFFFFFFD.
        if (words[0] + words[1] != 0) {
            return STG_E_DOCFILECORRUPT;
        }
        n = words[0];
        if (n > MaxTableEntries) {
            return STG_E_INSUFFICIENTMEMORY;
        }
    } else {
        // Tables before CurrentVersion carry no count. It follows from the data size, and the
        // division drops an incomplete record at the end.
        if (size / sizeof(OldElementRecord) > MaxTableEntries) {
            return STG_E_INSUFFICIENTMEMORY;
        }
        n = static_cast<std::uint32_t>(size / sizeof(OldElementRecord));
    }
    // The clusters of the table itself and of the elements read so far: no two of them share one.
    std::vector<bool> claimed(allocator_.Count(), false);
    std::uint32_t steps = 0;
    // Cluster 0 ends a chain. The table's own clusters are claimed first, so that no element can
    // point into the table.
    for (std::uint32_t c = own_.record.begin.cluster; c != 0 && c < claimed.size();
         c = allocator_.Entry(c).next) {
        if (claimed[c] || ++steps > allocator_.Count()) {
            return STG_E_DOCFILECORRUPT;
        }
        claimed[c] = true;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        ElementRecord record;
        if (current) {
            if (HRESULT hr = ReadWhole(stream_, &record, sizeof record); FAILED(hr)) {
                return hr;
            }
        } else {
            OldElementRecord old;
            if (HRESULT hr = ReadWhole(stream_, &old, sizeof old); FAILED(hr)) {
                return hr;
            }
            record = FromOldRecord(old);
        }
        if ((record.type != STGTY_STORAGE && record.type != STGTY_STREAM) || record.name[0] == L'\0') {
            return STG_E_DOCFILECORRUPT;
        }
        // Has to come before the walk below, which indexes claimed without a range test of its
        // own.
        allocator_.CheckRecord(record);
        steps = 0;
        for (std::uint32_t c = record.begin.cluster; c != 0; c = allocator_.Entry(c).next) {
            // A cluster claimed already belongs to the table, to an earlier element or to this
            // same chain, which then runs in a circle.
            if (claimed[c] || ++steps > allocator_.Count()) {
                return STG_E_DOCFILECORRUPT;
            }
            claimed[c] = true;
        }
        auto element = std::make_unique<Element>(record, 0);
        element->committedEnd = record.end;
        element->loadStatus = S_OK;
        AppendEntry(element.get());
        // The array owns the element from here on; had the append thrown, the unique_ptr would
        // have deleted it.
        element.release();
    }
    return S_OK;
}

HRESULT ElementTable::Save() {
    // Emptied first, so that nothing of a longer earlier table stays behind the new records.
    if (HRESULT hr = stream_.SetSize({}); FAILED(hr)) {
        return hr;
    }
    if (HRESULT hr = stream_.Seek(Offset(0), STREAM_SEEK_SET, nullptr); FAILED(hr)) {
        return hr;
    }
    std::uint32_t n = static_cast<std::uint32_t>(GetCount());
    // Two words of 4 bytes, then the records: 3 elements take 8 + 3 * 160 = 488 bytes.
    std::vector<std::uint8_t> bytes(8 + std::size_t(n) * sizeof(ElementRecord));
    std::uint32_t words[2] = {n, 0u - n};
    std::memcpy(bytes.data(), words, sizeof words);
    for (std::uint32_t i = 0; i < n; ++i) {
        std::memcpy(bytes.data() + 8 + std::size_t(i) * sizeof(ElementRecord), &GetAt(i)->record,
                    sizeof(ElementRecord));
    }
    ULONG written = 0;
    HRESULT hr = stream_.Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    if (FAILED(hr)) {
        return hr;
    }
    if (written != bytes.size()) {
        return STG_E_MEDIUMFULL;
    }
    // Marked only once the whole table went out, so a failed or short write leaves the flags as
    // they were.
    for (std::uint32_t i = 0; i < n; ++i) {
        GetAt(i)->written = true;
    }
    return S_OK;
}

Element* ElementTable::Find(const wchar_t* name) const {
    for (unsigned long i = 0; i < GetCount(); ++i) {
        if (NamesMatch(GetAt(i)->record.name, name, NameUnits)) {
            return GetAt(i);
        }
    }
    return nullptr;
}

// An element with the right name but another type is passed over, and the search goes on.
Element* ElementTable::Find(const wchar_t* name, DWORD type) const {
    for (unsigned long i = 0; i < GetCount(); ++i) {
        if (GetAt(i)->record.type == type && NamesMatch(GetAt(i)->record.name, name, NameUnits)) {
            return GetAt(i);
        }
    }
    return nullptr;
}

Element& ElementTable::Add(std::unique_ptr<Element> element) {
    AppendEntry(element.get());
    // Reached only when the append succeeded; a full table throws before this and the unique_ptr
    // deletes the element.
    own_.dirty = true;
    return *element.release();
}

void ElementTable::Remove(Element& element) {
    long i = IndexOf(&element);
    if (i >= 0) {
        // The range excludes its end, so this is one entry. The element is deleted with it, and
        // the caller's reference must not be used afterwards.
        RemoveRange(static_cast<unsigned long>(i), static_cast<unsigned long>(i) + 1, true);
        own_.dirty = true;
    }
}

std::uint32_t ElementTable::CountClusters(std::set<std::uint32_t>& visited) {
    std::uint32_t first = own_.record.begin.cluster;
    // Stops a table from being counted twice and a stored tree that leads back to itself from
    // recursing forever. A first cluster of 0 means no chain, so it is not recorded.
    if (first != 0 && !visited.insert(first).second) {
        return 0;
    }
    std::uint32_t clusters = allocator_.ChainLength(first);
    for (unsigned long i = 0; i < GetCount(); ++i) {
        Element& element = *GetAt(i);
        if (element.record.type == STGTY_STREAM) {
            clusters += allocator_.ChainLength(element.record.begin.cluster);
        } else if (element.openStorage != nullptr) {
            // The live table may hold additions and removals that have not been saved yet.
            clusters += element.openStorage->Table().CountClusters(visited);
        } else {
            // A storage that is not open is counted from its stored table.
            ElementTable stored(allocator_, element, nullptr);
            if (SUCCEEDED(stored.Load())) {
                // When the stored table does not load, its own chain still counts, but nothing
                // below it does.
                clusters += stored.CountClusters(visited);
            } else if (visited.insert(element.record.begin.cluster).second) {
                clusters += allocator_.ChainLength(element.record.begin.cluster);
            }
        }
    }
    return clusters;
}

} // namespace ZEL
