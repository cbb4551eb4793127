// A resource name: a number or a text.
#pragma once

#include <windows.h>

#include <string>

namespace OWL {

class TResId {
public:
    TResId(int id) : id_(static_cast<WORD>(id)) {}
    TResId(const wchar_t* name) {
        if (IS_INTRESOURCE(name))
            id_ = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
        else
            name_ = name;
    }

    bool IsInt() const { return name_.empty(); }
    // The form the resource functions take; valid while this object lives.
    const wchar_t* Get() const { return IsInt() ? MAKEINTRESOURCEW(id_) : name_.c_str(); }
    operator const wchar_t*() const { return Get(); }

private:
    WORD id_ = 0;
    std::wstring name_;
};

} // namespace OWL
