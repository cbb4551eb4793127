/*
 * Keeps a set of buttons in step with one value by visiting every entry; the checked state lives
 * in the buttons alone, and no current value is stored.
 */
#include "controls/RadioButtonGroup.h"

namespace {
const CArrayCtor<RadioButtonGroupBase::Entry, 1, 1> noEntries;
} // namespace

const CArrayCtor<RadioButtonGroupBase::Entry, 1, 1>& RadioButtonGroupBase::NoEntries() {
    return noEntries;
}

// A value that no entry carries unchecks them all.
void RadioButtonGroupBase::SetValue(long value) {
    for (unsigned long i = 0; i < entries_.GetCount(); ++i)
        SetCheck(entries_[i], value);
}

long RadioButtonGroupBase::GetValue() const {
    for (unsigned long i = 0; i < entries_.GetCount(); ++i)
        if (IsChecked(entries_[i]))
            return entries_[i].value;
    // A checked button whose own value is 0 gives the same answer.
    return 0;
}

void RadioButtonGroupBase::SetCheck(const Entry& entry, long value) {
    entry.button->SetCheck(entry.value == value ? BST_CHECKED : BST_UNCHECKED);
}

bool RadioButtonGroupBase::IsChecked(const Entry& entry) {
    return entry.button->GetCheck() == BST_CHECKED;
}
