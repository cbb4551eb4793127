// A validator that accepts only the characters of a set.
#pragma once

#include "owl/Validator.h"

#include <set>

namespace OWL {

// A set of characters written as a list with ranges: "-+0-9" holds '-', '+' and the ten digits. A '-' at
// the start or the end of the list stands for itself.
class TCharSet {
public:
    TCharSet() = default;
    explicit TCharSet(const wchar_t* list);

    bool Has(wchar_t c) const { return chars_.count(c) != 0; }
    void Add(wchar_t c) { chars_.insert(c); }
    void Add(const wchar_t* list);

private:
    std::set<wchar_t> chars_;
};

class TFilterValidator : public TValidator {
public:
    explicit TFilterValidator(const wchar_t* validChars);

    // "Invalid character in input".
    void Error(TWindow* owner) override;
    bool IsValidInput(std::wstring& text, bool suppressFill) override;
    // Every character of the text is in the set.
    bool IsValid(const wchar_t* text) override;

protected:
    TCharSet ValidChars;
};

} // namespace OWL
