// A push button.
#pragma once

#include "owl/Control.h"

namespace OWL {

class TButton : public TControl {
public:
    TButton(TWindow* parent, int id, const wchar_t* text, int x, int y, int w, int h, bool isDefault = false,
            TModule* module = nullptr);
    TButton(TWindow* parent, int resourceId, TModule* module = nullptr);

protected:
    // TCheckBox keeps this window class too and differs from a push button by its style bits.
    const wchar_t* GetClassName() override { return L"BUTTON"; }
};

} // namespace OWL
