/*
 * Accepts a text only when it is one decimal number inside an inclusive range, moves that number
 * to and from a transfer buffer, and words the message that states the range. Checking and reading
 * both go through ReadDouble with the decimal symbol of the user's locale. The base filter judges
 * single characters; the form of the number and the bounds are tested here.
 */
#include "controls/FltRangeValidator.h"
#include "controls/NumberText.h"
#include "owl/Application.h"
#include "owl/Window.h"
#include "utility/FormatStream.h"
#include "utility/LocaleInfo.h"
#include "utility/MessageBox.h"

#include <cwchar>

namespace {
constexpr UINT RangeText = 20001;

wchar_t Decimal() {
    return LocaleInfo::Instance().DecimalSeparator()[0];
}

// The leading '-' stands for itself, while 0-9 is a range in the filter's character set.
std::wstring NumberCharacters() {
    return std::wstring(L"-+eE0-9") + Decimal();
}
} // namespace

FltRangeValidator::FltRangeValidator(double minimum, double maximum)
    : TFilterValidator(NumberCharacters().c_str()), max_(maximum), min_(minimum) {}

// Both bounds belong to the range; with minimum above maximum, no text is valid.
void FltRangeValidator::SetRange(double minimum, double maximum) {
    min_ = minimum;
    max_ = maximum;
}

bool FltRangeValidator::IsValid(const wchar_t* text) {
    if (!TFilterValidator::IsValid(text) || !ZELControls::IsWholeDouble(text, Decimal()))
        return false;
    // A number too large for a double reads as infinity, so 1e400 fails against a finite maximum.
    const double value = ZELControls::ReadDouble(text, Decimal()).value;
    return min_ <= value && value <= max_;
}

UINT FltRangeValidator::Transfer(std::wstring& text, void* buffer, OWL::TTransferDirection direction) {
    if (!HasOption(OWL::voTransfer))
        return 0;
    if (direction == OWL::tdGetData) {
        *static_cast<double*>(buffer) = ZELControls::ReadDouble(text.c_str(), Decimal()).value;
    } else if (direction == OWL::tdSetData) {
        wchar_t written[64];
        swprintf(written, 64, L"%lg", *static_cast<const double*>(buffer));
        text = written;
    }
    // Directions other than get and set reach this line with the buffer untouched, so the size can
    // be asked for without one.
    return sizeof(double);
}

void FltRangeValidator::Error(OWL::TWindow*) {
    static const ZEL::String format(nullptr, RangeText, true);
    ZEL::OFormatStringStream message(format);
    message << min_ << max_;
    const ZEL::String text = message.str();
    const OWL::TApplication* application = OWL::TApplication::Current();
    const std::wstring caption = application ? application->GetName() : std::wstring();
    // The box belongs to the popup last active over the main window when that is an OWL window.
    // Otherwise it is task-modal, which blocks the thread's other windows even if GetActiveWindow
    // gives null.
    HWND main = application ? application->GetMainWindow() : nullptr;
    HWND popup = main ? GetLastActivePopup(main) : nullptr;
    if (popup && OWL::TWindow::GetWindowPtr(popup))
        ZEL::ShowMessageBox(popup, text.c_str(), caption.c_str(), MB_ICONEXCLAMATION);
    else
        ZEL::ShowMessageBox(GetActiveWindow(), text.c_str(), caption.c_str(),
                            MB_TASKMODAL | MB_ICONEXCLAMATION, 0);
}
