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

    // The text its window shows already is not set again: it would only be drawn again, and a status
    // panel sets its lines every second.
    void SetText(const wchar_t* text);
    std::wstring GetText() const { return GetWindowText(); }
    void Clear() { SetText(L""); }
    UINT GetTextLimit() const { return textLimit_; }

protected:
    const wchar_t* GetClassName() override { return L"STATIC"; }

private:
    UINT textLimit_;
};

} // namespace OWL
