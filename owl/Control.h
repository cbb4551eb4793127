// A child control: created by the object, or bound by id to a control of the parent's dialog template.
#pragma once

#include "owl/Window.h"

namespace OWL {

class TControl : virtual public TWindow {
public:
    TControl(TWindow* parent, int id, const wchar_t* title, int x, int y, int w, int h,
             TModule* module = nullptr);
    // Binds to the dialog's control resourceId when the parent sets up.
    TControl(TWindow* parent, int resourceId, TModule* module = nullptr);
};

} // namespace OWL
