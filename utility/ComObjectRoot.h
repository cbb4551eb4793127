// The reference count of the tree's COM objects, with the lifetime that Lifetime (ComLifetime.h) gives
// them. Counts change with interlocked operations, so that an object may be released on any thread.
#pragma once

#include "utility/ComLifetime.h"

namespace ZEL {

template <class Lifetime = HeapLifetime<>> class CComObjectRoot {
public:
    CComObjectRoot(const CComObjectRoot&) = delete;
    CComObjectRoot& operator=(const CComObjectRoot&) = delete;

protected:
    CComObjectRoot() = default;
    virtual ~CComObjectRoot() = default;

    ULONG InternalAddRef() {
        if constexpr (Lifetime::Counted)
            return static_cast<ULONG>(InterlockedIncrement(&count_));
        else
            return Lifetime::AddRefAnswer;
    }
    // The new count; for a heap object at 0, the object is gone when this returns.
    ULONG InternalRelease() {
        if constexpr (Lifetime::Counted) {
            const LONG left = InterlockedDecrement(&count_);
            if constexpr (Lifetime::DeletedAtZero)
                if (left == 0) {
                    count_ = DyingCount;
                    delete this;
                }
            return static_cast<ULONG>(left);
        } else {
            return Lifetime::ReleaseAnswer;
        }
    }
    // Takes one reference away and never deletes: for an object whose owner ends it.
    ULONG CountDown() { return static_cast<ULONG>(InterlockedDecrement(&count_)); }
    // Parks the count, so that what the object's destruction releases cannot reach 0.
    void ParkCount() { count_ = DyingCount; }
    LONG RefCount() const { return count_; }

    // One reference for as long as the hold lasts, given back without ever deleting the object: a
    // constructor that hands the object out while it is built holds one, so that the callee's AddRef and
    // Release cannot destroy the half-built object.
    class ConstructionHold {
    public:
        explicit ConstructionHold(CComObjectRoot& root) : root_(root) { InterlockedIncrement(&root_.count_); }
        ~ConstructionHold() { root_.CountDown(); }
        ConstructionHold(const ConstructionHold&) = delete;
        ConstructionHold& operator=(const ConstructionHold&) = delete;

    private:
        CComObjectRoot& root_;
    };

private:
    LONG count_ = Lifetime::InitialCount;
};

} // namespace ZEL
