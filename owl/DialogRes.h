// A dialog template resource, looked up for a language.
#pragma once

#include "owl/ResId.h"

#include <windows.h>

#include <vector>

namespace OWL {

class TDialogRes {
public:
    // Looks the template up for the language first, then the system's default way; a language of 0
    // stands for the current application's language (or the default lookup without an application).
    TDialogRes(HINSTANCE instance, TResId id, LANGID langId = 0);

    bool IsOK() const { return data_ != nullptr; }
    const DLGTEMPLATE* GetTemplate() const { return reinterpret_cast<const DLGTEMPLATE*>(data_); }
    DWORD GetSize() const { return size_; }
    // A copy of the template for a dialog to own; empty when there is none.
    std::vector<BYTE> Copy() const;

private:
    const BYTE* data_ = nullptr;
    DWORD size_ = 0;
};

} // namespace OWL
