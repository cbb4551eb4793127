/*
 * Accepts text only when it passes the character filter, reads completely as a decimal long and
 * lies between min_ and max_, both included. Transfer moves the value between the text and a
 * caller's long; checking the range is left to IsValid.
 */
#include "owl/RangeValidator.h"
#include "owl/Window.h"
#include "utility/MessageBox.h"

#include <cerrno>
#include <cwchar>

namespace OWL {

namespace {
// The whole text as a long; false for anything else, an overflow included.
bool ReadWhole(const wchar_t* text, long& value) {
    if (!text || !*text)
        return false;
    wchar_t* end = nullptr;
    // wcstol sets errno only on failure, so an older ERANGE must be cleared before the call.
    errno = 0;
    value = std::wcstol(text, &end, 10);
    return end != text && *end == L'\0' && errno != ERANGE;
}
} // namespace

TRangeValidator::TRangeValidator(long minimum, long maximum) : TFilterValidator(L"-+0-9") {
    SetRange(minimum, maximum);
}

void TRangeValidator::SetRange(long minimum, long maximum) {
    min_ = minimum;
    max_ = maximum;
}

void TRangeValidator::Error(TWindow* owner) {
    wchar_t text[96];
    swprintf(text, 96, L"Value is not in the range %ld to %ld.", min_, max_);
    ZEL::ShowMessageBox(owner ? owner->GetHandle() : nullptr, text, L"Validator", MB_ICONEXCLAMATION | MB_OK);
}

bool TRangeValidator::IsValid(const wchar_t* text) {
    long value = 0;
    return TFilterValidator::IsValid(text) && ReadWhole(text, value) && value >= min_ && value <= max_;
}

UINT TRangeValidator::Transfer(std::wstring& text, void* buffer, TTransferDirection direction) {
    if (!HasOption(voTransfer))
        return 0;
    if (direction == tdGetData) {
        long value = 0;
        // Empty text leaves value at 0, so 0 is what the buffer gets.
        ReadWhole(text.c_str(), value);
        *static_cast<long*>(buffer) = value;
    } else if (direction == tdSetData) {
        text = std::to_wstring(*static_cast<const long*>(buffer));
    }
    // Any other direction moves nothing and just learns the size.
    return sizeof(long);
}

} // namespace OWL
