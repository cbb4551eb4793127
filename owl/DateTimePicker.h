// A date and time picker.
#pragma once

#include "owl/Control.h"

#include <commctrl.h>

namespace OWL {

class TDateTimePicker : public TControl {
public:
    TDateTimePicker(TWindow* parent, int resourceId, TModule* module = nullptr)
        : TControl(parent, resourceId, module) {}

    // The display format, in the picker's format characters ("HH:mm").
    bool SetFormat(const wchar_t* format) { return SendMessage(DTM_SETFORMATW, 0, LPARAM(format)) != 0; }
    // False when the picker shows no time.
    bool GetTime(SYSTEMTIME& time) const {
        return SendMessage(DTM_GETSYSTEMTIME, 0, LPARAM(&time)) == GDT_VALID;
    }
    bool SetTime(const SYSTEMTIME& time) {
        return SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&time)) != 0;
    }

protected:
    const wchar_t* GetClassName() override { return DATETIMEPICK_CLASSW; }
};

} // namespace OWL
