// The planned timetable of a schedule and its check against what a run of the host recorded: the
// recordings and comments of the transcript, day by day, against the daily windows and the slots of the
// rounds in them.
#pragma once

#include <string>
#include <vector>

// Seconds since 1970-01-01 of a local time "YYYY-MM-DD HH:MM:SS", of the clock the transcript shows.
long long ClockSeconds(const std::string& text);
// "YYYY-MM-DD HH:MM:SS" of such seconds.
std::string ClockText(long long seconds);

struct PlannedSchedule {
    long long start = 0; // when the panel's Start was pressed
    int documents = 1;   // Data1 ... DataN, recorded in this order in each round
    long long recordSeconds = 300;
    long long everySeconds = 3600;
    bool window = false;      // a daily window from fromSeconds to toSeconds (seconds of the day)
    long long fromSeconds = 0;
    long long toSeconds = 0;  // below fromSeconds: the next day
    bool forcedEnd = false;
    int days = 1;
    // Longest a recording may start after its slot, for the lead time and the switching of the hardware.
    long long slack = 2;
    // Whether the recordings carry their started and stopped comments.
    bool comments = true;

    struct Day {
        long long begin; // the window's opening, or the start of the 24 hours without a window
        long long end;
        long long firstSlot; // where the rounds are counted from: the opening, or the start inside it
    };
    // The days the schedule records on, in order.
    std::vector<Day> Days() const;
    // The slots of the rounds of a day.
    std::vector<long long> Rounds(const Day& day) const;
    // When the last day ends.
    long long End() const;
};

struct Recording {
    std::string document;
    long long start = 0;
    long long stop = 0;
    std::string startedComment; // the time text of its comments, empty when it has none
    std::string stoppedComment;
};

// The recordings of a transcript, in the order they started, with their comments.
std::vector<Recording> RecordingsOf(const std::string& transcript);

// What of the timetable the recordings break, one text a fault; empty when they keep it. Also gives the
// number of recordings on each of the planned days.
std::vector<std::string> CheckTimetable(const PlannedSchedule& plan, const std::vector<Recording>& recordings,
                                        std::vector<int>& perDay);
