/*
 * Walks the elements of a storage as they stood when the enumerator was made, and hands out a
 * STATSTG for each. The constructor copies record and open mode of every table entry, so later
 * changes to the table do not disturb a walk. Next and Skip share one position that only moves
 * forward.
 */
#include "storage/ElementEnumerator.h"

#include "storage/ComBoundary.h"
#include "storage/ZELStream.h"

#include <memory>

namespace ZEL {

ElementEnumerator::IEnumImp(const ElementTable& table, IUnknown* storage)
    : snapshot_(table.GetCount(), 4, false), storage_(storage) {
    for (unsigned long i = 0; i < table.GetCount(); ++i) {
        const Element& element = *table.GetAt(i);
        auto copy = std::make_unique<Element>(element.record, element.openMode);
        snapshot_.AppendEntry(copy.get());
        // Given up only after the append, so that an append that throws still frees the copy.
        copy.release();
    }
    position_ = {0, snapshot_.GetCount()};
    // Taken last: a throw above skips the destructor, which is what gives the reference back.
    storage_->AddRef();
}

ElementEnumerator::~IEnumImp() {
    storage_->Release();
}

HRESULT ElementEnumerator::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IEnumSTATSTG)) {
        *object = static_cast<IEnumSTATSTG*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// A plain count, as the file descriptors of the framework keep theirs.
ULONG ElementEnumerator::AddRef() {
    return ++refCount_;
}

ULONG ElementEnumerator::Release() {
    ULONG left = --refCount_;
    if (left == 0) {
        delete this;
    }
    return left;
}

HRESULT ElementEnumerator::Next(ULONG count, STATSTG* items, ULONG* fetched) {
    return Guarded([&]() -> HRESULT {
        if (items == nullptr && count != 0) {
            return STG_E_INVALIDPOINTER;
        }
        ULONG done = 0;
        HRESULT hr = S_OK;
        for (; done < count && position_.current < position_.end; ++done, ++position_.current) {
            // On failure the position stays on this element, and fetched counts only those before
            // it.
            hr = ElementStat(*snapshot_.GetAt(position_.current), &items[done], 0);
            if (FAILED(hr)) {
                break;
            }
        }
        if (fetched != nullptr) {
            *fetched = done;
        }
        return FAILED(hr) ? hr : done == count ? S_OK : S_FALSE;
    });
}

HRESULT ElementEnumerator::Skip(ULONG count) {
    unsigned long left = position_.end - position_.current;
    // Clamped to what is left: with 3 left, Skip(5) moves 3 and returns S_FALSE.
    position_.current += std::min<unsigned long>(count, left);
    return count <= left ? S_OK : S_FALSE;
}

} // namespace ZEL
