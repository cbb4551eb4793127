/*
 * Keeps a value for every string added to a drop-down list in a parallel array, and translates
 * between selection index and value by position.
 */
#include "windows/TypedComboBox.h"

namespace VexilHorolan {

namespace {
constexpr UINT TextLimit = 255;
constexpr unsigned long ValuesGrowBy = 8;
} // namespace

TypedComboBoxBase::TypedComboBoxBase(OWL::TWindow* parent, int resourceId)
    : TComboBox(parent, resourceId, TextLimit), values_(ValuesGrowBy) {}

TypedComboBoxBase::~TypedComboBoxBase() = default;

// Both must be emptied together, or old values would answer for the indexes of new items.
void TypedComboBoxBase::ClearList() {
    TComboBox::ClearList();
    values_.RemoveAll();
}

void TypedComboBoxBase::AddValue(unsigned long value, const wchar_t* text) {
    values_.Add(value);
    AddString(text);
}

bool TypedComboBoxBase::SelectedValue(unsigned long& value) const {
    const int index = GetSelIndex();
    // A negative index means no selection; it is tested before the cast, which would turn it into
    // a huge number.
    if (index < 0 || static_cast<unsigned long>(index) >= values_.GetCount())
        return false;
    value = values_[index];
    return true;
}

int TypedComboBoxBase::Find(unsigned long value) const {
    for (unsigned long i = 0; i < values_.GetCount(); ++i) {
        if (values_[i] == value)
            return static_cast<int>(i);
    }
    return -1;
}

bool TypedComboBoxBase::Select(unsigned long value) {
    const int index = Find(value);
    if (index < 0)
        return false;
    SetSelIndex(index);
    return true;
}

} // namespace VexilHorolan
