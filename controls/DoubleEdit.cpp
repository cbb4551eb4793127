/*
 * Connects the text of an edit control with double values through shared functions for formatting
 * and reading numbers. Both directions ask for the user's decimal symbol at each call, so they
 * agree on it. The range is held by the validator, not by the edit.
 */
#include "controls/DoubleEdit.h"
#include "controls/NumberText.h"
#include "utility/LocaleInfo.h"

#include <cfloat>

DoubleEdit::DoubleEdit(OWL::TWindow* parent, int resourceId) : ValidatingEdit(parent, resourceId) {}

DoubleEdit::DoubleEdit(OWL::TWindow* parent, int resourceId, double minimum, double maximum)
    : ValidatingEdit(parent, resourceId) {
    SetRange(minimum, maximum);
}

DoubleEdit::DoubleEdit(OWL::TWindow* parent, int id, int x, int y, int w, int h, UINT textLimit,
                       double minimum, double maximum)
    : ValidatingEdit(parent, id, x, y, w, h, textLimit) {
    SetRange(minimum, maximum);
}

// TWindow is a virtual base, so this class has to initialise it when it is the most derived one;
// ValidatingEdit's own call would be skipped.
DoubleEdit::DoubleEdit(HWND handle, double minimum, double maximum)
    : TWindow(handle), ValidatingEdit(handle) {
    SetRange(minimum, maximum);
}

wchar_t DoubleEdit::Decimal() {
    return LocaleInfo::Instance().DecimalSeparator()[0];
}

void DoubleEdit::SetRange(double minimum, double maximum) {
    // The validator in place is changed, not replaced. RangeValidator casts without a check, so a
    // validator set on this edit must be an FltRangeValidator.
    if (FltRangeValidator* validator = RangeValidator()) {
        validator->min_ = minimum;
        validator->max_ = maximum;
    } else {
        SetValidator(new FltRangeValidator(minimum, maximum));
    }
}

double DoubleEdit::GetMin() const {
    return RangeValidator() ? RangeValidator()->min_ : DBL_MIN;
}

double DoubleEdit::GetMax() const {
    return RangeValidator() ? RangeValidator()->max_ : DBL_MAX;
}

void DoubleEdit::SetValue(double value) {
    SetWindowText(FormatValue(value).c_str());
}

ZEL::String DoubleEdit::FormatValue(double value) const {
    return ZEL::String(ZELControls::FormatDoubleText(value, precision_, fixed_, Decimal()).c_str());
}

double DoubleEdit::GetValue() const {
    return ZELControls::ReadDouble(NumberText().c_str(), Decimal()).value;
}

bool DoubleEdit::IsNumber() {
    return ZELControls::IsWholeDouble(NumberText().c_str(), Decimal());
}

// This affects values formatted from now on; the text already in the edit stays as it is.
void DoubleEdit::ResetFormat() {
    precision_ = 0;
    fixed_ = false;
}
