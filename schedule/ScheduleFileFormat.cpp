/*
 * Turns the bytes of a schedule file into text and the text into schedule records.
 * DecodeScheduleFileBytes does the first step; ParseScheduleFile reads the header and hands each
 * record to ReadRecord. They share one FileValues stream whose failure sticks: after a bad value
 * the later reads yield zeros, false or empty texts, so testing Good in the loops and at the end
 * is enough. Values are told apart by position alone, so the order of the reads is the file
 * format.
 */
#include "schedule/ScheduleFileFormat.h"
#include "schedule/JNHoroPodProxy.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace VexilHorolan {

namespace {

// Unit indexes and validation codes of the dialog's time controls.
constexpr unsigned MaxTimeUnit = 6;
constexpr unsigned MaxTimeCode = 5;
// The baseline voltages the stimulator's settings accept.
constexpr double MinBaselineVolts = 0.001;
constexpr double MaxBaselineVolts = 10.0;

// The code point of the UTF-8 sequence at i, moving i past it; -1 for bytes that are no sequence.
long NextCodePoint(const std::string& bytes, size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i++]);
    if (lead < 0x80)
        return lead;
    const int length = lead >= 0xF0 && lead < 0xF5   ? 4
                       : lead >= 0xE0                ? 3
                       : lead >= 0xC2 && lead < 0xE0 ? 2
                                                     : 0;
    // i is already past the lead byte, so length - 1 more bytes must remain; a stray continuation
    // byte has length 0.
    if (length == 0 || i + length - 1 > bytes.size())
        return -1;
    // Keeps the lead byte's payload, to which each following byte adds six bits: E2 82 AC gives 2,
    // then 0x82, then 0x20AC.
    long code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(bytes[i++]);
        if ((next & 0xC0) != 0x80)
            return -1;
        code = code << 6 | (next & 0x3F);
    }
    // Indexed by length: a code that a shorter sequence could hold is refused, such as E0 80 AF,
    // which yields 0x2F, below 0x800. Surrogate codes are refused too.
    const long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
        return -1;
    return code;
}

bool DecodeUtf8(const std::string& bytes, std::wstring& text) {
    size_t i = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (i < bytes.size()) {
        const long code = NextCodePoint(bytes, i);
        if (code < 0)
            return false;
        if (code >= 0x10000) {
            // Split into a surrogate pair: U+1F600 leaves 0xF600, giving 0xD83D and 0xDE00.
            text += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
            text += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            text += static_cast<wchar_t>(code);
        }
    }
    return true;
}

class FileValues {
public:
    explicit FileValues(const std::wstring& text) : in_(text) { in_.imbue(std::locale::classic()); }

    bool Good() const { return !in_.fail(); }
    void Fail() { in_.setstate(std::ios_base::failbit); }

    // Read as a signed 64-bit value so that a negative number is seen and refused; extracting
    // straight into an unsigned would wrap -1 around.
    unsigned Unsigned() {
        long long value = 0;
        in_ >> value;
        if (value < 0 || value > 0xFFFFFFFFll)
            Fail();
        return static_cast<unsigned>(value);
    }
    // An unsigned value that must not exceed highest.
    unsigned Code(unsigned highest) {
        const unsigned value = Unsigned();
        if (value > highest)
            Fail();
        return value;
    }
    int Int() {
        int value = 0;
        in_ >> value;
        return value;
    }
    bool Bool() {
        bool value = false;
        in_ >> value;
        return value;
    }
    double Double() {
        double value = 0.0;
        in_ >> value;
        if (!std::isfinite(value))
            Fail();
        return value;
    }
    ZEL::String Text() {
        std::wstring token;
        in_ >> token;
        ZEL::String text(token.c_str());
        text.Replace(L'?', L' ');
        return text;
    }
    void Sentinel() {
        if (Unsigned() != ScheduleFileSentinel)
            Fail();
    }

private:
    std::wistringstream in_;
};

void ReadRecord(FileValues& in, unsigned version, HwTypeSettings& record) {
    ScheduleSettings& s = record.settings;
    record.hwType = static_cast<int>(in.Code(HwKindCount - 1));
    s.summary = in.Text();
    s.baselineEnabled = in.Bool();
    s.baselineVolts = in.Double();
    // The range matters only with the baseline on; a switched-off baseline may carry any finite
    // voltage.
    if (s.baselineEnabled && !(s.baselineVolts >= MinBaselineVolts && s.baselineVolts <= MaxBaselineVolts))
        in.Fail();
    s.recordSeconds = in.Double();
    s.recordUnit = in.Code(MaxTimeUnit);
    s.recordTimeAux = static_cast<int>(in.Code(MaxTimeCode));
    s.recordTimeText = in.Text();
    s.everySeconds = in.Double();
    s.everyUnit = in.Code(MaxTimeUnit);
    s.everyTimeAux = static_cast<int>(in.Code(MaxTimeCode));
    s.everyTimeText = in.Text();
    s.idleGapSeconds = in.Double();
    s.cycleSeconds = in.Double();
    s.useFromTo = in.Bool();
    s.fromTime = ZEL::Time(in.Double(), std::nan(""));
    s.toTime = ZEL::Time(in.Double(), std::nan(""));
    s.everyDay = in.Bool();
    s.forDays = in.Int();
    // Files of earlier writers may hold any days value for an every-day schedule, which runs without one.
    if (!IsValidDays(s.forDays)) {
        if (s.everyDay)
            s.forDays = MinDays;
        else
            in.Fail();
    }
    s.autosave = in.Bool();
    s.addComments = in.Bool();
    s.forceEndTime = in.Bool();
    s.singleDocumentRecording = in.Bool();
    // Older files lack this value; reading it anyway would take the next one and shift the rest of
    // the record.
    if (version >= TxAlwaysActiveFileVersion)
        s.txAlwaysActive = in.Bool();
    // Read only to keep its place; the option loads as off whatever the file says.
    in.Bool();
    s.showFp = false;
    s.extraIndex = in.Int();
    // The slots are stored by column: all use flags, then all transmitters, then all paths.
    // Transmitters are checked even for unused slots.
    for (int i = 0; i < SlotCount; ++i)
        s.slots[i].used = in.Bool();
    for (int i = 0; i < SlotCount; ++i) {
        s.slots[i].tx = in.Int();
        if (s.slots[i].tx < 0 || s.slots[i].tx >= PodTransmitterCount)
            in.Fail();
    }
    for (int i = 0; i < SlotCount; ++i)
        s.slots[i].path = in.Text();
    in.Sentinel();
}

} // namespace

std::wstring DecodeScheduleFileBytes(const std::string& bytes) {
    std::wstring text;
    if (DecodeUtf8(bytes, text))
        return text;
    // Decoding starts over from the first byte, so the part already decoded must go: a lone E9
    // before a space becomes U+00E9.
    text.clear();
    for (unsigned char byte : bytes)
        text += static_cast<wchar_t>(byte);
    return text;
}

// contents may be partly filled when this returns false, so it counts only after true. On success
// hwKind is a valid index into records, as both are held against HwKindCount.
bool ParseScheduleFile(const std::wstring& text, ScheduleFileContents& contents) {
    FileValues in(text);
    const unsigned version = in.Unsigned();
    contents.monitorMode = in.Bool();
    // Whether the panel was shown: a loaded schedule always shows it.
    in.Bool();
    const unsigned records = in.Unsigned();
    contents.hwKind = static_cast<int>(in.Code(HwKindCount - 1));
    // The transmitter rotation of the saving schedule, which a loaded schedule builds afresh.
    const unsigned transmitters = in.Unsigned();
    for (unsigned i = 0; i < transmitters && in.Good(); ++i)
        in.Unsigned();
    in.Sentinel();
    contents.records.clear();
    // Testing Good here keeps a damaged file with a huge count from running on after its values
    // end.
    for (unsigned i = 0; i < records && in.Good(); ++i) {
        HwTypeSettings record;
        ReadRecord(in, version, record);
        contents.records.push_back(record);
    }
    return in.Good() && contents.records.size() >= HwKindCount;
}

} // namespace VexilHorolan
