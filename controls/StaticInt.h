// A static text that shows an integer.
#pragma once

#include "owl/Static.h"

class StaticInt : public OWL::TStatic {
public:
    StaticInt(OWL::TWindow* parent, int resourceId);

    void SetValue(int value);
    // The first 29 characters read as an integer.
    int GetValue() const;
};
