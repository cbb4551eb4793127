// A check box read and written as a bool.
#pragma once

#include "owl/CheckBox.h"

namespace VexilHorolan {

class TwoStateCheckBox : public OWL::TCheckBox {
public:
    TwoStateCheckBox(OWL::TWindow* parent, int resourceId) : TCheckBox(parent, resourceId) {}

    void SetChecked(bool checked) { SetCheck(checked ? BST_CHECKED : BST_UNCHECKED); }
    // An indeterminate box reads as unchecked.
    bool IsChecked() const { return GetCheck() == BST_CHECKED; }
};

} // namespace VexilHorolan
