// A validator of decimal numbers between a minimum and a maximum.
#pragma once

#include "owl/FilterValidator.h"

class DoubleEdit;

class FltRangeValidator : public OWL::TFilterValidator {
public:
    // The characters of a number: "-+eE", the digits and the user's decimal symbol.
    FltRangeValidator(double minimum, double maximum);

    // Tells the user the range (the host's text 20001).
    void Error(OWL::TWindow* owner) override;
    // The whole text is one number of those characters, and it lies in the range.
    bool IsValid(const wchar_t* text) override;
    // The value as a double, under the transfer option.
    UINT Transfer(std::wstring& text, void* buffer, OWL::TTransferDirection direction) override;

    void SetRange(double minimum, double maximum);
    double GetMin() const { return min_; }
    double GetMax() const { return max_; }

private:
    friend class DoubleEdit;
    double max_;
    double min_;
};
