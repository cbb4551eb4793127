// A validator of whole numbers in a range.
#pragma once

#include "owl/FilterValidator.h"

namespace OWL {

class TRangeValidator : public TFilterValidator {
public:
    TRangeValidator(long minimum, long maximum);

    // "Value is not in the range <minimum> to <maximum>."
    void Error(TWindow* owner) override;
    // A whole decimal number, with an optional sign, between the bounds.
    bool IsValid(const wchar_t* text) override;
    // The value as a long, under the transfer option.
    UINT Transfer(std::wstring& text, void* buffer, TTransferDirection direction) override;

    void SetRange(long minimum, long maximum);
    long GetMin() const { return min_; }
    long GetMax() const { return max_; }

private:
    long min_;
    long max_;
};

} // namespace OWL
