// An up-down control: arrows that step a value, usually shown in its buddy edit.
#pragma once

#include "owl/Control.h"

#include <commctrl.h>

namespace OWL {

class TUpDown : public TControl {
public:
    TUpDown(TWindow* parent, int resourceId, TModule* module = nullptr)
        : TControl(parent, resourceId, module) {}

    void SetRange(int lower, int upper) { SendMessage(UDM_SETRANGE32, WPARAM(lower), LPARAM(upper)); }
    void GetRange(int& lower, int& upper) const {
        SendMessage(UDM_GETRANGE32, WPARAM(&lower), LPARAM(&upper));
    }

protected:
    const wchar_t* GetClassName() override { return UPDOWN_CLASSW; }
};

} // namespace OWL
