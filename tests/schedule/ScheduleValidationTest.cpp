// Whether a schedule may start, for its recording time against the sampling of its documents and their
// channels, and Monitor mode, on the stand-in host's documents.
#include "tests/schedule/ScheduleHost.h"

#include <limits>

namespace {

using namespace VexilHorolan;

// A NaN compares false with every number, so a plain test such as interval <= 0 would let it
// through; the case that uses it expects the refusal a zero interval gets.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// The expected texts hold the "box: " prefix and the line breaks, because the test compares whole
// logged entries and not parts of them.
constexpr const char* NoSamples = "box: Horolan: With the current sampling rate and settings, no samples can be "
                                  "recorded.\n\nPlease increase the recording time in the schedule.";
constexpr const char* NotAMultiple = "box: Horolan: The recording time must be an exact multiple of\nthe "
                                     "sampling rates in all the Vexil data files in\nthis schedule.";
constexpr const char* InMonitorMode = "box: Horolan: The schedule cannot be started while in Monitor mode.\n\n"
                                      "Please turn off Monitor mode before starting the schedule.";

// One row of the table: the schedule and document to set up, and the single outcome expected of
// them.
struct ValidationCase {
    const char* name;
    double recordSeconds;
    double documentInterval;
    double channelInterval; // of the first channel; 0: the document's
    bool channelEnabled;
    bool used;              // the document is in the schedule
    bool monitorMode;
    const char* box;        // the refusal, or nullptr when the schedule may start
};

class Validation : public ScheduleHost, public testing::WithParamInterface<ValidationCase> {};

TEST_P(Validation, RefusesWithTheFirstFailingCheck) {
    const ValidationCase& c = GetParam();
    DataDocument* document = NewDocument();
    DocumentSetup& setup = document->Content().setup;
    setup.interval = c.documentInterval;
    // A 0 here stands for the document's own interval, so rows that leave it 0 test
    // documentInterval through the channel.
    setup.channels[0].interval = c.channelInterval;
    setup.channels[0].enabled = c.channelEnabled;
    // The document exists in either case; an empty list leaves it out of the schedule. That is how
    // NoSlotUsed passes with 10 s over 4 s, which is refused when slot 0 is used.
    Plan(c.recordSeconds, 3600, c.used ? std::vector<int>{0} : std::vector<int>{});
    global->SetMonitorMode(c.monitorMode);
    EXPECT_EQ(global->ValidateSchedule(c.recordSeconds), c.box == nullptr);
    const std::vector<std::string> boxes = Lines("box:");
    // Comparing with a list of one text also fails on a second box, so a refusal must stop at the
    // first failing check.
    if (c.box)
        EXPECT_EQ(boxes, std::vector<std::string>{c.box});
    else
        EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// 10 s over 4 s gives 2.5 samples and is refused, 12 s gives 3 and passes, and 0.5 s over 1 s
// gives none. At 1 ms, 1.2345 s passes although it is 1234.5 intervals. With Monitor mode on, the
// 10 s row still expects the multiple refusal, so the slots are checked first. The row names
// become test name suffixes, so they must be unique and plain alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Checks, Validation,
    testing::Values(
        // name, record s, document interval, channel interval, channel enabled, used, Monitor mode, box
        ValidationCase{"TenSecondsOverFour", 10, 4, 0, true, true, false, NotAMultiple},
        ValidationCase{"TwelveSecondsOverFour", 12, 4, 0, true, true, false, nullptr},
        ValidationCase{"HalfASecondOverOne", 0.5, 1, 0, true, true, false, NoSamples},
        ValidationCase{"NoRecordingTimeOverOne", 0, 1, 0, true, true, false, nullptr},
        ValidationCase{"AnyTimeAtOneKilohertz", 1.2345, 0.001, 0, true, true, false, nullptr},
        ValidationCase{"ThreePointSixOverOnePointTwo", 3.6, 1.2, 0, true, true, false, nullptr},
        ValidationCase{"ZeroIntervalIsAMillisecond", 0.0005, 0, 0, true, true, false, NoSamples},
        ValidationCase{"ZeroIntervalTakesTwoMilliseconds", 0.002, 0, 0, true, true, false, nullptr},
        ValidationCase{"NaNIntervalIsAMillisecond", 0.0005, NaN, 0, true, true, false, NoSamples},
        ValidationCase{"AChannelSamplingEveryTwoSeconds", 1, 0.1, 2, true, true, false, NoSamples},
        ValidationCase{"ADisabledChannelIsPassedOver", 1, 0.1, 2, false, true, false, nullptr},
        ValidationCase{"MonitorModeAfterAFailingSlot", 10, 4, 0, true, true, true, NotAMultiple},
        ValidationCase{"MonitorModeAfterPassingSlots", 12, 4, 0, true, true, true, InMonitorMode},
        ValidationCase{"NoSlotUsed", 10, 4, 0, true, false, false, nullptr},
        ValidationCase{"NoSlotUsedInMonitorMode", 10, 4, 0, true, false, true, InMonitorMode}),
    [](const testing::TestParamInfo<ValidationCase>& info) { return info.param.name; });

} // namespace
