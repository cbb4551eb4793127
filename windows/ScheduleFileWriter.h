// Writing a schedule file (".zelhoro"): the whole schedule as the schedule core's reader takes it, one
// value a line, each line ended by CR LF, in UTF-8.
#pragma once

#include "schedule/HwTypeSettings.h"
#include "schedule/IdList.h"
#include "utility/String.h"

#include <functional>
#include <string>

namespace VexilHorolan {

// The full path of the file a slot's document was saved to; empty when it has no document or was never
// saved.
using SavedFilePath = std::function<ZEL::String(const DocSlot&)>;

struct ScheduleFileSource {
    const HwTypeRecords& records;
    int hwKind;
    bool monitorMode;
    const IdList& txOrder;
    SavedFilePath savedPath;
};

// The bytes of the file for a schedule file at filePath. Each record lists the selected slots whose
// document has a file, packed to the front; a data file in the schedule file's own folder is named by
// its bare file name. False when a text holds a character that UTF-8 cannot carry or a number is not
// finite.
bool FormatScheduleFile(const ScheduleFileSource& source, const ZEL::String& filePath, std::string& bytes);

// Formats the schedule and puts the file in place in one move; false leaves any earlier file at filePath
// as it was.
bool WriteScheduleFileAt(const ScheduleFileSource& source, const ZEL::String& filePath);

} // namespace VexilHorolan
