// An owned reference to a COM interface, released when it goes: the tree's one COM smart pointer.
#pragma once

#include "framework/interfaces/Guid.h"

namespace ZEL {

template <class I> class ComRef {
public:
    ComRef() = default;
    // Takes over the reference that adopted carries.
    explicit ComRef(I* adopted) : pointer_(adopted) {}
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ComRef(ComRef&& other) noexcept : pointer_(other.pointer_) { other.pointer_ = nullptr; }
    ComRef& operator=(ComRef&& other) noexcept {
        if (this != &other) {
            Reset();
            pointer_ = other.pointer_;
            other.pointer_ = nullptr;
        }
        return *this;
    }
    ~ComRef() { Reset(); }

    // The object's interface J, or an empty reference.
    template <class J> static ComRef<J> Query(IUnknown* object) {
        ComRef<J> result;
        if (object)
            object->QueryInterface(KYR::IidOf<J>(), reinterpret_cast<void**>(result.Out()));
        return result;
    }
    template <class J> ComRef<J> As() const { return Query<J>(pointer_); }

    // The place for an out-parameter; what the reference held is released first.
    I** Out() {
        Reset();
        return &pointer_;
    }
    void Reset() {
        if (pointer_)
            pointer_->Release();
        pointer_ = nullptr;
    }

    I* Get() const { return pointer_; }
    I* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

private:
    I* pointer_ = nullptr;
};

} // namespace ZEL
