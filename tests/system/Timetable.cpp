/*
 * Works out when a schedule should record, reads from a transcript when it did, and lists the
 * differences. All moments are plain seconds since 1970 without time zones, so a day is 86400
 * seconds throughout. The plan yields days, each day yields the slots of its rounds, and the check
 * pairs these slots by position with the recordings parsed from the transcript. The order of the
 * recordings therefore matters as much as their times.
 */
#include "tests/system/Timetable.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

constexpr long long SecondsPerDay = 86400;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so that a leap day is the last day of its year; January and
    // February belong to the year before.
    y -= m <= 2;
    // Integer division rounds toward zero, so a negative year is shifted by 399 first to get the
    // 400-year era below it: -1 falls in era -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year from March 1, which is 0. For January 6 the month becomes 10, giving (1530 +
    // 2) / 5 + 5 = 311.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. 2025-01-06 is
    // era 5, day 9077 of it, so 730485 + 9077 - 719468 = 20094.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of DaysFromCivil, through the same eras and March-based years.
void CivilFromDays(long long z, int& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365, or the last day of a leap year would fall
    // into the next year: day 1460 gives 1459 / 365 = 3, where 1460 / 365 would be 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so day 311 gives 1557 / 153 = 10, which is January, and the
    // day 311 - 306 + 1 = 6.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

// The moment as the module's comments name it: "M/D/YYYY h:mm:ss AM".
std::string CommentTime(long long seconds) {
    int y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(seconds / SecondsPerDay, y, m, d);
    const long long of = seconds % SecondsPerDay;
    const int hour = static_cast<int>(of / 3600);
    char text[40];
    // Hours 0 and 12 both show as 12, with AM and PM telling them apart; 13 shows as 1 PM. Month,
    // day and hour have no leading zeros, and the texts are compared exactly.
    std::snprintf(text, sizeof text, "%u/%u/%d %d:%02d:%02d %s", m, d, y, hour % 12 == 0 ? 12 : hour % 12,
                  static_cast<int>(of / 60 % 60), static_cast<int>(of % 60), hour < 12 ? "AM" : "PM");
    return text;
}

} // namespace

// Gives -1 when the six numbers can't all be read; their ranges are not checked.
long long ClockSeconds(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%u %u:%u:%u", &y, &m, &d, &hh, &mm, &ss) != 6)
        return -1;
    return DaysFromCivil(y, m, d) * SecondsPerDay + hh * 3600 + mm * 60 + ss;
}

// With four-digit years the text has 19 characters and the time begins at index 11, which is what
// the substr(11) calls in CheckTimetable rely on.
std::string ClockText(long long seconds) {
    int y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(seconds / SecondsPerDay, y, m, d);
    const long long of = seconds % SecondsPerDay;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", y, m, d, static_cast<int>(of / 3600),
                  static_cast<int>(of / 60 % 60), static_cast<int>(of % 60));
    return text;
}

std::vector<PlannedSchedule::Day> PlannedSchedule::Days() const {
    std::vector<Day> days;
    // Without a window the days are 24-hour stretches counted from the start itself, not from
    // midnight.
    if (!window) {
        for (int d = 0; d < this->days; ++d)
            days.push_back({start + d * SecondsPerDay, start + (d + 1) * SecondsPerDay, start + d * SecondsPerDay});
        return days;
    }
    // Overnight, 22:00 to 2:00 gives 7200 + 86400 - 79200 = 14400 seconds. Equal times give a
    // window of 24 hours.
    const long long span = toSeconds > fromSeconds ? toSeconds - fromSeconds : toSeconds + SecondsPerDay - fromSeconds;
    long long opens = start - start % SecondsPerDay + fromSeconds;
    // A window that closed before the start is not one of the days.
    if (opens + span <= start)
        opens += SecondsPerDay;
    // With a window from 9:00 to 17:00 and a start at 12:30, the first day still begins at 9:00
    // but its first slot is 12:30; on later days both are 9:00.
    for (int d = 0; d < this->days; ++d) {
        const long long begin = opens + d * SecondsPerDay;
        // Started inside the window, the first day's rounds count from the start.
        days.push_back({begin, begin + span, std::max(begin, start)});
    }
    return days;
}

// The day's end is exclusive: hourly rounds from 9:00 to 17:00 have 8 slots, the last at 16:00,
// and from 12:30 they have 5. everySeconds must be above zero, or the loop would not end.
std::vector<long long> PlannedSchedule::Rounds(const Day& day) const {
    std::vector<long long> slots;
    for (long long slot = day.firstSlot; slot < day.end; slot += everySeconds)
        slots.push_back(slot);
    return slots;
}

long long PlannedSchedule::End() const {
    const std::vector<Day> all = Days();
    return all.empty() ? start : all.back().end;
}

std::vector<Recording> RecordingsOf(const std::string& transcript) {
    std::vector<Recording> recordings;
    // Holds positions in recordings rather than pointers, because the vector may move its elements
    // as it grows.
    std::map<std::string, std::vector<size_t>> byDocument;
    std::map<std::string, size_t> started, stopped;
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind, document, what;
        words >> kind >> document >> what;
        if (kind == "sampling:" && what == "start") {
            Recording recording;
            recording.document = document;
            // The time is the last 19 characters of the line. The stop equals the start until a
            // stop line arrives, so a recording without one shows a length of zero.
            recording.start = recording.stop = ClockSeconds(line.substr(line.size() - 19));
            byDocument[document].push_back(recordings.size());
            recordings.push_back(recording);
        } else if (kind == "sampling:" && what == "stop" && !byDocument[document].empty()) {
            // A stop belongs to the document's latest recording; a stop before any start is
            // ignored.
            recordings[byDocument[document].back()].stop = ClockSeconds(line.substr(line.size() - 19));
        } else if (kind == "comment:") {
            for (const char* at : {" recording started at ", " recording stopped at "}) {
                const size_t found = line.find(at);
                if (found == std::string::npos)
                    continue;
                const bool start = std::string(at).find("started") != std::string::npos;
                // Started and stopped comments are counted separately for each document, so the
                // nth of either kind goes to that document's nth recording. The counters begin at
                // 0 when the map creates them.
                size_t& next = start ? started[document] : stopped[document];
                const std::vector<size_t>& own = byDocument[document];
                // A comment with no recording left to take it is dropped, so a recording's start
                // line has to come before its comments.
                if (next < own.size()) {
                    Recording& recording = recordings[own[next++]];
                    (start ? recording.startedComment : recording.stoppedComment) =
                        line.substr(found + std::string(at).size());
                }
            }
        }
    }
    return recordings;
}

std::vector<std::string> CheckTimetable(const PlannedSchedule& plan, const std::vector<Recording>& recordings,
                                        std::vector<int>& perDay) {
    std::vector<std::string> faults;
    // A null recording marks a fault of a whole day, whose text then stands alone.
    auto fault = [&](const Recording* recording, const std::string& text) {
        faults.push_back(recording ? recording->document + " " + ClockText(recording->start) + " to " +
                                         ClockText(recording->stop).substr(11) + ": " + text
                                   : text);
    };
    const std::vector<PlannedSchedule::Day> days = plan.Days();
    perDay.assign(days.size(), 0);
    // The pointers refer to the caller's recordings, which stay unchanged during the check.
    std::vector<std::vector<const Recording*>> onDay(days.size());
    for (const Recording& recording : recordings) {
        bool inside = false;
        for (size_t d = 0; d < days.size(); ++d) {
            // Days don't overlap, so a recording lands on one at most; one that starts just as a
            // day ends belongs to the next. If it runs past the day's end it still counts there,
            // but is also reported as outside.
            if (recording.start >= days[d].begin && recording.start < days[d].end) {
                inside = recording.stop <= days[d].end;
                onDay[d].push_back(&recording);
                ++perDay[d];
            }
        }
        if (!inside)
            fault(&recording, "records outside the schedule's days and windows");
    }
    const long long r = plan.recordSeconds;
    for (size_t d = 0; d < days.size(); ++d) {
        const std::vector<long long> rounds = plan.Rounds(days[d]);
        const size_t planned = rounds.size() * static_cast<size_t>(plan.documents);
        if (onDay[d].size() != planned)
            fault(nullptr, "day " + std::to_string(d + 1) + " (" + ClockText(days[d].begin) + ") has " +
                               std::to_string(onDay[d].size()) + " recordings, not " + std::to_string(planned));
        // Stops at the shorter of the two lists. Pairing is by position, so one missing recording
        // shifts those after it and can cause a row of faults.
        for (size_t i = 0; i < std::min(planned, onDay[d].size()); ++i) {
            const Recording& recording = *onDay[d][i];
            // With three documents, recording 7 (from 0) is in round 7 / 3 = 2, the third, and is
            // its document 7 % 3 = 1, Data2.
            const long long slot = rounds[i / plan.documents];
            const long long j = static_cast<long long>(i % plan.documents);
            const std::string document = "Data" + std::to_string(j + 1);
            if (recording.document != document)
                fault(&recording, "is round " + std::to_string(i / plan.documents + 1) + "'s recording of " +
                                      document);
            // Each recording begins in its slot, or right after the one before it in its round.
            long long earliest = slot + (plan.forcedEnd ? j * r : 0);
            // Without a forced end the documents follow one another, so a late recording delays
            // the rest of its round. With one, Data3 has its fixed place at slot + 600 for
            // 300-second recordings.
            if (j > 0 && !plan.forcedEnd)
                earliest = onDay[d][i - 1]->stop;
            if (recording.start < earliest || recording.start > earliest + plan.slack)
                fault(&recording, "should start between " + ClockText(earliest) + " and " +
                                      ClockText(earliest + plan.slack).substr(11));
            // It lasts its time, up to its slot's end with a forced end, and no longer than the window.
            const long long stop = std::min(plan.forcedEnd ? slot + (j + 1) * r : recording.start + r, days[d].end);
            // The stop has no slack. With a forced end, Data2 in the 9:00 round must stop at
            // 9:10:00 even if it began at 9:05:20; without one it would stop at 9:10:20.
            if (recording.stop != stop)
                fault(&recording, "should stop at " + ClockText(stop));
            // A missing comment is an empty text, so it fails here as well.
            if (plan.comments && (recording.startedComment != CommentTime(recording.start) ||
                                  recording.stoppedComment != CommentTime(recording.stop)))
                fault(&recording, "is commented as started at \"" + recording.startedComment +
                                      "\" and stopped at \"" + recording.stoppedComment + "\"");
        }
    }
    return faults;
}
