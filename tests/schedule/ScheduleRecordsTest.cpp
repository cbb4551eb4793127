// The schedule records: their defaults, copying, the timing state and the record comparison.
#include "schedule/HwTypeSettings.h"
#include "schedule/IdList.h"
#include "schedule/ScheduleTiming.h"
#include "schedule/SharedTexts.h"
#include "tests/schedule/FakeHost.h"
#include "utility/StringRep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace VexilHorolan;

// The tests run ten hours ahead of UTC: UTC minus local time is -36000 s.
constexpr double ZoneOffset = -36000.0;

LONG BodyRefs(const ZEL::String& text) {
    return ZEL::StringRep::FromInterface(text.Interface())->Refs();
}

TEST(ScheduleSettings, DefaultsAreTheDocumentedOnes) {
    const ScheduleSettings s;
    EXPECT_EQ(std::wstring(s.summary.c_str()), L"Record %1 %2 every %3 %4 %5");
    EXPECT_FALSE(s.baselineEnabled);
    EXPECT_EQ(s.baselineVolts, 3.3);
    EXPECT_EQ(s.recordSeconds, 300.0);
    EXPECT_EQ(s.recordUnit, 3u);
    EXPECT_EQ(s.recordTimeAux, 0);
    EXPECT_TRUE(s.recordTimeText.IsEmpty());
    EXPECT_EQ(s.everySeconds, 3600.0);
    EXPECT_EQ(s.everyUnit, 3u);
    EXPECT_EQ(s.idleGapSeconds, 0.0);
    EXPECT_EQ(s.cycleSeconds, 0.0);
    EXPECT_FALSE(s.useFromTo);
    EXPECT_TRUE(s.everyDay);
    EXPECT_EQ(s.forDays, 1);
    EXPECT_FALSE(s.autosave || s.addComments || s.forceEndTime || s.singleDocumentRecording || s.showFp);
    EXPECT_TRUE(s.txAlwaysActive);
    EXPECT_EQ(s.txBits.BitLength(), 0);
    EXPECT_EQ(s.extraIndex, -1);
    ASSERT_EQ(s.slots.size(), 8u);
    for (const DocSlot& slot : s.slots) {
        EXPECT_FALSE(slot.used || slot.marked);
        EXPECT_EQ(slot.tx, 0);
        EXPECT_TRUE(slot.path.IsEmpty());
        EXPECT_EQ(slot.view, nullptr);
        EXPECT_EQ(slot.document, nullptr);
    }
}

TEST(ScheduleSettings, DailyWindowIsNineToFiveWithTheZoneOffset) {
    const ScheduleSettings s;
    EXPECT_EQ(s.fromTime.LocalValue(), 32400.0);
    EXPECT_EQ(s.toTime.LocalValue(), 61200.0);
    EXPECT_EQ(s.fromTime.UtcValue() - s.fromTime.LocalValue(), ZoneOffset);
    EXPECT_EQ(s.toTime.UtcValue() - s.toTime.LocalValue(), ZoneOffset);
}

TEST(ScheduleSettings, CopiesShareTheTextBodiesAndGiveThemBack) {
    auto* settings = new ScheduleSettings;
    settings->slots[2].path = L"C:\\data\\a.zelvxl";
    const LONG summaryRefs = BodyRefs(settings->summary);
    const LONG pathRefs = BodyRefs(settings->slots[2].path);
    {
        ScheduleSettings copy(*settings);
        ScheduleSettings assigned;
        assigned = *settings;
        EXPECT_EQ(BodyRefs(settings->summary), summaryRefs + 2);
        EXPECT_EQ(BodyRefs(settings->slots[2].path), pathRefs + 2);
        EXPECT_TRUE(copy == *settings);
    }
    EXPECT_EQ(BodyRefs(settings->summary), summaryRefs);
    EXPECT_EQ(BodyRefs(settings->slots[2].path), pathRefs);
    delete settings;
}

TEST(DocSlot, CopiesItsDocumentsWithoutReferences) {
    FakeDocument view;
    DocSlot slot;
    slot.view = &view;
    {
        DocSlot copy = slot;
        EXPECT_EQ(copy.view, &view);
    }
    EXPECT_EQ(view.refs, 0);
}

TEST(ScheduleTiming, StartsAtZeroWithOffsetsButEndTimeHasNone) {
    const ScheduleTiming t;
    EXPECT_EQ(t.recordSeconds, 0.0);
    EXPECT_EQ(t.countdownSeconds, 0.0);
    EXPECT_FALSE(t.armed || t.recordingNow || t.useFromTo || t.forceEndTime || t.baselineEnabled);
    EXPECT_EQ(t.days, 0);
    for (const ZEL::Time* time : {&t.windowStart, &t.waitBegin, &t.fromTime, &t.toTime}) {
        EXPECT_EQ(time->LocalValue(), 0.0);
        EXPECT_EQ(time->UtcValue(), ZoneOffset);
    }
    EXPECT_EQ(t.endTime.LocalValue(), 0.0);
    EXPECT_FALSE(t.endTime.HasOffset());
}

TEST(ScheduleTiming, SetStoresItsValuesAndLeavesTheRunnerState) {
    ScheduleTiming t;
    t.armed = t.recordingNow = true;
    t.windowStart = ZEL::Time(100.0, 0.0);
    t.waitBegin = ZEL::Time(200.0, 0.0);
    t.endTime = ZEL::Time(300.0, 0.0);
    t.Set(true, true, 60.0, 1.0, 2.0, 3.0, 4.5, ZEL::Time(10.0, 0.0), ZEL::Time(20.0, 0.0), 7, true);
    EXPECT_TRUE(t.baselineEnabled && t.useFromTo && t.forceEndTime);
    EXPECT_EQ(t.recordSeconds, 60.0);
    EXPECT_EQ(t.elapsedSeconds, 1.0);
    EXPECT_EQ(t.gapSeconds, 2.0);
    EXPECT_EQ(t.countdownSeconds, 3.0);
    EXPECT_EQ(t.baselineVolts, 4.5);
    EXPECT_EQ(t.fromTime.LocalValue(), 10.0);
    EXPECT_EQ(t.toTime.LocalValue(), 20.0);
    EXPECT_EQ(t.days, 7);
    EXPECT_TRUE(t.armed && t.recordingNow);
    EXPECT_EQ(t.windowStart.LocalValue(), 100.0);
    EXPECT_EQ(t.waitBegin.LocalValue(), 200.0);
    EXPECT_EQ(t.endTime.LocalValue(), 300.0);
}

TEST(ScheduleTiming, FromARecordEveryDayMeansNoDayLimit) {
    ScheduleSettings record;
    record.forDays = 5;
    record.idleGapSeconds = 30.0;
    record.cycleSeconds = 600.0;
    ScheduleTiming t;
    t.SetFrom(record);
    EXPECT_EQ(t.days, EveryDayCount);
    EXPECT_EQ(t.gapSeconds, 30.0);
    EXPECT_EQ(t.countdownSeconds, 600.0);
    EXPECT_EQ(t.elapsedSeconds, 0.0);
    record.everyDay = false;
    t.SetFrom(record);
    EXPECT_EQ(t.days, 5);
}

TEST(IdList, LooksUpOnlyInsideTheList) {
    IdList list;
    EXPECT_EQ(list.SlotIndexAt(0), -1);
    EXPECT_EQ(list.GetAt(0), -1);
    list.Append(2, 0);
    list.Append(5, 3);
    EXPECT_EQ(list.SlotIndexAt(1), 5);
    EXPECT_EQ(list.GetAt(1), 3);
    EXPECT_EQ(list.SlotIndexAt(2), -1);
    EXPECT_EQ(list.GetAt(-1), -1);
    EXPECT_EQ(list.SlotIndexAt(-1), -1);
}

struct ChangeCase {
    const char* name;
    std::function<void(ScheduleSettings&)> change;
    bool equal;
};

class RecordComparison : public testing::TestWithParam<ChangeCase> {};

TEST_P(RecordComparison, ComparesWithinTheTolerance) {
    const ScheduleSettings a;
    ScheduleSettings b;
    GetParam().change(b);
    EXPECT_EQ(a == b, GetParam().equal);
    EXPECT_EQ(b == a, GetParam().equal);
}

const double NaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Changes, RecordComparison,
    testing::Values(
        ChangeCase{"RecordByHalfAMillisecond", [](ScheduleSettings& s) { s.recordSeconds += 0.0005; }, true},
        ChangeCase{"RecordByTwoMilliseconds", [](ScheduleSettings& s) { s.recordSeconds += 0.002; }, false},
        ChangeCase{"RecordNaN", [](ScheduleSettings& s) { s.recordSeconds = NaN; }, false},
        ChangeCase{"Every", [](ScheduleSettings& s) { s.everySeconds = 60; }, false},
        ChangeCase{"Gap", [](ScheduleSettings& s) { s.idleGapSeconds = 1; }, false},
        ChangeCase{"Cycle", [](ScheduleSettings& s) { s.cycleSeconds = 1; }, false},
        ChangeCase{"Volts", [](ScheduleSettings& s) { s.baselineVolts = 2; }, false},
        ChangeCase{"FromTime", [](ScheduleSettings& s) { s.fromTime += 1; }, false},
        ChangeCase{"ToTimeOffsetOnly", [](ScheduleSettings& s) { s.toTime.ClearOffset(); }, true},
        ChangeCase{"Summary", [](ScheduleSettings& s) { s.summary = L"other"; }, false},
        ChangeCase{"Days", [](ScheduleSettings& s) { s.forDays = 2; }, false},
        ChangeCase{"ShowFp", [](ScheduleSettings& s) { s.showFp = true; }, false},
        ChangeCase{"TxBits", [](ScheduleSettings& s) { s.txBits.Set(3); }, false},
        ChangeCase{"ExtraIndex", [](ScheduleSettings& s) { s.extraIndex = 0; }, false},
        ChangeCase{"SlotUsed", [](ScheduleSettings& s) { s.slots[7].used = true; }, false},
        ChangeCase{"SlotTx", [](ScheduleSettings& s) { s.slots[0].tx = 4; }, false},
        ChangeCase{"RecordUnit", [](ScheduleSettings& s) { s.recordUnit = 2; }, true},
        ChangeCase{"TimeTexts", [](ScheduleSettings& s) { s.everyTimeText = L"5"; }, true},
        ChangeCase{"AuxValues", [](ScheduleSettings& s) { s.recordTimeAux = 9; }, true},
        ChangeCase{"SlotPathAndDocument",
                   [](ScheduleSettings& s) {
                       s.slots[1].path = L"x";
                       s.slots[1].document = reinterpret_cast<IHostDataDocument*>(&s);
                   },
                   true}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST(HwTypeSettings, EqualsItsCopyForEveryKindAndDiffersByKind) {
    for (int kind = 0; kind < HwKindCount; ++kind) {
        HwTypeSettings record;
        record.hwType = kind;
        const HwTypeSettings copy = record;
        EXPECT_TRUE(copy == record);
        HwTypeSettings other = record;
        other.hwType = (kind + 1) % HwKindCount;
        EXPECT_FALSE(other == record);
    }
}

} // namespace

namespace {

TEST(SharedTexts, AreTheStoreNamesTheResourceTextsAndTheMicroSign) {
    using namespace VexilHorolan;
    EXPECT_EQ(std::wstring(MicroSignText().c_str()), L"\u00B5");
    EXPECT_EQ(std::wstring(ProductText().c_str()), L"Horolan");
    EXPECT_EQ(std::wstring(DialogProductText().c_str()), L"Horolan");
    EXPECT_EQ(std::wstring(FileNotOpenText().c_str()), L"Vexil data file not currently open.");
    EXPECT_EQ(std::wstring(SelectFileText().c_str()),
              L"You need to select at least one file to use Horolan.");
    EXPECT_EQ(&ProductText(), &ProductText());
    EXPECT_EQ(std::wstring(SettingsKey().c_str()), L"zel\\Horolan");
    const std::vector<std::wstring> names = {
        RecordUnitName().c_str(), RecordSecondsName().c_str(), EverySecondsName().c_str(),
        EveryUnitName().c_str(),  UseFromToName().c_str(),     FromTimeName().c_str(),
        ToTimeName().c_str(),     EveryDayName().c_str(),      ForDaysName().c_str()};
    EXPECT_EQ(names, (std::vector<std::wstring>{L"record", L"recordunits", L"every", L"everyunits", L"from",
                                                L"start", L"end", L"everyday", L"fordays"}));
}

} // namespace
