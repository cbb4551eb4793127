// The settings stream of the extension document: its byte image, a save and load round trip, the older
// versions it reads, and streams it refuses.
#include "schedule/ClassIds.h"
#include "schedule/IdList.h"
#include "schedule/PersistStreamSettings.h"
#include "schedule/SettingsStreamOwner.h"
#include "tests/schedule/SettingsImage.h"
#include "tests/utility/TestStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using namespace VexilHorolan;

// As the second argument of a ZEL::Time it makes a time without a UTC offset.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Appends a default-constructed record as literal values, so that a changed default or a moved
// field shows up as a difference in the image. The times are 9:00 and 17:00 in seconds (32400 and
// 61200), each followed by its zone offset.
void DefaultRecordImage(StreamImage& image) {
    image.Int(0).Text(L"Record %1 %2 every %3 %4 %5").Bool(false).Double(3.3).Double(300.0).Int(3).Int(0);
    image.Text(L"").Double(3600.0).Int(3).Int(0).Text(L"").Double(0.0).Double(0.0).Bool(false);
    image.Double(32400.0).Double(ZoneOffset).Double(61200.0).Double(ZoneOffset);
    image.Bool(true).Int(1).Bool(false).Bool(false).Bool(false).Bool(false).Bool(true).Int(0);
    // The default set is two clear 32-bit words with fill off, and the Int(-1) after it is the
    // default extraIndex.
    image.Bits(false, {0, 0}).Int(-1);
    for (int i = 0; i < 8; ++i)
        image.Bool(false);
    for (int i = 0; i < 8; ++i)
        image.Int(0);
    for (int i = 0; i < 8; ++i)
        image.Text(L"");
}

TEST(SettingsStream, ADefaultSaveIsTheDocumentedImage) {
    Settings settings;
    settings->records.assign(3, HwTypeSettings());
    const Bytes saved = settings.Save();

    StreamImage expected;
    // Version, Monitor mode, the constant 1, record count, hardware kind and transmitter count, in
    // this order. With the header word they take 28 bytes, so the first record starts at byte 28.
    expected.Word(HeaderWord).Int(7).Bool(false).Int(1).Word(3).Int(0).Int(0);
    for (int i = 0; i < 3; ++i)
        DefaultRecordImage(expected);
    EXPECT_EQ(Hex(saved), Hex(expected.Get()));
    // The header words and the start of the first record, byte by byte: header word, version 7, Monitor
    // mode off, the constant 1, three records, hardware kind 0, no transmitters; the first record's hardware
    // type, then its summary's kind, 28 units with the terminator, their check and the first character.
    const std::string start = "AAAA1355"
                              "07000000"
                              "00000000"
                              "01000000"
                              "03000000"
                              "00000000"
                              "00000000"
                              "00000000"
                              "01000080"
                              "1C000000"
                              "E4FFFFFF"
                              "5200";
    // Two hex digits make a byte, so the 92 digits of start cover the first 46 bytes.
    EXPECT_EQ(Hex(saved, 0, start.size() / 2), start);
}

// With no records the stream ends after the transmitter numbers, which makes the header easy to
// see whole. The numbers 5 and 11 are stored, but the slot indexes 2 and 6 they were appended with
// are not.
TEST(SettingsStream, TheRotationIsStoredAfterTheHeader) {
    Settings settings;
    settings->monitorMode = true;
    settings->hwKind = 1;
    settings.owner.list.Append(2, 5);
    settings.owner.list.Append(6, 11);
    const Bytes saved = settings.Save();
    EXPECT_EQ(Hex(saved), Hex(StreamImage()
                                  .Word(HeaderWord)
                                  .Int(7)
                                  .Bool(true)
                                  .Int(1)
                                  .Word(0)
                                  .Int(1)
                                  .Int(2)
                                  .Int(5)
                                  .Int(11)
                                  .Get()));
}

// A record whose values differ from the defaults and mostly vary with n, so that a field that is
// lost, swapped with another or read into the wrong record is noticed.
HwTypeSettings DistinctRecord(int n) {
    HwTypeSettings record;
    ScheduleSettings& s = record.settings;
    record.hwType = n;
    s.summary = (L"Summary " + std::to_wstring(n)).c_str();
    s.baselineEnabled = true;
    s.baselineVolts = 1.25 + n;
    s.recordSeconds = 42.5 + n;
    s.recordUnit = 2;
    s.recordTimeAux = -7 - n;
    s.recordTimeText = L"42 s";
    s.everySeconds = 900.0 + n;
    s.everyUnit = 4;
    s.everyTimeAux = 9;
    s.everyTimeText = L"15 min";
    s.idleGapSeconds = 12.0;
    s.cycleSeconds = 24.0;
    s.useFromTo = true;
    // The second argument is UTC minus local time. NaN tests a time without an offset, while
    // toTime carries a real one of 1800 s.
    s.fromTime = ZEL::Time(3600.0 * n, NaN);
    s.toTime = ZEL::Time(7200.0, 1800.0);
    s.everyDay = false;
    s.forDays = 12 + n;
    // These four are off by default and txAlwaysActive is on, so each is set the other way round.
    s.autosave = s.addComments = s.forceEndTime = s.singleDocumentRecording = true;
    s.txAlwaysActive = false;
    // Set on purpose although a load brings it back off; the round trip test checks that.
    s.showFp = true;
    // Bits 40 to 42 lie in the second 32-bit word, so a set cut to its first word would be
    // noticed.
    s.txBits.Set(40 + n);
    s.extraIndex = 3 + n;
    for (int i = 0; i < 8; ++i) {
        // Record 0 uses slots 0, 3 and 6, record 1 uses 2 and 5, and record 2 uses 1, 4 and 7, so
        // a rotation taken from the wrong record cannot match.
        s.slots[i].used = (i + n) % 3 == 0;
        s.slots[i].tx = 10 * n + i;
        s.slots[i].path =
            (L"D:\\runs\\" + std::to_wstring(n) + L"\\file " + std::to_wstring(i) + L".zelvxl").c_str();
    }
    return record;
}

// Unlike ==, this holds for two NaNs with the same bits and fails for 0 against -0.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Compares two records field by field, so a failure names the field. showFp is left out because it
// does not survive a load.
void ExpectSameStoredFields(const HwTypeSettings& read, const HwTypeSettings& written) {
    const ScheduleSettings& r = read.settings;
    const ScheduleSettings& w = written.settings;
    EXPECT_EQ(read.hwType, written.hwType);
    EXPECT_STREQ(r.summary.c_str(), w.summary.c_str());
    EXPECT_EQ(r.baselineEnabled, w.baselineEnabled);
    EXPECT_EQ(r.baselineVolts, w.baselineVolts);
    EXPECT_EQ(r.recordSeconds, w.recordSeconds);
    EXPECT_EQ(r.recordUnit, w.recordUnit);
    EXPECT_EQ(r.recordTimeAux, w.recordTimeAux);
    EXPECT_STREQ(r.recordTimeText.c_str(), w.recordTimeText.c_str());
    EXPECT_EQ(r.everySeconds, w.everySeconds);
    EXPECT_EQ(r.everyUnit, w.everyUnit);
    EXPECT_EQ(r.everyTimeAux, w.everyTimeAux);
    EXPECT_STREQ(r.everyTimeText.c_str(), w.everyTimeText.c_str());
    EXPECT_EQ(r.idleGapSeconds, w.idleGapSeconds);
    EXPECT_EQ(r.cycleSeconds, w.cycleSeconds);
    EXPECT_EQ(r.useFromTo, w.useFromTo);
    EXPECT_EQ(r.fromTime.LocalValue(), w.fromTime.LocalValue());
    // The offset is not compared directly but worked out as UTC minus local time. When neither
    // time has an offset the second condition accepts them, whatever bits the subtraction gives.
    EXPECT_TRUE(SameBits(r.fromTime.UtcValue() - r.fromTime.LocalValue(),
                         w.fromTime.UtcValue() - w.fromTime.LocalValue()) ||
                (!r.fromTime.HasOffset() && !w.fromTime.HasOffset()));
    EXPECT_EQ(r.toTime.LocalValue(), w.toTime.LocalValue());
    EXPECT_EQ(r.toTime.UtcValue(), w.toTime.UtcValue());
    EXPECT_EQ(r.everyDay, w.everyDay);
    EXPECT_EQ(r.forDays, w.forDays);
    EXPECT_EQ(r.autosave, w.autosave);
    EXPECT_EQ(r.addComments, w.addComments);
    EXPECT_EQ(r.forceEndTime, w.forceEndTime);
    EXPECT_EQ(r.singleDocumentRecording, w.singleDocumentRecording);
    EXPECT_EQ(r.txAlwaysActive, w.txAlwaysActive);
    EXPECT_TRUE(r.txBits == w.txBits);
    EXPECT_EQ(r.extraIndex, w.extraIndex);
    // A fatal failure leaves only this helper, which keeps the loop from indexing missing slots;
    // the calling test goes on.
    ASSERT_EQ(r.slots.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(r.slots[i].used, w.slots[i].used) << "slot " << i;
        EXPECT_EQ(r.slots[i].tx, w.slots[i].tx) << "slot " << i;
        EXPECT_STREQ(r.slots[i].path.c_str(), w.slots[i].path.c_str()) << "slot " << i;
    }
}

TEST(SettingsStream, ASaveLoadsBackIntoAFreshObject) {
    Settings written;
    for (int n = 0; n < 3; ++n)
        written->records.push_back(DistinctRecord(n));
    written->monitorMode = true;
    written->hwKind = 2;
    // Set away from the defaults so that the checks below prove these two fields do not travel in
    // the stream.
    written->autosave = true;
    written->currentTx = 1;
    // Differs from the used slots of record 2 on purpose, so that the test can tell which of the
    // two sources a load takes the rotation from.
    written.owner.list.Append(5, 9);
    const Bytes saved = written.Save();

    Settings read;
    EXPECT_EQ(read.Load(saved), S_OK);
    EXPECT_TRUE(read->loaded);
    // A load must not mark the object as changed.
    EXPECT_EQ(read->IsDirty(), S_FALSE);
    EXPECT_TRUE(read->monitorMode);
    EXPECT_EQ(read->hwKind, 2);
    // Kept by the document, not by the stream.
    EXPECT_FALSE(read->autosave);
    EXPECT_EQ(read->currentTx, -1);
    ASSERT_EQ(read->records.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        ExpectSameStoredFields(read->records[n], written->records[n]);
        EXPECT_FALSE(read->records[n].settings.showFp);
    }
    EXPECT_FALSE(read->records[0].settings.fromTime.HasOffset());
    // The rotation comes from the used slots of record 2 (slots 1, 4 and 7), not from the stored list.
    EXPECT_EQ(read.owner.list.slotIndexes, (std::vector<int>{1, 4, 7}));
    // Slot i of record 2 has transmitter 20 + i, so slots 1, 4 and 7 give 21, 24 and 27.
    EXPECT_EQ(read.owner.list.txNumbers, (std::vector<int>{21, 24, 27}));
    // The owner is told once per load, not once per record.
    EXPECT_EQ(read.owner.loads, 1);
    // Saved again, the stream is the same but for the rotation it now holds.
    read.owner.list = written.owner.list;
    // The written records had showFp on and the read ones have it off, so equal bytes also show
    // that its value is not stored. Without the copied list the streams would differ in the
    // transmitter count and numbers.
    EXPECT_EQ(Hex(read.Save()), Hex(saved));
}

// The image sets each option away from its default, and each row gives what must come out. Where a
// version lacks the option, the default stays: single document recording off, transmitter always
// active on, paths empty.
TEST(SettingsStream, EachVersionReadsTheFieldsItHas) {
    struct Case {
        unsigned long version;
        bool single, txAlwaysActive, paths;
    } cases[] = {
        {4, false, true, false}, {5, true, true, false}, {6, true, true, true}, {7, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Settings settings;
        ASSERT_EQ(settings.Load(CurrentLayoutStream(c.version)), S_OK);
        ASSERT_EQ(settings->records.size(), 1u);
        const ScheduleSettings& s = settings->records[0].settings;
        EXPECT_STREQ(s.summary.c_str(), L"Night run");
        EXPECT_EQ(s.singleDocumentRecording, c.single);
        EXPECT_EQ(s.txAlwaysActive, c.txAlwaysActive);
        EXPECT_STREQ(s.slots[3].path.c_str(), c.paths ? L"C:\\data\\d3.zelvxl" : L"");
        // The fields after the optional ones sit where they should.
        EXPECT_EQ(s.extraIndex, 42);
        // Slot i holds transmitter 11 + i, so slot 7 gives 18. A wrongly skipped or added option
        // would shift the words and break this.
        EXPECT_EQ(s.slots[7].tx, 18);
        // The image marks slot 0 alone as used and stores no transmitters in its header, so this
        // rotation can come only from the slots.
        EXPECT_EQ(settings.owner.list.slotIndexes, std::vector<int>{0});
        EXPECT_EQ(settings.owner.list.txNumbers, std::vector<int>{11});
    }
}

TEST(SettingsStream, AStreamWithoutTheHeaderWordIsReadFromItsFirstByteWithEightBitTexts) {
    Settings settings;
    // Without the header word the version is the first word, and texts are a byte count and 8-bit
    // characters.
    ASSERT_EQ(settings.Load(CurrentLayoutStream(7, false)), S_OK);
    ASSERT_EQ(settings->records.size(), 1u);
    EXPECT_STREQ(settings->records[0].settings.summary.c_str(), L"Night run");
    EXPECT_STREQ(settings->records[0].settings.recordTimeText.c_str(), L"1");
    EXPECT_STREQ(settings->records[0].settings.slots[5].path.c_str(), L"C:\\data\\d5.zelvxl");
}

TEST(SettingsStream, AVersionTwoStreamIsAPodScheduleOfTwoEqualRecords) {
    Settings settings;
    // 0x5 has bits 0 and 2 set, so the record names transmitters 0 and 2.
    ASSERT_EQ(settings.Load(OldLayoutStream(2, false, {0x5})), S_OK);
    EXPECT_EQ(settings->hwKind, 1);
    EXPECT_TRUE(settings->autosave);
    EXPECT_TRUE(settings->monitorMode);
    EXPECT_EQ(settings->currentTx, 1);
    // The stream holds one record, and the load gives two equal ones, so index 1, the hardware
    // kind set here, finds it.
    ASSERT_EQ(settings->records.size(), 2u);
    EXPECT_TRUE(settings->records[0] == settings->records[1]);
    const ScheduleSettings& s = settings->records[1].settings;
    EXPECT_EQ(settings->records[1].hwType, 1);
    EXPECT_STREQ(s.summary.c_str(), L"Old schedule");
    EXPECT_EQ(s.recordSeconds, 600.0);
    EXPECT_EQ(s.recordTimeAux, 5);
    EXPECT_EQ(s.everyUnit, 4u);
    EXPECT_EQ(s.cycleSeconds, 20.0);
    EXPECT_EQ(s.extraIndex, 3);
    EXPECT_TRUE(s.useFromTo);
    EXPECT_EQ(s.toTime.LocalValue(), 7200.0);
    // What the old layout lacks keeps its default.
    EXPECT_TRUE(s.everyDay);
    EXPECT_EQ(s.baselineVolts, 3.3);
    EXPECT_TRUE(s.txAlwaysActive);
    EXPECT_EQ(s.txBits.Words()[0], 0x5u);
    EXPECT_TRUE(s.slots[0].used && s.slots[1].used);
    EXPECT_FALSE(s.slots[2].used);
    // Set bits fill the slots from the front in rising order: transmitter 0 goes to slot 0 and
    // transmitter 2 to slot 1, not to slot 2.
    EXPECT_EQ(s.slots[1].tx, 2);
    EXPECT_EQ(settings.owner.list.slotIndexes, (std::vector<int>{0, 1}));
    EXPECT_EQ(settings.owner.list.txNumbers, (std::vector<int>{0, 2}));
}

// An old stream of two records: the pod's entry is the first record's, and so is the rotation; a save and a
// load keep it.
TEST(SettingsStream, TheRotationOfAnOldStreamIsThatOfThePodsRecord) {
    Bytes stream = OldLayoutStream(2, false, {0x5});
    // Byte 24 is the low byte of the record count, after six 32-bit words.
    stream[24] = 2;
    const Bytes second = OldLayoutStream(2, false, {0x2});
    // The old header is nine words, 36 bytes, so skipping them leaves the bare second record to
    // append.
    stream.insert(stream.end(), second.begin() + 36, second.end());
    Settings settings;
    ASSERT_EQ(settings.Load(stream), S_OK);
    // Each stored record becomes two, so index 1 is still the copy of the first. The second
    // record's set 0x2 would give transmitter 1, which must not appear in the rotation.
    ASSERT_EQ(settings->records.size(), 4u);
    EXPECT_EQ(settings->records[1].settings.txBits.Words()[0], 0x5u);
    EXPECT_EQ(settings.owner.list.slotIndexes, (std::vector<int>{0, 1}));
    EXPECT_EQ(settings.owner.list.txNumbers, (std::vector<int>{0, 2}));

    Settings again;
    // The save writes the current layout, so the rotation must survive as used slots of the record
    // of the hardware kind.
    ASSERT_EQ(again.Load(settings.Save()), S_OK);
    EXPECT_EQ(again.owner.list.txNumbers, settings.owner.list.txNumbers);
}

// 0xAAAAA has the ten odd bits from 1 to 19 set; the first eight are kept, and 17 and 19 are
// dropped. With fill on, bits past the stored words count as set: {0x1, 0} holds bit 0, clears 1
// to 63 and goes on from 64, so 64 to 70 take the other seven slots.
TEST(SettingsStream, AVersionThreeSetFillsAtMostEightSlots) {
    struct Case {
        const char* what;
        bool fill;
        std::vector<unsigned long> words;
        std::vector<int> transmitters;
    } cases[] = {
        {"ten odd transmitters", false, {0xAAAAA}, {1, 3, 5, 7, 9, 11, 13, 15}},
        {"the full set", true, {0xFFFFFFFF, 0xFFFFFFFF}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"bit 0 and every transmitter from 64 on", true, {0x1, 0}, {0, 64, 65, 66, 67, 68, 69, 70}},
        {"no transmitter", false, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings settings;
        ASSERT_EQ(settings.Load(OldLayoutStream(3, c.fill, c.words)), S_OK);
        EXPECT_EQ(settings.owner.list.txNumbers, c.transmitters);
        const ScheduleSettings& s = settings->records[1].settings;
        for (size_t i = 0; i < 8; ++i) {
            // Used slots stand together at the front, and the rest must be unused.
            EXPECT_EQ(s.slots[i].used, i < c.transmitters.size());
            if (i < c.transmitters.size()) {
                EXPECT_EQ(s.slots[i].tx, c.transmitters[i]);
            }
        }
    }
}

// Overwrites the 32-bit word at a byte offset.
Bytes WithWord(Bytes bytes, size_t offset, unsigned long value) {
    // Low byte first, as StreamImage::Word writes it. The vector is a copy, so the caller's stream
    // stays whole; offset + 4 must not pass its end.
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
    return bytes;
}

Bytes Cut(Bytes bytes, size_t size) {
    // Meant for sizes up to the current one, since resize would pad a longer one with zeros.
    bytes.resize(size);
    return bytes;
}

// Each row damages one thing in a readable stream, and the load must then leave the object as it
// was. The good stream has 698 bytes, so the count just beyond the bytes is 698 / 100 = 6, while
// its one record takes 670. 0x40000000 transmitters of 4 bytes need 2^32 bytes, a product that
// wraps to 0 in 32 bits. The overlong text gets a matching check, so its length alone must refuse
// it.
TEST(SettingsStream, AStreamThatCannotBeReadWhollyChangesNothing) {
    const Bytes good = CurrentLayoutStream(7);
    // The record starts after 7 header words; its summary text record follows its hardware type.
    constexpr size_t Summary = 32;
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"an empty stream", {}},
        {"the header word alone", Cut(good, 4)},
        {"a stream cut in its header", Cut(good, 18)},
        {"a stream cut in its record", Cut(good, good.size() / 2)},
        {"a stream without its last byte", Cut(good, good.size() - 1)},
        {"a record count far beyond the bytes", WithWord(good, 16, 0xFFFFFFFF)},
        {"a record count just beyond the bytes",
         WithWord(good, 16, static_cast<unsigned long>(good.size() / 100))},
        {"a transmitter count beyond the bytes", WithWord(good, 24, 0x40000000)},
        {"a negative transmitter count", WithWord(good, 24, 0xFFFFFFFF)},
        {"a text whose check is wrong", WithWord(good, Summary + 8, 5)},
        {"a text longer than any record",
         WithWord(WithWord(good, Summary + 4, 2000000), Summary + 8, 0 - 2000000ul)},
        {"a version-2 stream cut in its record", Cut(OldLayoutStream(2, false, {5}), 60)},
        {"a bit set of a newer version", WithWord(OldLayoutStream(3, false, {5}), 40, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings settings;
        // The state before the load is far from the defaults, so a reset shows as well as a partly
        // applied stream.
        settings->records.assign(1, DistinctRecord(1));
        settings->monitorMode = true;
        settings->hwKind = 2;
        settings->autosave = true;
        settings->currentTx = 4;
        // Record 1 uses slots 2 and 5, so slot 3 with transmitter 5 would disappear if the load
        // rebuilt the rotation from the records.
        settings.owner.list.Append(3, 5);
        EXPECT_EQ(settings.Load(c.bytes), S_OK) << "the host opens the data file all the same";
        EXPECT_TRUE(settings->loaded);
        ASSERT_EQ(settings->records.size(), 1u);
        ExpectSameStoredFields(settings->records[0], DistinctRecord(1));
        EXPECT_TRUE(settings->monitorMode);
        EXPECT_EQ(settings->hwKind, 2);
        EXPECT_TRUE(settings->autosave);
        EXPECT_EQ(settings->currentTx, 4);
        EXPECT_EQ(settings.owner.list.slotIndexes, std::vector<int>{3});
        EXPECT_EQ(settings.owner.list.txNumbers, std::vector<int>{5});
    }
}

TEST(SettingsStream, AStreamThatCannotTellItsSizeIsRead) {
    Settings saving;
    saving->records = {DistinctRecord(0), DistinctRecord(1), DistinctRecord(2)};
    saving->hwKind = 1;
    const Bytes saved = saving.Save();
    TestStream stream(STGM_READ, std::string(saved.begin(), saved.end()));
    // Stat fails, so the load cannot learn how many bytes there are to hold the counts against. It
    // must then read on and not take the unknown size for an empty stream.
    stream.failStat = true;
    Settings settings;
    EXPECT_EQ(settings->Load(&stream), S_OK);
    ASSERT_EQ(settings->records.size(), 3u);
    for (int i = 0; i < 3; ++i)
        ExpectSameStoredFields(settings->records[i], DistinctRecord(i));
    EXPECT_EQ(settings->hwKind, 1);
    // The count is back at its starting value, so Load keeps no reference to the stream and
    // releases none it did not take.
    EXPECT_EQ(stream.refs, 1);
}

TEST(SettingsStream, ASaveThatDoesNotReachTheStreamIsReported) {
    Settings settings;
    settings->records.assign(3, HwTypeSettings());
    MemoryStream memory;
    // The three records give the save something to write, and the read-only stream refuses it. A
    // null stream must report the same error.
    EXPECT_EQ(settings->Save(memory.ReadOnlyStream(), TRUE), STG_E_WRITEFAULT);
    EXPECT_EQ(settings->Save(nullptr, TRUE), STG_E_WRITEFAULT);
}

TEST(SettingsStream, ItIsAlwaysCleanAndNamesTheDocumentClass) {
    Settings settings;
    EXPECT_EQ(settings->IsDirty(), S_FALSE);
    settings.Save();
    EXPECT_EQ(settings->IsDirty(), S_FALSE);
    CLSID clsid{};
    EXPECT_EQ(settings->GetClassID(&clsid), S_OK);
    EXPECT_TRUE(IsEqualGUID(clsid, DocumentCLSID));
    ULARGE_INTEGER size{};
    EXPECT_EQ(settings->GetSizeMax(&size), E_NOTIMPL);

    IUnknown* unknown = nullptr;
    EXPECT_EQ(settings->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    IPersistStream* persist = nullptr;
    EXPECT_EQ(settings->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist)), S_OK);
    // COM identity asks for the same IUnknown pointer whichever interface the object is reached
    // through.
    EXPECT_EQ(static_cast<IUnknown*>(persist), unknown);
    // The fixture holds one reference and each successful query added one, making three. This
    // gives back the one from persist, the next line gives back the one from unknown, and the last
    // is left to the destructor of Settings.
    EXPECT_EQ(settings->Release(), 2u);
    unknown->Release();
    IPersist* persistOnly = nullptr;
    // IPersistStream derives from IPersist, yet the object does not answer for the base interface.
    // A failed query adds no reference, so there is nothing to release.
    EXPECT_EQ(settings->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&persistOnly)), E_NOINTERFACE);
}

} // namespace
