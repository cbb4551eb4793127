// The last-used settings in the host's settings store.
#include "schedule/LastUsedSettings.h"
#include "schedule/VexilHoroGlobal.h"
#include "tests/schedule/FakeHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace VexilHorolan;

// Seeds an in-memory settings store with text, loads it into the global object's records, or saves
// a record and inspects the text written. Loading works on the record of the current hardware kind
// and then copies it to the others; saving starts from the current record too. The global object
// has the application only during a load or save. Since each test gets a new fixture, a field
// keeps its default unless the test or a stored value changes it.
class LastUsedSettings : public testing::Test {
protected:
    LastUsedSettings() { application.store = &store; }

    // Puts the text straight into the store's map under the full name, without going through the
    // save code.
    void Stored(const wchar_t* name, const wchar_t* value) {
        store.values[std::wstring(L"zel\\Horolan\\") + name] = value;
    }
    bool Load() {
        // The application is attached for this one call and detached again, because it is
        // destroyed before the global object, which is declared first.
        global.SetApplication(&application);
        const bool loaded = LoadGlobalSettings(global);
        global.SetApplication(nullptr);
        return loaded;
    }
    bool Save() {
        global.SetApplication(&application);
        const bool saved = SaveGlobalSettings(global);
        global.SetApplication(nullptr);
        return saved;
    }
    // Reads record 0, which is the current record unless a test changes the kind.
    const ScheduleSettings& Record() { return global.Records()[0].settings; }

    VexilHoroGlobal global;
    FakeApplication application;
    FakeSettingsStore store;
};

TEST_F(LastUsedSettings, WithoutAStoreNothingIsLoadedOrSaved) {
    application.store = nullptr;
    // The value is in the fixture's store, but the application no longer hands that store out, so
    // the 300 seconds stay.
    Stored(L"recordunits", L"600");
    EXPECT_FALSE(Load());
    EXPECT_FALSE(Save());
    EXPECT_EQ(Record().recordSeconds, 300.0);
    // A missing application fails in the same way as an application without a store.
    global.SetApplication(nullptr);
    EXPECT_FALSE(LoadGlobalSettings(global));
}

TEST_F(LastUsedSettings, WithoutStoredValuesTheDefaultsStay) {
    // Sets record 1 apart from the current one. It keeps its 20 seconds, so a load that finds no
    // values does not copy the current record over the others.
    global.Records()[1].settings.recordSeconds = 20.0;
    EXPECT_TRUE(Load());
    EXPECT_EQ(Record().recordSeconds, 300.0);
    EXPECT_EQ(global.Records()[1].settings.recordSeconds, 20.0);
}

TEST_F(LastUsedSettings, LoadsTheNineValuesIntoEveryRecord) {
    Stored(L"recordunits", L"600");
    Stored(L"record", L"2");
    Stored(L"every", L"7200");
    Stored(L"everyunits", L"4");
    Stored(L"from", L"1");
    Stored(L"start", L"32400");
    Stored(L"end", L"36000.5");
    Stored(L"everyday", L"0");
    Stored(L"fordays", L"7");
    // Makes record 2 differ in a field that none of the nine values covers, before the whole
    // settings are copied over it.
    global.Records()[2].settings.slots[3].used = true;
    EXPECT_TRUE(Load());
    const ScheduleSettings& r = Record();
    EXPECT_EQ(r.recordSeconds, 600.0);
    EXPECT_EQ(r.recordUnit, 2u);
    EXPECT_EQ(r.everySeconds, 7200.0);
    EXPECT_EQ(r.everyUnit, 4u);
    EXPECT_TRUE(r.useFromTo);
    EXPECT_EQ(r.fromTime.LocalValue(), 32400.0);
    EXPECT_FALSE(r.fromTime.HasOffset());
    EXPECT_EQ(r.toTime.LocalValue(), 36000.5);
    EXPECT_FALSE(r.toTime.HasOffset());
    EXPECT_FALSE(r.everyDay);
    EXPECT_EQ(r.forDays, 7);
    for (const HwTypeSettings& record : global.Records())
        EXPECT_TRUE(record.settings == r);
}

TEST_F(LastUsedSettings, LoadsIntoTheRecordOfTheCurrentKind) {
    // Record 1 becomes the one that is loaded into. Its 4 days have no stored value and so survive
    // the load, then reach record 0 together with the loaded 90 seconds.
    global.SetHwKind(1);
    global.Records()[1].settings.forDays = 4;
    Stored(L"recordunits", L"90");
    EXPECT_TRUE(Load());
    EXPECT_EQ(global.Records()[0].settings.recordSeconds, 90.0);
    EXPECT_EQ(global.Records()[0].settings.forDays, 4);
}

struct ValueCase {
    const wchar_t* name;
    const wchar_t* value;
    // The field that the name loads, as a number.
    double (*field)(const ScheduleSettings&);
    // The parsed number when the text is accepted, otherwise the value the field falls back to,
    // which is mostly its default.
    double expected;
};

class StoredValue : public LastUsedSettings, public testing::WithParamInterface<ValueCase> {};

TEST_P(StoredValue, IsReadOrKeepsTheFieldAsItWas) {
    const ValueCase& c = GetParam();
    Stored(c.name, c.value);
    // A refused value does not fail the load; only the field shows the refusal.
    EXPECT_TRUE(Load());
    EXPECT_EQ(c.field(Record()), c.expected);
}

// This and the following functions are the field readers of the cases below. They widen each field
// to double, so that one comparison serves numbers, units and flags.
double RecordSeconds(const ScheduleSettings& s) {
    return s.recordSeconds;
}
double RecordUnit(const ScheduleSettings& s) {
    return s.recordUnit;
}
double EverySeconds(const ScheduleSettings& s) {
    return s.everySeconds;
}
double EveryUnit(const ScheduleSettings& s) {
    return s.everyUnit;
}
double FromSeconds(const ScheduleSettings& s) {
    return s.fromTime.LocalValue();
}
double ToSeconds(const ScheduleSettings& s) {
    return s.toTime.LocalValue();
}
double Days(const ScheduleSettings& s) {
    return s.forDays;
}
double EveryDay(const ScheduleSettings& s) {
    return s.everyDay;
}

// Names match by exact case, so "Record" leaves the unit at 3. Text that is no number turns a unit
// into 0, but leaves seconds and times alone. Seconds must be positive and finite. Units run up to
// 6 and days from 1 to 30. A start must lie below 86400, while an end may reach into the next day:
// 93600 is taken and 172800 is refused.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredValue,
    testing::Values(
        ValueCase{L"everyunits", L"abc", EveryUnit, 0}, ValueCase{L"record", L"abc", RecordUnit, 0},
        ValueCase{L"every", L"abc", EverySeconds, 3600}, ValueCase{L"Record", L"2", RecordUnit, 3},
        ValueCase{L"RECORDUNITS", L"60", RecordSeconds, 300}, ValueCase{L"other", L"60", RecordSeconds, 300},
        ValueCase{L"recordunits", L"0", RecordSeconds, 300},
        ValueCase{L"recordunits", L"-60", RecordSeconds, 300},
        ValueCase{L"recordunits", L"nan", RecordSeconds, 300},
        ValueCase{L"every", L"inf", EverySeconds, 3600}, ValueCase{L"every", L"1e+06", EverySeconds, 1e6},
        ValueCase{L"record", L"7", RecordUnit, 3}, ValueCase{L"everyunits", L"-1", EveryUnit, 3},
        ValueCase{L"everyunits", L"6", EveryUnit, 6}, ValueCase{L"start", L"0", FromSeconds, 0},
        ValueCase{L"start", L"-1", FromSeconds, 32400}, ValueCase{L"end", L"86400", ToSeconds, 86400},
        ValueCase{L"end", L"93600", ToSeconds, 93600}, ValueCase{L"end", L"172800", ToSeconds, 61200},
        ValueCase{L"start", L"86400", FromSeconds, 32400},
        ValueCase{L"end", L"x", ToSeconds, 61200}, ValueCase{L"fordays", L"30", Days, 30},
        ValueCase{L"fordays", L"31", Days, 1}, ValueCase{L"fordays", L"0", Days, 1},
        ValueCase{L"everyday", L"2", EveryDay, 1}, ValueCase{L"everyday", L"0", EveryDay, 0}));

TEST_F(LastUsedSettings, SavesTheCurrentRecordUnderFullNames) {
    ScheduleSettings& r = global.Records()[0].settings;
    // Seven digits, one more than the stored form of seconds keeps, so it is written as
    // 1.23457e+06.
    r.everySeconds = 1234567.0;
    r.useFromTo = true;
    r.fromTime = ZEL::Time(28800.0, 0.0);
    r.forDays = 12;
    EXPECT_TRUE(Save());
    // Compares the order of the writes as well as the names.
    EXPECT_EQ(store.written,
              (std::vector<std::wstring>{L"zel\\Horolan\\recordunits", L"zel\\Horolan\\record",
                                         L"zel\\Horolan\\every", L"zel\\Horolan\\everyunits",
                                         L"zel\\Horolan\\from", L"zel\\Horolan\\start", L"zel\\Horolan\\end",
                                         L"zel\\Horolan\\everyday", L"zel\\Horolan\\fordays"}));
    const std::map<std::wstring, std::wstring> expected = {{L"zel\\Horolan\\recordunits", L"300"},
                                                           {L"zel\\Horolan\\record", L"3"},
                                                           {L"zel\\Horolan\\every", L"1.23457e+06"},
                                                           {L"zel\\Horolan\\everyunits", L"3"},
                                                           {L"zel\\Horolan\\from", L"1"},
                                                           {L"zel\\Horolan\\start", L"28800"},
                                                           {L"zel\\Horolan\\end", L"61200"},
                                                           {L"zel\\Horolan\\everyday", L"1"},
                                                           {L"zel\\Horolan\\fordays", L"12"}};
    EXPECT_EQ(store.values, expected);
    // Saving must give back each reference it took on the store.
    EXPECT_EQ(store.refs, 0);
}

TEST_F(LastUsedSettings, AnEveryDayScheduleStoresDaysThatLoadBack) {
    ScheduleSettings& r = global.Records()[0].settings;
    r.everyDay = true;
    // 0 and 45 lie outside 1 to 30 and would be refused on loading, so 1 is stored in their place;
    // 7 is valid and stays.
    for (int days : {0, 45, 7}) {
        r.forDays = days;
        EXPECT_TRUE(Save());
        EXPECT_EQ(store.values[L"zel\\Horolan\\fordays"], days == 7 ? L"7" : L"1") << days;
    }
}

TEST_F(LastUsedSettings, ASavedScheduleLoadsBackButLongTimesLoseTheirLastDigits) {
    ScheduleSettings& r = global.Records()[0].settings;
    // Stored with six significant digits as 1.23457e+06, which reads back as 1234570, a gain of
    // 2.5 seconds.
    r.recordSeconds = 1234567.5;
    r.recordUnit = 2;
    r.everyDay = false;
    r.forDays = 3;
    Save();
    // Resets the records to defaults, so the values checked below can only come from the store.
    // The assignment invalidates r, which is why the checks call Record again.
    global.Records().assign(3, HwTypeSettings());
    Load();
    EXPECT_EQ(Record().recordSeconds, 1234570.0);
    EXPECT_EQ(Record().recordUnit, 2u);
    EXPECT_FALSE(Record().everyDay);
    EXPECT_EQ(Record().forDays, 3);
}

// A daily window that ends a moment before the end of its day is stored so that it loads again.
TEST_F(LastUsedSettings, TimesJustBeforeTheEndOfTheirRangeLoadBack) {
    ScheduleSettings& r = global.Records()[0].settings;
    // Six digits would round this to 86400, which is refused as a start, and the default 32400
    // would remain. Times near their limit therefore need more digits than the seconds fields get.
    r.fromTime = ZEL::Time::FromTimeOfDay(0, 0, 86399.999999);
    // Likewise 172799.999999 would round to 172800, the first value refused as an end.
    r.toTime = ZEL::Time::FromTimeOfDay(0, 0, 2 * 86400.0 - 1e-6);
    Save();
    global.Records().assign(3, HwTypeSettings());
    Load();
    // The comparison is exact, so the stored text must carry enough digits to give back the same
    // double.
    EXPECT_EQ(Record().fromTime.LocalValue(), 86399.999999);
    EXPECT_EQ(Record().toTime.LocalValue(), 2 * 86400.0 - 1e-6);
}

} // namespace
