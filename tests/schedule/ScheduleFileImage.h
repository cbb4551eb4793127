// Schedule files as text, line by line in the order the reader takes them, each value as the tests
// choose to write it.
#pragma once

#include <string>
#include <vector>

struct FileRecord {
    std::string hwType = "0", summary = "Record?5?min?every?1?h", baselineEnabled = "0",
                baselineVolts = "3.3", recordSeconds = "300", recordUnit = "3", recordAux = "0",
                recordText = "5", everySeconds = "3600", everyUnit = "3", everyAux = "0", everyText = "1",
                idleGap = "0", cycle = "0", useFromTo = "0", from = "32400", to = "61200", everyDay = "1",
                days = "1", autosave = "0", addComments = "0", forceEnd = "0", single = "0",
                txAlwaysActive = "1", showFp = "0", extraIndex = "-1";
    std::string used[8] = {"0", "0", "0", "0", "0", "0", "0", "0"};
    std::string tx[8] = {"0", "0", "0", "0", "0", "0", "0", "0"};
    std::string paths[8] = {"?", "?", "?", "?", "?", "?", "?", "?"};
    std::string sentinel = "123456";
};

struct ScheduleFileText {
    std::string version = "7", monitorMode = "0", panelShown = "1";
    // Empty: the number of records.
    std::string count;
    std::string kind = "0";
    std::vector<std::string> transmitters;
    std::string sentinel = "123456";
    // Three records, one per hardware kind.
    std::vector<FileRecord> records = std::vector<FileRecord>(3);

    // One value a line, lines ending in CR LF; records of versions before 7 leave out the
    // "transmitter always active" line.
    std::string Text() const;
};
