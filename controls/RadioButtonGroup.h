// A group of buttons of which the one whose value is set shows checked.
#pragma once

#include "owl/CheckBox.h"
#include "utility/ArrayCtor.h"

class RadioButtonGroupBase {
public:
    struct Entry {
        OWL::TCheckBox* button;
        long value;
    };

    void Add(OWL::TCheckBox* button, long value) { entries_.Add({button, value}); }
    // Checks the button of that value and unchecks the others.
    void SetValue(long value);
    // The value of the first checked button; 0 when none is checked.
    long GetValue() const;

    // Checks the entry's button when its value is the given one, else unchecks it.
    static void SetCheck(const Entry& entry, long value);
    static bool IsChecked(const Entry& entry);

    // An empty list of entries that lives from the module's load to its unload.
    static const CArrayCtor<Entry, 1, 1>& NoEntries();

private:
    CArrayCtor<Entry, 1, 1> entries_;
};
