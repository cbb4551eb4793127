// A string edit that can mark itself invalid with the underlined font.
#pragma once

#include "controls/StringEdit.h"
#include "controls/ValidControl.h"

class ValidEdit : public StringEdit, public ValidControl {
public:
    ValidEdit(OWL::TWindow* parent, int resourceId, UINT textLimit);
};
