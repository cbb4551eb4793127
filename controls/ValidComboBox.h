// A combo box that can mark itself invalid with the underlined font.
#pragma once

#include "controls/ValidControl.h"
#include "owl/ComboBox.h"

class ValidComboBox : public OWL::TComboBox, public ValidControl {
public:
    // Binds to the dialog's combo box, without a text limit.
    ValidComboBox(OWL::TWindow* parent, int resourceId);
    ValidComboBox(OWL::TWindow* parent, int id, int x, int y, int w, int h, DWORD style, UINT textLimit);
};
