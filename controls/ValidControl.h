// The part of a control that marks it invalid: it switches the control between the normal and the
// underlined GUI font.
#pragma once

#include "owl/Window.h"

class ValidControl {
public:
    explicit ValidControl(OWL::TWindow* control) : control_(control) {}

    // Sends the control the normal (true) or the underlined (false) font when the choice changes.
    void SetNormalFont(bool normal);
    bool HasNormalFont() const { return normalFont_; }

private:
    OWL::TWindow* control_;
    bool normalFont_ = true;
};
