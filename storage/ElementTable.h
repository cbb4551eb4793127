// The elements of one storage: the 160-byte records of its children, read from and written to the
// storage's own data through a stream of its own.
#pragma once

#include "storage/Element.h"
#include "storage/ZELStream.h"
#include "utility/CIArray.h"

#include <memory>
#include <set>

namespace ZEL {

class ElementTable : public CIArray<Element> {
public:
    // A table over a storage's own element; without a storage the table is only read.
    ElementTable(StorageAllocator& allocator, Element& own, ZELStorage* storage);

    // Grows the array; more than 1024 entries raise XZEL "ElementTable::Resize : too many entries".
    void Realloc(unsigned long n) override;

    // Reads the records from the storage's data; every record is checked against the map. The load's code.
    HRESULT Load();
    // Writes the count, its check and every record.
    HRESULT Save();

    // The first element of that name, or of that name and type, in table order; null when none.
    Element* Find(const wchar_t* name) const;
    Element* Find(const wchar_t* name, DWORD type) const;
    // Appends an element, which the table then owns; throws when the table is full.
    Element& Add(std::unique_ptr<Element> element);
    // Removes and deletes an element.
    void Remove(Element& element);

    // The clusters of the storage's tree: its table, its streams and every sub-storage's tree. Each stored
    // table is counted once (visited holds the first clusters of the tables met so far).
    std::uint32_t CountClusters(std::set<std::uint32_t>& visited);

private:
    StorageAllocator& allocator_;
    Element& own_;
    ZELStream stream_;
};

} // namespace ZEL
