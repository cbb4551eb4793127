/*
 * Keeps a list of units and a time edit in step. A duration enters through SetTime in seconds, is
 * converted to a unit of the list and handed to the edit; GetTime validates first and converts
 * back. A new selection converts the edit's value from currentUnit_ to the selected unit and then
 * validates. Validate records the value in setting_ and sets or clears the error display, and
 * formatValid_ remembers whether there is one to clear. A unit and its list index differ by first_
 * throughout.
 */
#include "controls/TimeUnitsCtrl.h"
#include "controls/BalloonHelp.h"
#include "controls/HoverTolerance.h"
#include "controls/LibraryModule.h"
#include "owl/WindowEvents.h"
#include "utility/FormatStream.h"

#include <algorithm>
#include <utility>

namespace ZELTimeUnitCtrl {

namespace {
constexpr unsigned BalloonOptions = 0x5E38;
constexpr UINT ErrorIcon = 32513;

ZEL::String ModuleText(UINT id) {
    return ZEL::String(GetModuleInstance(), id, true);
}

ZEL::String Separator(wchar_t timeSeparator) {
    const wchar_t text[2] = {timeSeparator, L'\0'};
    return ZEL::String(text);
}

TimeSetting StartSetting() {
    TimeSetting setting;
    setting.seconds = 1;
    setting.unit = Seconds;
    setting.text = L"1.0";
    return setting;
}
} // namespace

DEFINE_RESPONSE_TABLE1(TimeUnitsCtrl, TComboBox) = {
    EV_WM_MOUSEMOVE,
    EV_NOTIFY_AT_CHILD(CBN_SELCHANGE, OnSelChange),
    END_RESPONSE_TABLE,
};

// Only stores its arguments, with the two units put in order; the list, the edit and the clamping
// of the unit wait for SetupWindow, when the windows exist.
TimeUnitsCtrl::TimeUnitsCtrl(OWL::TWindow* parent, int resourceId, std::unique_ptr<STimeEdit> edit,
                             const TimeSetting& setting, double minimum, double maximum, int firstUnit,
                             int lastUnit, unsigned options)
    : ValidComboBox(parent, resourceId), edit_(std::move(edit)), setting_(setting),
      currentUnit_(setting.unit), options_(options), minimum_(minimum), maximum_(maximum),
      first_(std::min(firstUnit, lastUnit)), last_(std::max(firstUnit, lastUnit)) {}

TimeUnitsCtrl::TimeUnitsCtrl(OWL::TWindow* parent, int resourceId, std::unique_ptr<STimeEdit> edit,
                             double minimum, double maximum, unsigned options)
    : TimeUnitsCtrl(parent, resourceId, std::move(edit), StartSetting(), minimum, maximum, Microseconds,
                    HoursMinutesSecondsClock, options) {}

TimeUnitsCtrl::~TimeUnitsCtrl() = default;

// The resource texts of the two clock units are format strings that take the time separator, once
// for m:ss and twice for h:mm:ss. Microseconds reuse the text for seconds behind a micro sign, and
// an unknown unit gives an empty text.
ZEL::String TimeUnitsCtrl::UnitText(int unit, wchar_t timeSeparator) {
    switch (unit) {
    case Microseconds: {
        ZEL::String text(L"\u00B5");
        text.Append(ModuleText(304));
        return text;
    }
    case Milliseconds:
        return ModuleText(305);
    case Seconds:
        return ModuleText(304);
    case Minutes:
        return ModuleText(303);
    case Hours:
        return ModuleText(302);
    case MinutesSecondsClock: {
        ZEL::OFormatStringStream text(ModuleText(301));
        text << Separator(timeSeparator);
        return text.str();
    }
    case HoursMinutesSecondsClock: {
        ZEL::OFormatStringStream text(ModuleText(300));
        text << Separator(timeSeparator) << Separator(timeSeparator);
        return text.str();
    }
    default:
        return ZEL::String();
    }
}

// Units are added in ascending order from first_, which is what lets the other methods turn an
// index into a unit by adding first_.
void TimeUnitsCtrl::FillUnitList() {
    ClearList();
    for (int unit = first_; unit <= last_; ++unit)
        AddString(UnitText(unit, edit_->TimeSeparator()).c_str());
}

// std::clamp needs first_ <= last_; the constructor and SetUnitRange both order the pair.
int TimeUnitsCtrl::ClampedUnit(int unit) const {
    return std::clamp(unit, first_, last_);
}

void TimeUnitsCtrl::SetupWindow() {
    ValidComboBox::SetupWindow();
    FillUnitList();
    // The unit must be clamped before the seconds are converted, so that the number belongs to the
    // unit that the list shows.
    setting_.unit = ClampedUnit(setting_.unit);
    currentUnit_ = setting_.unit;
    SetSelIndex(setting_.unit - first_);
    setting_.seconds = SecondsToUnit(setting_.seconds, setting_.unit);
    edit_->SetRange(minimum_, maximum_);
    edit_->SetTime(setting_);
    if (setting_.error == IncompatibleFormat)
        ShowFormatError(IncompatibleFormat);
}

void TimeUnitsCtrl::SetTime(const TimeSetting& setting) {
    setting_ = setting;
    // A unit the list lacks gives way to the nearest one it has; the duration in seconds stays.
    setting_.unit = ClampedUnit(setting.unit);
    // For example, 7200 s given in hours, with a list that ends at minutes, is shown as 120
    // minutes.
    setting_.seconds = SecondsToUnit(setting_.seconds, setting_.unit);
    SetSelIndex(setting_.unit - first_);
    currentUnit_ = setting_.unit;
    edit_->SetTime(setting_);
    if (setting_.error == IncompatibleFormat)
        ShowFormatError(IncompatibleFormat);
}

int TimeUnitsCtrl::GetSelectedUnit() const {
    return GetSelIndex() + first_;
}

// Moves the selection only; currentUnit_ and the edit's value stay as they are.
void TimeUnitsCtrl::SelectUnit(int unit) {
    SetSelIndex(ClampedUnit(unit) - first_);
}

ValidationResult TimeUnitsCtrl::CheckFormat() {
    const std::wstring text = edit_->GetWindowText();
    if (text.empty())
        return {false, EmptyText};
    const bool hasSeparator = text.find(edit_->TimeSeparator()) != std::wstring::npos;
    // A clock unit needs a time separator in the text and a plain unit must have none: 1:30 does
    // not fit minutes, and 90 does not fit h:mm:ss.
    if (IsClockUnit(GetSelectedUnit()) != hasSeparator)
        return {false, IncompatibleFormat};
    return edit_->Check();
}

// An empty or incompatible text ends early and leaves setting_.unit alone. For other texts the
// unit and value are recorded, even when the syntax or range is wrong, and the returned result
// carries that error.
ValidationResult TimeUnitsCtrl::Validate() {
    const ValidationResult format = CheckFormat();
    if (format.code == EmptyText || format.code == IncompatibleFormat) {
        ShowFormatError(format.code);
        setting_.seconds = edit_->GetValue();
        formatValid_ = false;
        return format;
    }
    setting_.unit = GetSelectedUnit();
    setting_.seconds = edit_->GetValue();
    // The display is cleared only on the first call after a format error, so later calls leave the
    // font and the edit's marker untouched.
    if (!formatValid_) {
        if (HasOptions(UnderlineWhenInvalid) && !HasNormalFont())
            SetNormalFont(true);
        if (HasOptions(ShowBalloonTips)) {
            balloonTitle_ = L"";
            balloonText_ = L"";
            balloonArmed_ = false;
        }
        // The unit's own error goes; a syntax error of the text stays marked, as typing marks it.
        const ValidationResult syntax = edit_->CheckSyntax();
        if (syntax.ok)
            edit_->ShowError(false, L"", L"");
        else
            edit_->ShowValidationError(syntax.code);
        formatValid_ = true;
    }
    return format;
}

// Codes other than IncompatibleFormat show nothing here. Underlining takes precedence over the
// balloon when both options are set, and the balloon is only armed: EvMouseMove shows it.
void TimeUnitsCtrl::ShowFormatError(int code) {
    if (code != IncompatibleFormat)
        return;
    edit_->ShowCodeError(IncompatibleFormat);
    if (HasOptions(UnderlineWhenInvalid)) {
        if (HasNormalFont())
            SetNormalFont(false);
    } else if (HasOptions(ShowBalloonTips)) {
        balloonTitle_ = ModuleText(306);
        balloonText_ = ModuleText(307);
        balloonArmed_ = true;
    }
}

// Relies on Validate having just stored the edit's value in setting_.seconds, where it is still in
// the unit: 250 ms gives 0.25. For seconds and the clock units the edit's value is already in
// seconds.
double TimeUnitsCtrl::GetSeconds(int unit) {
    switch (unit) {
    case Microseconds:
    case Milliseconds:
    case Minutes:
    case Hours:
        return UnitToSeconds(setting_.seconds, unit);
    default:
        return edit_->GetValue();
    }
}

TimeSetting TimeUnitsCtrl::GetTime() {
    const ValidationResult result = Validate();
    TimeSetting time;
    time.unit = GetSelectedUnit();
    time.seconds = GetSeconds(time.unit);
    time.text = edit_->GetWindowText().c_str();
    if (!result.ok)
        ShowFormatError(result.code);
    time.error = result.ok ? Valid : result.code;
    return time;
}

// currentUnit_ still names the unit the value was entered in and must change last, after the
// conversion has used it. A clock value of 1:30 changed to minutes is read as 90 and shown as 1.5.
void TimeUnitsCtrl::UnitChanged() {
    const int newUnit = GetSelectedUnit();
    const double value = edit_->GetValue();
    setting_.seconds = value;
    TimeSetting shown;
    shown.seconds = ConvertForUnitChange(value, currentUnit_, newUnit);
    shown.unit = newUnit;
    edit_->SetTime(shown);
    edit_->UpdateText();
    currentUnit_ = newUnit;
}

void TimeUnitsCtrl::OnSelChange() {
    // The conversion has to come before the check; otherwise the old text 1:30 would be tested
    // against minutes and reported as incompatible.
    UnitChanged();
    Validate();
    edit_->SetSelection(0, -1);
    edit_->SetFocus();
}

bool TimeUnitsCtrl::EnableWindow(bool enable) {
    const ValidationResult result = Validate();
    // The marker may be absent or have no window yet, so both are tested before it is shown or
    // hidden.
    if (ZELControls::ErrorProvider* marker = edit_->GetMarker(); marker && marker->GetHandle())
        marker->ShowWindow(enable && !result.ok ? SW_SHOW : SW_HIDE);
    edit_->EnableWindow(enable);
    return ValidComboBox::EnableWindow(enable);
}

void TimeUnitsCtrl::EvMouseMove(UINT, const OWL::TPoint& point) {
    DefaultProcessing();
    // A new balloon needs the pointer to have moved beyond the tolerance from where the last one
    // appeared, so that small movements do not open one after another.
    if (balloonArmed_ && HasOptions(ShowBalloonTips) &&
        MovedBeyond(lastBalloonPoint_, point, HoverTolerance)) {
        lastBalloonPoint_ = point;
        ShowBalloon();
    }
}

void TimeUnitsCtrl::ShowBalloon() {
    auto* balloon = new WTL::CBalloonHelp;
    balloon->SetAnchorWindow(GetHandle());
    balloon->SetIconResource(ErrorIcon);
    balloon->Create(GetHandle(), balloonTitle_.c_str(), balloonText_.c_str(), nullptr, BalloonOptions,
                    nullptr, 0, WTL::CBalloonHelp::DefaultLayout);
}

// The bounds may come in either order: 10 and 2 give the range 2 to 10.
void TimeUnitsCtrl::SetRange(double a, double b) {
    minimum_ = std::min(a, b);
    maximum_ = std::max(a, b);
    edit_->SetRange(minimum_, maximum_);
}

// Changes neither the list nor the selection. The list is filled only in SetupWindow and its
// indexes count from first_, so the range belongs before that.
void TimeUnitsCtrl::SetUnitRange(int first, int last) {
    first_ = std::min(first, last);
    last_ = std::max(first, last);
}

void TimeUnitsCtrl::ClearOptions(unsigned mask) {
    if (HasOptions(mask))
        options_ &= ~mask;
}

// Stricter than the flag Validate sets itself: a syntax or range error also makes it false, so the
// next Validate with a fitting text renews the error display.
void TimeUnitsCtrl::UpdateFormatValid() {
    formatValid_ = Validate().ok;
}

} // namespace ZELTimeUnitCtrl
