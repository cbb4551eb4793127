/*
 * Keeps a number and the text of an edit in step, in a form that ranges from a plain number to
 * hours, minutes and seconds. Setters store the value and call UpdateText, which writes only once
 * valueSet_ is true and the window exists. GetValue and StepBy parse the text first, so that
 * typing counts. The updating_ flag marks texts written by the control itself, and OnChange then
 * stays silent towards the parent.
 */
#include "controls/TimeControl.h"
#include "utility/LocaleInfo.h"
#include "utility/ScopeExit.h"

#include <commctrl.h>

namespace ZELTimeGUI {

namespace {
constexpr int TextCapacity = 100;
} // namespace

DEFINE_RESPONSE_TABLE1(TSSTimeControl, TEdit) = {
    EV_NOTIFY_AT_CHILD(EN_CHANGE, OnChange),
    END_RESPONSE_TABLE,
};

// Only the first character of each locale separator is used.
TSSTimeControl::TSSTimeControl(OWL::TWindow* parent, int resourceId)
    : TEdit(parent, resourceId, 0), decimalSeparator_(LocaleInfo::Instance().DecimalSeparator()[0]),
      timeSeparator_(LocaleInfo::Instance().TimeSeparator()[0]) {}

// Leaves valueSet_ as it is, so until that flag has been set elsewhere the value is stored but not
// shown.
void TSSTimeControl::SetValueAndStep(double value, double step) {
    value_ = value;
    const StepFormat format = FormatForStep(step);
    decimals_ = format.decimals;
    step_ = format.step;
    fractionStyle_ = format.fractionStyle;
    UpdateText();
}

void TSSTimeControl::SetValueAndMode(double value, int mode) {
    value_ = value;
    displayMode_ = mode;
    valueSet_ = true;
    UpdateText();
}

double TSSTimeControl::GetValue() {
    ParseText();
    return value_;
}

void TSSTimeControl::StepBy(double delta) {
    ParseText();
    // A whole number moves by exactly one in the direction of delta: a delta of 0.1 takes 7 to 8.
    if (displayMode_ == WholeNumber)
        value_ += delta > 0 ? 1 : -1;
    else
        value_ += delta;
    UpdateText();
}

void TSSTimeControl::Refresh() {
    UpdateText();
}

void TSSTimeControl::Reset() {
    SetValueAndStep(0, 1);
}

ZEL::String TSSTimeControl::FormatNumber(double value) const {
    return ZEL::String(ZELTimeGUI::FormatNumber(value, CurrentFormat()).c_str());
}

void TSSTimeControl::CopyText(const std::wstring& text, wchar_t* buffer, int size) {
    if (!buffer || size <= 0)
        return;
    // One place is kept for the terminator, so a buffer of 100 takes at most 99 characters and a
    // longer text is cut.
    const size_t count = std::min(text.size(), size_t(size - 1));
    text.copy(buffer, count);
    buffer[count] = L'\0';
}

void TSSTimeControl::FormatHMS(wchar_t* buffer, int size, double value) {
    const ClockParts parts = SplitClock(value, CurrentFormat());
    CopyText(parts.representable ? ZELTimeGUI::FormatHMS(parts, timeSeparator_, true)
                                 : ZELTimeGUI::FormatNumber(value, CurrentFormat()),
             buffer, size);
}

void TSSTimeControl::FormatMS(wchar_t* buffer, int size, double value) {
    const ClockParts parts = SplitClock(value, CurrentFormat());
    // A value of an hour or more does not fit this form and goes to FormatHMS, which is virtual,
    // so an override in a derived class is used.
    if (parts.representable && parts.hours > 0) {
        FormatHMS(buffer, size, value);
        return;
    }
    CopyText(parts.representable ? ZELTimeGUI::FormatMS(parts, timeSeparator_, false)
                                 : ZELTimeGUI::FormatNumber(value, CurrentFormat()),
             buffer, size);
}

void TSSTimeControl::UpdateText() {
    updating_ = true;
    // Clears the flag on every way out, early returns included. SetWindowText raises EN_CHANGE
    // before it returns, so the flag is still set when OnChange runs.
    ZEL::ScopeExit updated([&] { updating_ = false; });
    if (!valueSet_ || !GetHandle())
        return;
    int start = 0, end = 0;
    GetSelection(start, end);
    // Has to be read before the text changes. A caret at the end stays at the end when the text
    // grows, so after 9 becomes 10 it stands behind the 0; otherwise the selection is kept if its
    // start still lies within the new text.
    const bool atEnd = start >= GetWindowTextLength();

    wchar_t text[TextCapacity] = L"";
    switch (displayMode_) {
    case HoursMinutesSeconds:
        FormatHMS(text, TextCapacity, value_);
        break;
    case MinutesSeconds:
        FormatMS(text, TextCapacity, value_);
        break;
    case WholeNumber:
        CopyText(FormatInteger(value_), text, TextCapacity);
        break;
    default:
        CopyText(ZELTimeGUI::FormatNumber(value_, CurrentFormat()), text, TextCapacity);
        break;
    }
    wchar_t current[TextCapacity] = L"";
    ::GetWindowTextW(GetHandle(), current, TextCapacity);
    // An equal text is not written again, which leaves the selection alone and raises no
    // EN_CHANGE.
    if (wcscmp(current, text) == 0)
        return;
    SetWindowText(text);
    const int length = int(wcslen(text));
    if (!atEnd && start < length)
        SetSelection(start, end);
    else
        SetSelection(length, length);
}

void TSSTimeControl::ParseText() {
    wchar_t buffer[TextCapacity] = L"";
    if (GetHandle())
        ::GetWindowTextW(GetHandle(), buffer, TextCapacity);
    const std::wstring text = buffer;
    // A text of fewer than two characters, such as 5 or an empty one, is read as a plain number
    // even in the clock forms.
    const bool clock = displayMode_ == HoursMinutesSeconds || displayMode_ == MinutesSeconds;
    value_ = clock && text.size() >= 2 ? ParseClockText(text, timeSeparator_, decimalSeparator_)
                                       : ParseNumberText(text, decimalSeparator_);
}

void TSSTimeControl::NotifyParent(UINT code, HWND from) {
    OWL::TWindow* parent = GetParentO();
    if (!parent)
        return;
    NMHDR header{from, UINT_PTR(GetId()), code};
    // The parent's window object is called directly, so a parent without such an object is not
    // notified.
    parent->HandleMessage(WM_NOTIFY, WPARAM(GetId()), reinterpret_cast<LPARAM>(&header));
}

void TSSTimeControl::OnChange() {
    if (!updating_)
        NotifyParent(ChangeCode, nullptr);
}

bool TSSTimeControl::PreProcessMsg(MSG& msg) {
    if (msg.message == WM_KEYDOWN || msg.message == WM_CHAR) {
        // VK_RETURN equals the carriage return character, so one test serves both messages.
        if (msg.wParam == VK_RETURN) {
            NotifyParent(EnterCode, nullptr);
            return true;
        }
        // In WM_KEYDOWN these are the codes of the letter keys whatever the shift state, so small
        // letters are stopped here as well, before they become characters.
        if (msg.wParam >= 'A' && msg.wParam <= 'Z')
            return true;
    }
    TEdit::PreProcessMsg(msg);
    return false;
}

} // namespace ZELTimeGUI
