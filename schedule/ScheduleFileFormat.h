// The text schedule file (".zelhoro") as the reader takes it: one value after another, separated by white
// space and read in the classic locale; texts are single tokens in which every space is written as "?".
// The header is followed by the sentinel 123456, and so is every record.
//
// The file's bytes are UTF-8, with or without a byte-order mark, and the writer writes them so. A file
// whose bytes are not UTF-8 is taken one character per byte, as files of the C runtime's classic locale
// are.
#pragma once

#include "schedule/HwTypeSettings.h"

#include <string>

namespace VexilHorolan {

inline constexpr unsigned ScheduleFileSentinel = 123456;
// From this version on every record carries its "transmitter always active" option.
inline constexpr unsigned TxAlwaysActiveFileVersion = 7;
// The version the writer writes.
inline constexpr unsigned ScheduleFileVersion = 7;

// What a schedule file holds. The slot paths are the texts as written in the file, not yet resolved
// against the file's folder.
struct ScheduleFileContents {
    bool monitorMode = false;
    int hwKind = HwNone;
    HwTypeRecords records;
};

std::wstring DecodeScheduleFileBytes(const std::string& bytes);

// Reads the whole file. False when a value cannot be read, a sentinel is missing, a value lies outside
// what a schedule can hold (hardware kinds, time units and codes, the days of a schedule for a number of
// days, transmitters, voltages, times that are not finite) or the file has fewer records than there are
// hardware kinds. An every-day schedule with a days value outside the valid counts reads as one day.
bool ParseScheduleFile(const std::wstring& text, ScheduleFileContents& contents);

} // namespace VexilHorolan
