// A GDI object handle, deleted with the object when it owns the handle.
#pragma once

#include <windows.h>

#include <utility>

namespace OWL {

// Tells a wrapper whether it deletes the handle it is given or leaves that to someone else.
enum TAutoDelete { NoAutoDelete, AutoDelete };

template <class H> class TGdiObject {
public:
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;

    H GetHandle() const { return handle_; }
    operator H() const { return handle_; }
    bool IsValid() const { return handle_ != nullptr; }

protected:
    // Ownership is the default, so a handle passed alone is deleted with the object.
    explicit TGdiObject(H handle = nullptr, TAutoDelete autoDelete = AutoDelete)
        : handle_(handle), owned_(autoDelete == AutoDelete) {}
    // The source keeps its owned flag, but its handle becomes null, so its destructor deletes
    // nothing.
    TGdiObject(TGdiObject&& other) noexcept
        : handle_(std::exchange(other.handle_, nullptr)), owned_(other.owned_) {}
    // Protected and not virtual: objects are destroyed as their derived type, not through this
    // base.
    ~TGdiObject() {
        if (owned_ && handle_)
            DeleteObject(handle_);
    }

    void Reset(H handle, TAutoDelete autoDelete) {
        if (owned_ && handle_)
            DeleteObject(handle_);
        handle_ = handle;
        owned_ = autoDelete == AutoDelete;
    }

private:
    H handle_;
    bool owned_;
};

} // namespace OWL
