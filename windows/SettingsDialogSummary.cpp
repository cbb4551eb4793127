// The one-line summary that the settings dialog stores with each schedule record.
#include "owl/DateTimePicker.h"
#include "schedule/ModuleResources.h"
#include "utility/FormatStream.h"
#include "windows/FormatArguments.h"
#include "windows/SettingsDialog.h"
#include "windows/TwoStateCheckBox.h"

#include <sstream>

namespace VexilHorolan {

namespace {

constexpr UINT SummaryTemplate = 127;
constexpr UINT WindowText = 128;
constexpr UINT SecondsUnit = 155;
constexpr UINT MinuteUnit = 147;
constexpr UINT MinutesUnit = 148;
constexpr UINT HourUnit = 129;
constexpr UINT HoursUnit = 178;

// Three significant digits, trailing zeros dropped, in the user's decimal symbol.
ZEL::String Number(double value) {
    std::wostringstream text;
    text.precision(3);
    text << value;
    return ZEL::String(text.str().c_str());
}

// A duration as the value and unit of the summary: seconds below a minute, minutes below an hour.
void InsertDuration(ZEL::OFormatStream& summary, double seconds) {
    const double minutes = seconds / 60.0;
    const double hours = minutes / 60.0;
    if (minutes < 1.0)
        summary << Number(seconds) << ModuleText(SecondsUnit);
    else if (hours < 1.0)
        summary << Number(minutes) << ModuleText(minutes == 1.0 ? MinuteUnit : MinutesUnit);
    else
        summary << Number(hours) << ModuleText(hours == 1.0 ? HourUnit : HoursUnit);
}

ZEL::String PickerText(const OWL::TDateTimePicker& picker) {
    wchar_t text[255] = {};
    ::GetWindowTextW(picker.GetHandle(), text, 255);
    return ZEL::String(text);
}

} // namespace

ZEL::String SettingsDialog::SummaryText() const {
    ZEL::OFormatStringStream summary(ModuleText(SummaryTemplate));
    InsertDuration(summary, recordSeconds);
    InsertDuration(summary, intervalTime.seconds);
    if (fromCheck->IsChecked()) {
        ZEL::OFormatStringStream window(ModuleText(WindowText));
        window << PickerText(*fromPicker) << PickerText(*toPicker);
        summary << window.str();
    } else {
        InsertEmptyArgument(summary);
    }
    return summary.str();
}

} // namespace VexilHorolan
