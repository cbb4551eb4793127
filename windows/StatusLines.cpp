/*
 * Works out the texts of the now and next lines, and the state of the busy bar, from a countdown
 * and the elapsed and full time of a recording. MakeStatusLines handles a negative countdown
 * first, then fills the line of the running recording, then that of the next one, and last moves
 * the next text up to the now line when nothing is being recorded. Times are cut to whole seconds
 * and split into minutes and seconds, which the Insert functions write as four format arguments.
 */
#include "windows/StatusLines.h"
#include "schedule/ModuleResources.h"
#include "utility/FormatStream.h"
#include "windows/FormatArguments.h"
#include "windows/ModuleFormat.h"
#include "windows/RememberedLine.h"

#include <cmath>

namespace VexilHorolan {

namespace {

constexpr UINT NowRecordingText = 150;
constexpr UINT NextRecordingText = 151;
constexpr UINT CheckingText = 154;
constexpr UINT MinuteText = 147;
constexpr UINT MinutesText = 148;
constexpr UINT SecondsText = 155;

// A module text of the lines, looked up once: they are made every second.
template <UINT id> const ZEL::String& LineText() {
    static const ZEL::String& text = ModuleText(id);
    return text;
}

// The minutes and seconds of a time in whole seconds as the four arguments of the status text textId;
// empty when both are 0. Between recordings the line of the time left stays as the last one ended.
template <UINT textId> ZEL::String MinutesAndSeconds(long minutes, long seconds) {
    if (minutes == 0 && seconds == 0)
        return ZEL::String();
    // A static of a template is separate for each textId, so the now and next lines do not
    // overwrite each other's remembered text.
    static RememberedLine<2> last;
    return last.Of({minutes, seconds}, [&] {
        ZEL::OFormatStringStream& text = ModuleFormat(textId);
        InsertMinutesAndSeconds(text, minutes, seconds);
        return text.str();
    });
}

} // namespace

void InsertMinutesAndSeconds(ZEL::OFormatStream& text, long minutes, long seconds) {
    // Each path inserts exactly four arguments, number and unit twice, so unused places are filled
    // with empty ones. 45 seconds gives 45, its unit and two empties; 61 seconds arrives as 1 and
    // 1 and fills all four.
    if (minutes == 0) {
        text << static_cast<int>(seconds) << LineText<SecondsText>();
        InsertEmptyArgument(text);
        InsertEmptyArgument(text);
        return;
    }
    text << static_cast<int>(minutes) << (minutes == 1 ? LineText<MinuteText>() : LineText<MinutesText>());
    if (seconds == 0) {
        InsertEmptyArgument(text);
        InsertEmptyArgument(text);
    } else {
        text << static_cast<int>(seconds) << LineText<SecondsText>();
    }
}

void InsertSeconds(ZEL::OFormatStream& text, double seconds) {
    text << seconds << LineText<SecondsText>();
    InsertEmptyArgument(text);
    InsertEmptyArgument(text);
}

bool IsRecording(double elapsed, double length) {
    // Times closer than a millisecond count as equal, so 59.9995 of 60 is already finished.
    return std::fabs(elapsed - length) >= 0.001 && elapsed >= 1;
}

bool NoRecordingInProgress(double elapsed, double length) {
    return std::fabs(elapsed - length) < 0.001 || elapsed < 1 || elapsed > length;
}

StatusLines MakeStatusLines(double countdown, double elapsed, double length) {
    StatusLines lines;
    if (countdown < 0) {
        lines.now = LineText<CheckingText>();
        lines.busy = StatusLines::Busy::Animated;
        lines.valid = false;
        return lines;
    }

    if (IsRecording(elapsed, length)) {
        lines.busy = StatusLines::Busy::Hidden;
        // The fraction is dropped: 20.5 of 90 seconds leaves 69, shown as 1 minute 9 seconds.
        const long remaining = static_cast<long>(length - elapsed);
        if (remaining >= 0)
            lines.now = MinutesAndSeconds<NowRecordingText>(remaining / 60, remaining % 60);
    } else {
        lines.busy = StatusLines::Busy::Shown;
    }

    const long wait = static_cast<long>(countdown);
    const long minutes = wait / 60, seconds = wait % 60;
    ZEL::String next;
    // A countdown from 0 up to but not including 1 replaces even the text of a running recording.
    if (minutes == 0 && seconds == 0) {
        lines.now = LineText<CheckingText>();
    } else if (minutes == 0) {
        ZEL::OFormatStringStream& text = ModuleFormat(NextRecordingText);
        InsertSeconds(text, countdown);
        next = text.str();
    } else {
        next = MinutesAndSeconds<NextRecordingText>(minutes, seconds);
    }
    lines.next = next;

    // This must come last, since it overrides the now line. With 61 elapsed of 60, IsRecording is
    // also true but remaining is -1, so the line set here is the one shown.
    if (NoRecordingInProgress(elapsed, length)) {
        lines.now = countdown < 1 ? LineText<CheckingText>() : next;
        lines.next = ZEL::String();
    }
    return lines;
}

} // namespace VexilHorolan
