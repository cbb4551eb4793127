// An edit for whole numbers: numbers-only typing, with a range validator when one is given.
#pragma once

#include "controls/ValidatingEdit.h"

class IntEdit : public ValidatingEdit {
public:
    IntEdit(OWL::TWindow* parent, int resourceId);
    IntEdit(OWL::TWindow* parent, int resourceId, long minimum, long maximum);

    // A new range validator in place of the one before.
    void SetRange(long minimum, long maximum);
    // The first 29 characters are one whole decimal number.
    bool IsNumber() override;

protected:
    void SetupWindow() override;
};
