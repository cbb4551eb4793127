/*
 * Expands a character list into a set and tests text against it one character at a time. The input
 * check and the final check are the same test here.
 */
#include "owl/FilterValidator.h"
#include "owl/Window.h"
#include "utility/MessageBox.h"

namespace OWL {

TCharSet::TCharSet(const wchar_t* list) {
    Add(list);
}

void TCharSet::Add(const wchar_t* list) {
    if (!list)
        return;
    for (const wchar_t* c = list; *c; ++c) {
        // For "0-9" the loop adds '0' to '9', then skips two, and the outer step passes the '9'. A
        // reversed range such as "9-0" adds nothing.
        if (c[1] == L'-' && c[2]) {
            for (wchar_t d = c[0]; d <= c[2]; ++d) {
                Add(d);
                // Without this the increment would wrap to 0 and the loop would not end.
                if (d == WCHAR_MAX)
                    break;
            }
            c += 2;
        } else {
            Add(*c);
        }
    }
}

TFilterValidator::TFilterValidator(const wchar_t* validChars) : ValidChars(validChars) {}

void TFilterValidator::Error(TWindow* owner) {
    ZEL::ShowMessageBox(owner ? owner->GetHandle() : nullptr, L"Invalid character in input", L"Validator",
                        MB_ICONEXCLAMATION | MB_OK);
}

bool TFilterValidator::IsValidInput(std::wstring& text, bool) {
    return IsValid(text.c_str());
}

bool TFilterValidator::IsValid(const wchar_t* text) {
    // Null and empty text both pass.
    for (const wchar_t* c = text; c && *c; ++c)
        if (!ValidChars.Has(*c))
            return false;
    return true;
}

} // namespace OWL
