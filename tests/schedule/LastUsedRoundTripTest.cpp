// The last-used settings read back what they stored, in the user's locale as the program runs it: the
// settings dialog has built the locale information, so the user's decimal symbol is in force for every
// stream that does not choose another. The suite runs this program in a locale with a decimal point and in
// one with a decimal comma.
#include "schedule/LastUsedSettings.h"
#include "schedule/VexilHoroGlobal.h"
#include "tests/schedule/FakeHost.h"
#include "utility/LocaleInfo.h"

#include "host/boxes/MessageBoxAnswerer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

namespace {

using namespace VexilHorolan;

std::vector<std::wstring> boxes;
MessageBoxAnswerer answerer([](const MessageBoxAnswerer::Box& box) { boxes.push_back(box.text); });

class LastUsedRoundTrip : public testing::Test {
protected:
    LastUsedRoundTrip() {
        LocaleInfo::Instance();
        application.store = &store;
    }

    // Saves the record of kind 0 and loads the stored values into a fresh global object.
    const ScheduleSettings& SaveAndLoad(const ScheduleSettings& record) {
        saving.Records()[0].settings = record;
        saving.SetApplication(&application);
        EXPECT_TRUE(SaveGlobalSettings(saving));
        saving.SetApplication(nullptr);
        loading.SetApplication(&application);
        EXPECT_TRUE(LoadGlobalSettings(loading));
        loading.SetApplication(nullptr);
        return loading.Records()[0].settings;
    }

    VexilHoroGlobal saving, loading;
    FakeApplication application;
    FakeSettingsStore store;
};

// What the stored form keeps of a number of seconds: six significant digits, in general notation.
double SixDigits(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(6);
    out << value;
    std::istringstream in(out.str());
    in.imbue(std::locale::classic());
    double read = 0;
    in >> read;
    return read;
}

TEST_F(LastUsedRoundTrip, TheUsersDecimalSymbolIsInForceButStoredNumbersUseThePoint) {
    const bool comma = *LocaleInfo::Instance().DecimalSeparator() == L',';
    std::wostringstream user;
    user << 2.5;
    std::ostringstream narrowUser;
    narrowUser << 2.5;
    EXPECT_EQ(user.str(), comma ? L"2,5" : L"2.5");
    EXPECT_EQ(narrowUser.str(), comma ? "2,5" : "2.5");

    ScheduleSettings record;
    record.recordSeconds = 2.5;
    record.everySeconds = 7200.25;
    record.fromTime = ZEL::Time(79200.5, 0.0);
    const ScheduleSettings& read = SaveAndLoad(record);
    EXPECT_EQ(store.values[L"zel\\Horolan\\recordunits"], L"2.5");
    EXPECT_EQ(store.values[L"zel\\Horolan\\every"], L"7200.25");
    EXPECT_EQ(store.values[L"zel\\Horolan\\start"], L"79200.5");
    EXPECT_EQ(read.recordSeconds, 2.5);
    EXPECT_EQ(read.everySeconds, 7200.25);
    EXPECT_EQ(read.fromTime.LocalValue(), 79200.5);
    EXPECT_TRUE(boxes.empty());
}

// Seeded schedules over every stored field's range and its limits. What comes back differs from what was
// stored only where the stored form defines it:
// - seconds keep six significant digits (1234567 s comes back as 1234570 s);
// - the daily times come back without their UTC offset;
// - an every-day schedule whose days are no valid count comes back with one day.
TEST_F(LastUsedRoundTrip, SeededSchedulesComeBackAsStored) {
    std::mt19937 random(2025);
    std::uniform_int_distribution<int> unit(0, 6), days(1, 30), minute(0, 1439), length(1, 1440), coin(0, 1);
    std::uniform_real_distribution<double> exponent(-3.0, 7.5);
    const double limitSeconds[] = {1, 999999, 1000000, 1234567, 2592000, 0.001, 86399.5};
    for (int n = 0; n < 300; ++n) {
        ScheduleSettings record;
        const double magnitude = std::pow(10.0, exponent(random));
        record.recordSeconds = n < 7 ? limitSeconds[n] : coin(random) ? std::floor(magnitude) + 1 : magnitude;
        record.everySeconds = n < 7 ? limitSeconds[6 - n] : std::floor(std::pow(10.0, exponent(random))) + 1;
        record.recordUnit = static_cast<unsigned>(unit(random));
        record.everyUnit = static_cast<unsigned>(unit(random));
        record.useFromTo = coin(random);
        // Whole minutes, the end after the start by up to a day, as the settings dialog stores them.
        const int start = n == 0 ? 0 : n == 1 ? 1439 : minute(random);
        const int end = start + (n == 0 ? 1440 : n == 1 ? 1 : length(random));
        record.fromTime = ZEL::Time(start * 60.0, -36000.0);
        record.toTime = ZEL::Time(end * 60.0, -36000.0);
        record.everyDay = coin(random);
        record.forDays = n == 2 ? 1 : n == 3 ? 30 : record.everyDay && n % 5 == 0 ? 45 : days(random);
        SCOPED_TRACE(testing::Message() << "schedule " << n);

        const ScheduleSettings& read = SaveAndLoad(record);
        for (const auto& [name, text] : store.values)
            ASSERT_EQ(text.find(L','), std::wstring::npos) << "value of " << testing::PrintToString(name);
        EXPECT_EQ(read.recordSeconds, SixDigits(record.recordSeconds));
        EXPECT_EQ(read.everySeconds, SixDigits(record.everySeconds));
        EXPECT_EQ(read.recordUnit, record.recordUnit);
        EXPECT_EQ(read.everyUnit, record.everyUnit);
        EXPECT_EQ(read.useFromTo, record.useFromTo);
        EXPECT_EQ(read.fromTime.LocalValue(), record.fromTime.LocalValue());
        EXPECT_EQ(read.toTime.LocalValue(), record.toTime.LocalValue());
        EXPECT_FALSE(read.fromTime.HasOffset() || read.toTime.HasOffset());
        EXPECT_EQ(read.everyDay, record.everyDay);
        EXPECT_EQ(read.forDays, IsValidDays(record.forDays) ? record.forDays : 1);
        for (const HwTypeSettings& each : loading.Records())
            EXPECT_TRUE(each.settings == read);
    }
}

} // namespace
