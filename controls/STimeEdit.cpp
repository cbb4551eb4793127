/*
 * Shows a time setting in the form of its unit, reads typed text back and puts problems on the
 * marker. SetTime stores the setting, picks the display mode from its unit and lets the base class
 * write the text. After that, each change of the text gets a syntax check only, while leaving the
 * edit adds the range check and rewrites a good text in normal form. Both limits start at 0, so
 * SetRange belongs before the first range check.
 */
#include "controls/STimeEdit.h"
#include "controls/LibraryModule.h"
#include "controls/UserNumberText.h"
#include "utility/FormatStream.h"

#include <algorithm>

namespace ZELTimeUnitCtrl {

namespace {
// Title and text ids of the marker by validation code.
struct ErrorTexts {
    UINT title;
    UINT text;
};
// A title of 0 means that the code has no texts, and ShowCodeError then leaves the marker as it
// is.
ErrorTexts TextsOf(int code) {
    switch (code) {
    case EmptyText:
        return {310, 311};
    case BadSyntax:
        return {308, 309};
    case IncompatibleFormat:
        return {306, 307};
    case TooSmall:
        return {312, 313};
    case TooLarge:
        return {314, 315};
    default:
        return {0, 0};
    }
}

ZEL::String ModuleText(UINT id) {
    return ZEL::String(GetModuleInstance(), id, true);
}
} // namespace

DEFINE_RESPONSE_TABLE1(STimeEdit, TSSTimeControl) = {
    EV_NOTIFY_AT_CHILD(EN_CHANGE, OnChange),
    EV_NOTIFY_AT_CHILD(EN_KILLFOCUS, OnKillFocus),
    END_RESPONSE_TABLE,
};

STimeEdit::STimeEdit(OWL::TWindow* parent, int resourceId, std::unique_ptr<ZELControls::ErrorProvider> marker)
    : TSSTimeControl(parent, resourceId), marker_(std::move(marker)) {}

STimeEdit::~STimeEdit() = default;

std::wstring STimeEdit::Text() const {
    return GetWindowText();
}

void STimeEdit::FormatHMS(wchar_t* buffer, int size, double value) {
    // A value that cannot be split into clock parts is written as a plain number instead.
    const ZELTimeGUI::ClockParts parts = ZELTimeGUI::SplitClock(value, CurrentFormat());
    CopyText(parts.representable ? ZELTimeGUI::FormatHMS(parts, timeSeparator_, false)
                                 : ZELTimeGUI::FormatNumber(value, CurrentFormat()),
             buffer, size);
}

// Unlike the base class, this form is kept for values with hours too; it does not go over to
// FormatHMS.
void STimeEdit::FormatMS(wchar_t* buffer, int size, double value) {
    const ZELTimeGUI::ClockParts parts = ZELTimeGUI::SplitClock(value, CurrentFormat());
    CopyText(parts.representable ? ZELTimeGUI::FormatMS(parts, timeSeparator_, true)
                                 : ZELTimeGUI::FormatNumber(value, CurrentFormat()),
             buffer, size);
}

void STimeEdit::SetTime(const TimeSetting& setting) {
    setting_ = setting;
    ApplyUnit();
    // The marker comes after the text. Writing the text raises EN_CHANGE, and OnChange clears the
    // marker for good syntax, which a value that is merely out of range has.
    if (setting_.error != Valid && setting_.error != IncompatibleFormat)
        ShowValidationError(setting_.error);
}

void STimeEdit::ApplyUnit() {
    const int unit = setting_.unit;
    if (unit >= Microseconds && unit <= HoursMinutesSecondsClock) {
        displayMode_ = unit == MinutesSecondsClock        ? MinutesSeconds
                       : unit == HoursMinutesSecondsClock ? HoursMinutesSeconds
                                                          : DecimalNumber;
        // UpdateText writes nothing while valueSet_ is false, so the flag comes first. The 0
        // written here is replaced at once by SetValueAndStep.
        valueSet_ = true;
        value_ = 0;
        UpdateText();
        SetValueAndStep(setting_.seconds, 0);
    } else {
        // A unit outside the known range falls back to the whole number 0.
        displayMode_ = WholeNumber;
        valueSet_ = true;
        value_ = 0;
        UpdateText();
        SetValueAndStep(0, 1);
    }
    // A faulty setting shows its stored text in place of the formatted value. This has to come
    // last, because UpdateText would overwrite it.
    if (setting_.error != Valid)
        SetWindowText(setting_.text.c_str());
}

ValidationResult STimeEdit::CheckSyntax() {
    return CheckTimeSyntax(Text(), timeSeparator_, decimalSeparator_);
}

double STimeEdit::ToSeconds() const {
    return TextToSeconds(Text(), setting_.unit, timeSeparator_, decimalSeparator_);
}

ValidationResult STimeEdit::RangeCheck() const {
    return CheckTimeRange(ToSeconds(), minimum_, maximum_);
}

ValidationResult STimeEdit::Check() {
    // The range is looked at only when the syntax is good, since an unreadable text has no
    // meaningful seconds to compare.
    const ValidationResult syntax = CheckSyntax();
    return syntax.ok ? RangeCheck() : syntax;
}

void STimeEdit::ShowError(bool show, const ZEL::String& title, const ZEL::String& text) {
    if (marker_)
        marker_->SetError(show, title, text);
}

void STimeEdit::ShowValidationError(int code) {
    if (code != IncompatibleFormat)
        ShowCodeError(code);
}

void STimeEdit::ShowCodeError(int code) {
    const ErrorTexts ids = TextsOf(code);
    if (!ids.title)
        return;
    ZEL::String text = ModuleText(ids.text);
    // The texts for these two codes are formats that take the minimum and then the maximum.
    if (code == TooSmall || code == TooLarge) {
        ZEL::OFormatStringStream range(text);
        range << ZEL::String(UserNumberText(minimum_).c_str())
              << ZEL::String(UserNumberText(maximum_).c_str());
        text = range.str();
    }
    ShowError(true, ModuleText(ids.title), text);
}

void STimeEdit::SetRange(double minimum, double maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

bool STimeEdit::EnableEdit(bool enable, bool showMarker) {
    if (marker_ && marker_->GetHandle())
        marker_->ShowWindow(showMarker ? SW_SHOW : SW_HIDE);
    return TSSTimeControl::EnableWindow(enable);
}

void STimeEdit::OnChange() {
    // Only the syntax is checked here, so a number still being typed, such as the 1 of 15, raises
    // no range error, and an earlier range error disappears as soon as the text changes to another
    // readable one.
    const ValidationResult syntax = CheckSyntax();
    if (syntax.ok)
        ShowError(false, L"", L"");
    else
        ShowValidationError(syntax.code);
    // The updating_ flag is not consulted, so the parent also hears of texts that UpdateText
    // writes, not just of typing.
    if (HWND parent = ::GetParent(GetHandle())) {
        NMHDR header{GetHandle(), UINT_PTR(GetId()), TextChangedCode};
        ::SendMessageW(parent, WM_NOTIFY, WPARAM(GetId()), reinterpret_cast<LPARAM>(&header));
    }
}

void STimeEdit::OnKillFocus() {
    const ValidationResult result = Check();
    if (!result.ok) {
        // Syntax errors are left to OnChange, which marks them as the text changes. A bad text
        // stays as typed.
        if (result.code == TooSmall || result.code == TooLarge)
            ShowValidationError(result.code);
        return;
    }
    const std::wstring text = Text();
    const auto separators = std::count(text.begin(), text.end(), timeSeparator_);
    double value = 0;
    // The typed text, not the unit, decides the form from here on. With a colon as separator, 90
    // is shown as a decimal number, 1:30 as minutes and seconds and 1:02:03 with hours; three or
    // more separators leave the edit untouched.
    if (separators == 0) {
        value = ZELTimeGUI::ParseNumberText(text, decimalSeparator_);
        displayMode_ = DecimalNumber;
    } else if (separators <= 2) {
        value = ParseTimeText(text, timeSeparator_, decimalSeparator_);
        displayMode_ = separators == 1 ? MinutesSeconds : HoursMinutesSeconds;
    } else {
        return;
    }
    valueSet_ = true;
    value_ = 0;
    UpdateText();
    SetValueAndStep(value, 0);
}

} // namespace ZELTimeUnitCtrl
