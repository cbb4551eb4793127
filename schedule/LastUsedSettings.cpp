#include "schedule/LastUsedSettings.h"
#include "framework/interfaces/KyrApplication.h"
#include "framework/interfaces/KyrSettings.h"
#include "schedule/SharedTexts.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/StringOutArg.h"
#include "utility/StringStream.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace VexilHorolan {

namespace {

// Unit codes of the time controls run from microseconds (0) to hours, minutes and seconds (6).
constexpr unsigned LastUnitCode = 6;
constexpr double SecondsPerDay = 86400.0;

// The host's settings store with a reference for the caller; null when there is none.
IKYRSettingsStore* SettingsStore(VexilHoroGlobal& global) {
    IKYRSettingsStore* store = nullptr;
    if (global.Application())
        global.Application()->GetSettingsStore(&store);
    return store;
}

// Stored numbers are machine text: the classic locale's, whatever the user's punctuation.
template <class T> bool Read(const ZEL::String& text, T& value) {
    std::wistringstream in(text.c_str());
    in.imbue(std::locale::classic());
    return static_cast<bool>(in >> value);
}

void ReadDuration(const ZEL::String& text, double& seconds) {
    double value = 0;
    if (Read(text, value) && std::isfinite(value) && value > 0)
        seconds = value;
}

// A daily start lies on the first day; a daily end at or before its start lies on the day after.
void ReadTimeOfDay(const ZEL::String& text, ZEL::Time& time, int days) {
    double value = 0;
    if (Read(text, value) && std::isfinite(value) && value >= 0 && value < days * SecondsPerDay)
        time = ZEL::Time::FromTimeOfDay(0, 0, value);
}

// A text that is no number stores unit 0; a number beyond the unit codes keeps the unit.
void ReadUnit(const ZEL::String& text, unsigned& unit) {
    long long value = 0;
    if (!Read(text, value))
        unit = 0;
    else if (value >= 0 && value <= LastUnitCode)
        unit = static_cast<unsigned>(value);
}

void ReadFlag(const ZEL::String& text, bool& flag) {
    int value = 0;
    if (Read(text, value) && (value == 0 || value == 1))
        flag = value == 1;
}

void ReadDays(const ZEL::String& text, int& days) {
    long long value = 0;
    if (Read(text, value) && value >= MinDays && value <= MaxDays)
        days = static_cast<int>(value);
}

void ApplyValue(const ZEL::String& name, const ZEL::String& value, ScheduleSettings& record) {
    if (name == RecordSecondsName())
        ReadDuration(value, record.recordSeconds);
    else if (name == RecordUnitName())
        ReadUnit(value, record.recordUnit);
    else if (name == EverySecondsName())
        ReadDuration(value, record.everySeconds);
    else if (name == EveryUnitName())
        ReadUnit(value, record.everyUnit);
    else if (name == UseFromToName())
        ReadFlag(value, record.useFromTo);
    else if (name == FromTimeName())
        ReadTimeOfDay(value, record.fromTime, 1);
    else if (name == ToTimeName())
        ReadTimeOfDay(value, record.toTime, 2);
    else if (name == EveryDayName())
        ReadFlag(value, record.everyDay);
    else if (name == ForDaysName())
        ReadDays(value, record.forDays);
}

// Numbers are written with the stream's default six significant digits unless digits is given.
template <class T> void Store(IKYRSettingsStore& store, const ZEL::String& name, const T& value, int digits = 0) {
    ZEL::OStringStream fullName;
    fullName << SettingsKey() << L'\\' << name;
    ZEL::Automation::ClassicOStringStream text;
    if (digits)
        text.precision(digits);
    text << value;
    store.SetValue(fullName.str().Interface(), text.str().Interface());
}

// A time of day is written whole: rounded to six digits, a time just before the end of its range would be
// written as the end, which the load refuses.
constexpr int TimeOfDayDigits = std::numeric_limits<double>::max_digits10;

} // namespace

bool LoadGlobalSettings(VexilHoroGlobal& global) {
    IKYRSettingsStore* store = SettingsStore(global);
    if (!store)
        return false;
    IKYRSettingsEnum* values = nullptr;
    store->EnumValues(SettingsKey().Interface(), &values);
    store->Release();
    if (!values)
        return true;
    ScheduleSettings& record = global.CurrentRecord();
    for (;;) {
        ZEL::String name, value;
        HRESULT hr;
        {
            ZEL::StringOut nameOut(name);
            ZEL::StringOut valueOut(value);
            hr = values->Next(nameOut, valueOut);
        }
        if (hr != S_OK)
            break;
        ApplyValue(name, value, record);
    }
    values->Release();
    const ScheduleSettings loaded = record;
    for (HwTypeSettings& each : global.Records())
        each.settings = loaded;
    return true;
}

bool SaveGlobalSettings(VexilHoroGlobal& global) {
    IKYRSettingsStore* store = SettingsStore(global);
    if (!store)
        return false;
    const ScheduleSettings& record = global.CurrentRecord();
    Store(*store, RecordSecondsName(), record.recordSeconds);
    Store(*store, RecordUnitName(), record.recordUnit);
    Store(*store, EverySecondsName(), record.everySeconds);
    Store(*store, EveryUnitName(), record.everyUnit);
    Store(*store, UseFromToName(), record.useFromTo ? 1 : 0);
    Store(*store, FromTimeName(), record.fromTime.LocalValue(), TimeOfDayDigits);
    Store(*store, ToTimeName(), record.toTime.LocalValue(), TimeOfDayDigits);
    Store(*store, EveryDayName(), record.everyDay ? 1 : 0);
    Store(*store, ForDaysName(), StoredDays(record));
    store->Release();
    return true;
}

} // namespace VexilHorolan
