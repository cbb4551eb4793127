// A radio button.
#pragma once

#include "owl/CheckBox.h"

namespace OWL {

// Passes its arguments straight to TCheckBox and adds no behaviour of its own.
class TRadioButton : public TCheckBox {
public:
    TRadioButton(TWindow* parent, int resourceId, TGroupBox* group = nullptr, TModule* module = nullptr)
        : TCheckBox(parent, resourceId, group, module) {}
};

} // namespace OWL
