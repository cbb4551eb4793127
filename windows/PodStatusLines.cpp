/*
 * Turns the countdown, the recording's progress and the transmitter numbers into two lines and a
 * busy state. A negative countdown is settled first and returns early. Otherwise the recording
 * sets the upper line, the countdown sets the lower one, and a last step replaces both when no
 * recording is in progress.
 */
#include "windows/PodStatusLines.h"
#include "schedule/ModuleResources.h"
#include "utility/FormatStream.h"
#include "windows/ModuleFormat.h"
#include "windows/RememberedLine.h"

namespace VexilHorolan {

namespace {

constexpr UINT StartsInText = 201;
constexpr UINT RecordingForText = 202;
constexpr UINT StartingText = 203;
constexpr UINT TransmitterText = 204;

// The status text textId of a transmitter's number.
template <UINT textId> ZEL::String TransmitterLine(int number) {
    // Each textId has its own static, so the starting and the transmitter line do not displace
    // each other.
    static RememberedLine<1> last;
    return last.Of({number}, [&] {
        ZEL::OFormatStringStream& text = ModuleFormat(textId);
        text << number;
        return text.str();
    });
}

} // namespace

StatusLines MakePodStatusLines(double countdown, double elapsed, double length, const RotationNumbers& tx) {
    StatusLines lines;
    if (countdown < 0) {
        lines.now = TransmitterLine<StartingText>(tx.next);
        lines.next = TransmitterLine<TransmitterText>(tx.afterNext);
        lines.busy = StatusLines::Busy::Animated;
        lines.valid = false;
        return lines;
    }

    if (IsRecording(elapsed, length)) {
        lines.busy = StatusLines::Busy::Hidden;
        // The fraction is dropped: 125.8 seconds left read as 2 minutes 5, and 0.8 gives no
        // recording line.
        const long remaining = static_cast<long>(length - elapsed);
        if (remaining > 0) {
            static RememberedLine<2> recordingFor;
            lines.now = recordingFor.Of({tx.current, remaining}, [&] {
                ZEL::OFormatStringStream& text = ModuleFormat(RecordingForText);
                text << tx.current;
                InsertMinutesAndSeconds(text, remaining / 60, remaining % 60);
                return text.str();
            });
        }
    } else {
        lines.busy = StatusLines::Busy::Shown;
    }

    // Also truncated: 75.4 gives 1 minute 15, and anything below 1 counts as starting now.
    const long wait = static_cast<long>(countdown);
    const long minutes = wait / 60, seconds = wait % 60;
    ZEL::String upper;
    ZEL::String lower;
    if (minutes == 0 && seconds == 0) {
        // Replaces the recording line even while a recording still runs.
        lines.now = TransmitterLine<StartingText>(tx.next);
        upper = lines.now;
        lower = TransmitterLine<TransmitterText>(tx.afterNext);
    } else {
        ZEL::OFormatStringStream& text = ModuleFormat(StartsInText);
        text << tx.next;
        if (minutes == 0)
            InsertSeconds(text, countdown);
        else
            InsertMinutesAndSeconds(text, minutes, seconds);
        upper = lower = text.str();
    }
    lines.next = lower;

    // Without a recording the coming start moves to the upper line, and the lower one names the
    // transmitter after it.
    if (NoRecordingInProgress(elapsed, length)) {
        lines.now = upper;
        lines.next = TransmitterLine<TransmitterText>(tx.afterNext);
    }
    return lines;
}

} // namespace VexilHorolan
