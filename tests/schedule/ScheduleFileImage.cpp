/*
 * Turns a schedule description into the bytes of a schedule file: header values, the transmitters
 * with their number and a sentinel, then the records one after another, closed by their own
 * sentinels. Values go out as the test wrote them, unchecked, which is how the tests produce wrong
 * files.
 */
#include "tests/schedule/ScheduleFileImage.h"

std::string ScheduleFileText::Text() const {
    std::string text;
    auto line = [&](const std::string& value) { text += value + "\r\n"; };
    line(version);
    line(monitorMode);
    line(panelShown);
    line(count.empty() ? std::to_string(records.size()) : count);
    line(kind);
    line(std::to_string(transmitters.size()));
    for (const std::string& tx : transmitters)
        line(tx);
    line(sentinel);
    // std::stoul throws for version text that does not start with a number, so the version has to
    // be numeric here even in a file meant to be refused.
    const bool withTxAlwaysActive = std::stoul(version) >= 7;
    for (const FileRecord& r : records) {
        for (const std::string* value :
             {&r.hwType,      &r.summary,   &r.baselineEnabled, &r.baselineVolts, &r.recordSeconds,
              &r.recordUnit,  &r.recordAux, &r.recordText,      &r.everySeconds,  &r.everyUnit,
              &r.everyAux,    &r.everyText, &r.idleGap,         &r.cycle,         &r.useFromTo,
              &r.from,        &r.to,        &r.everyDay,        &r.days,          &r.autosave,
              &r.addComments, &r.forceEnd,  &r.single})
            line(*value);
        if (withTxAlwaysActive)
            line(r.txAlwaysActive);
        line(r.showFp);
        line(r.extraIndex);
        for (const std::string& value : r.used)
            line(value);
        for (const std::string& value : r.tx)
            line(value);
        for (const std::string& value : r.paths)
            line(value);
        line(r.sentinel);
    }
    return text;
}
