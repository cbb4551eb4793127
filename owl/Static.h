// A static text, icon or picture control.
#pragma once

#include "owl/Control.h"

#include <string>

namespace OWL {

class TStatic : public TControl {
public:
    TStatic(TWindow* parent, int id, const wchar_t* title, int x, int y, int w, int h, UINT textLimit = 0,
            TModule* module = nullptr);
    TStatic(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);

    void SetText(const wchar_t* text) { SetCaption(text); }
    std::wstring GetText() const { return GetWindowText(); }
    void Clear() { SetText(L""); }
    UINT GetTextLimit() const { return textLimit_; }

protected:
    const wchar_t* GetClassName() override { return L"STATIC"; }

private:
    UINT textLimit_;
};

} // namespace OWL
