// A drop-down list whose items each carry a value; the list is never sorted, so an item's index in the
// list is its index among the values.
#pragma once

#include "owl/ComboBox.h"
#include "utility/ArrayCtor.h"

namespace VexilHorolan {

// The hardware types as the settings list offers them.
enum THoroHwType : int { HoroHwNone = 0, HoroHwJNPod = 1, HoroHwKMStim = 2 };

class TypedComboBoxBase : public OWL::TComboBox {
public:
    // The dialog's list control, at most 255 characters of text.
    TypedComboBoxBase(OWL::TWindow* parent, int resourceId);
    ~TypedComboBoxBase() override;

    // Empties the list and its values together.
    void ClearList() override;

protected:
    void AddValue(unsigned long value, const wchar_t* text);
    // False when no item is selected.
    bool SelectedValue(unsigned long& value) const;
    bool Select(unsigned long value);
    int Find(unsigned long value) const;

private:
    CArrayCtor<unsigned long, 1, 1> values_;
};

template <class T> class TypedComboBox : public TypedComboBoxBase {
public:
    using TypedComboBoxBase::TypedComboBoxBase;

    void AddItem(T value, const wchar_t* text) { AddValue(static_cast<unsigned long>(value), text); }
    // False, with value untouched, when no item is selected.
    bool GetSelectedValue(T& value) const {
        unsigned long selected = 0;
        if (!SelectedValue(selected))
            return false;
        value = static_cast<T>(static_cast<int>(selected));
        return true;
    }
    // Selects the first item with the value; false, with the selection unchanged, when none has it.
    bool SelectValue(T value) { return Select(static_cast<unsigned long>(value)); }
    // The index of the first item with the value, or -1.
    int FindValue(T value) const { return Find(static_cast<unsigned long>(value)); }
};

} // namespace VexilHorolan
