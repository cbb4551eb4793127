// An edit for decimal numbers, with a range validator once a range is given.
#pragma once

#include "controls/FltRangeValidator.h"
#include "controls/ValidatingEdit.h"
#include "utility/String.h"

class DoubleEdit : public ValidatingEdit {
public:
    DoubleEdit(OWL::TWindow* parent, int resourceId);
    DoubleEdit(OWL::TWindow* parent, int resourceId, double minimum, double maximum);
    DoubleEdit(OWL::TWindow* parent, int id, int x, int y, int w, int h, UINT textLimit, double minimum,
               double maximum);
    DoubleEdit(HWND handle, double minimum, double maximum);

    // Installs the range validator, or changes the bounds of the one there is.
    void SetRange(double minimum, double maximum);
    // The bounds; without a validator the smallest positive normal double and the largest double.
    double GetMin() const;
    double GetMax() const;

    void SetValue(double value);
    // The first 29 characters read as a number.
    double GetValue() const;
    // The first 29 characters are one number.
    bool IsNumber() override;
    // The value as the edit writes it: the user's decimal symbol, no grouping, the edit's precision and
    // notation.
    ZEL::String FormatValue(double value) const;
    void ResetFormat();

private:
    FltRangeValidator* RangeValidator() const { return static_cast<FltRangeValidator*>(GetValidator()); }
    static wchar_t Decimal();

    int precision_ = 0;
    bool fixed_ = false;
};
