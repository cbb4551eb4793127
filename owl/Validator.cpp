/*
 * Supplies defaults that accept everything and transfer nothing; Valid runs the overridable
 * IsValid, with null read as empty text, and calls Error on failure.
 */
#include "owl/Validator.h"

namespace OWL {

void TValidator::Error(TWindow*) {}

bool TValidator::IsValidInput(std::wstring&, bool) {
    return true;
}

bool TValidator::IsValid(const wchar_t*) {
    return true;
}

UINT TValidator::Transfer(std::wstring&, void*, TTransferDirection) {
    return 0;
}

bool TValidator::Valid(const wchar_t* text, TWindow* owner) {
    if (IsValid(text ? text : L""))
        return true;
    Error(owner);
    return false;
}

} // namespace OWL
