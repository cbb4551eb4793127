// The library's dialog: built from a template that it loads itself, in the application's language.
#pragma once

#include "owl/Dialog.h"
#include "owl/ResId.h"

namespace ZEL {

class DialogBase : public OWL::TDialog {
public:
    // The template comes from the module, or from this library's module when none is given.
    DialogBase(OWL::TWindow* parent, OWL::TResId resId, OWL::TModule* module = nullptr);
};

} // namespace ZEL
