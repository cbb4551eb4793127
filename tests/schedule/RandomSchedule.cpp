/*
 * Builds random but repeatable schedule settings from one seeded generator. Records makes a record
 * for each hardware type through Record, which fills the fields from Between, Coin, Seconds and
 * Text. All of them draw from the same generator, so adding, removing or reordering a draw changes
 * the values that follow it. The first two records of an object take fixed ends of many numeric
 * ranges; they are counted over the object's life, not per call of Records.
 */
#include "tests/schedule/RandomSchedule.h"

#include <climits>
#include <cwchar>
#include <cmath>
#include <string>

using namespace VexilHorolan;

ZEL::String RandomSchedule::Text(bool nuls) {
    std::wstring text;
    const int length = Between(0, 24);
    while (static_cast<int>(text.size()) < length) {
        switch (Between(0, 9)) {
        case 0:
            text += L' ';
            break;
        case 1:
            text += L"\x00E9\x00B5\x00DF"[Between(0, 2)];
            break;
        case 2:
            text += static_cast<wchar_t>(Between(0x4E00, 0x9FFF));
            break;
        case 3:
            // A character beyond the basic plane, as its pair of surrogates.
            text += static_cast<wchar_t>(Between(0xD800, 0xDBFF));
            text += static_cast<wchar_t>(Between(0xDC00, 0xDFFF));
            break;
        case 4:
            // The choice costs no extra draw, so a seed gives the same sequence with and without
            // NUL units.
            text += nuls ? L'\0' : L'?';
            break;
        default:
            text += static_cast<wchar_t>(Between(0x21, 0x7E));
        }
    }
    ZEL::String result;
    wchar_t* units = result.GetBuffer(static_cast<int>(text.size()));
    // Copied and released by length, because a NUL unit inside the text would end a copy that
    // looks for the terminator.
    std::wmemcpy(units, text.data(), text.size());
    result.ReleaseBuffer(static_cast<int>(text.size()));
    return result;
}

double RandomSchedule::Seconds() {
    // The exponent is uniform, not the value, so milliseconds come up as readily as months.
    // Rounding down and adding 1 keeps whole values above zero: 0.004 becomes 1.
    const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-3.0, 7.5)(random_));
    return Coin() ? std::floor(magnitude) + 1 : magnitude;
}

HwTypeSettings RandomSchedule::Record(int hwType, bool nuls) {
    const int n = made_++;
    // Record 0 and record 1 take opposite ends: recordUnit is 0, then 6, while everyUnit is 6,
    // then 0, so a low limit also meets a high one within a record.
    const bool limits = n < 2;
    HwTypeSettings record;
    record.hwType = hwType;
    ScheduleSettings& s = record.settings;
    s.summary = Text(nuls);
    s.baselineEnabled = Coin();
    s.baselineVolts = limits ? (n == 0 ? 0.001 : 10.0)
                             : std::uniform_real_distribution<double>(0.001, 10.0)(random_);
    s.recordSeconds = limits ? (n == 0 ? 1.0 : 2592000.0) : Seconds();
    s.recordUnit = static_cast<unsigned>(limits ? 6 * n : Between(0, 6));
    s.recordTimeAux = limits ? 5 * n : Between(0, 5);
    s.recordTimeText = Text(nuls);
    s.everySeconds = limits ? (n == 0 ? 2592000.0 : 1.0) : Seconds();
    s.everyUnit = static_cast<unsigned>(limits ? 6 - 6 * n : Between(0, 6));
    s.everyTimeAux = limits ? 5 - 5 * n : Between(0, 5);
    s.everyTimeText = Text(nuls);
    s.idleGapSeconds = Coin() ? 0.0 : Seconds();
    s.cycleSeconds = Seconds();
    s.useFromTo = Coin();
    // Whole minutes, the end after the start by up to a day, as the dialog stores them.
    const int start = limits ? 1439 * n : Between(0, 1439);
    // Record 0 runs from minute 0 to 1440, a whole day; record 1 from 1439 to 1440, a single
    // minute.
    const int end = start + (limits ? 1440 - 1439 * n : Between(1, 1440));
    // Quarter hours up to 14 hours either way (56 * 900 = 50400 s), or NaN; both times share the
    // one offset.
    const double offset = Coin() ? Between(-56, 56) * 900.0 : std::nan("");
    s.fromTime = ZEL::Time(start * 60.0, offset);
    s.toTime = ZEL::Time(end * 60.0, offset);
    s.everyDay = Coin();
    // Reads everyDay, which must be drawn before it. The limits are 1 and 30; otherwise one record
    // in five with everyDay set gets 45, above the usual 30.
    s.forDays = limits ? 1 + 29 * n : s.everyDay && Between(0, 4) == 0 ? 45 : Between(1, 30);
    s.autosave = Coin();
    s.addComments = Coin();
    s.forceEndTime = Coin();
    s.singleDocumentRecording = Coin();
    s.txAlwaysActive = Coin();
    for (int bits = Between(0, 12); bits > 0; --bits)
        s.txBits.Set(static_cast<unsigned>(Between(0, 200)));
    if (Between(0, 9) == 0)
        s.txBits.SetFill(true);
    s.extraIndex = limits ? (n == 0 ? INT_MIN : INT_MAX) : Between(-1, 20);
    for (DocSlot& slot : s.slots) {
        slot.used = Coin();
        slot.tx = Between(0, 11);
        if (Coin())
            slot.path = Text(nuls);
    }
    return record;
}

HwTypeRecords RandomSchedule::Records(bool nuls) {
    HwTypeRecords records;
    for (int kind = 0; kind < HwKindCount; ++kind)
        records.push_back(Record(kind, nuls));
    return records;
}
