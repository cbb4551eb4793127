// Save Schedule and Load Schedule in the real settings dialog over the host's documents: what the file
// holds, the paths brought up to date, the messages, Stop, and a schedule loaded back.
#include "schedule/ScheduleFileFormat.h"
#include "schedule/VexilHoroGlobal.h"
#include "tests/schedule/RandomSchedule.h"
#include "tests/schedule/StoredSchedule.h"
#include "tests/windows/ScheduleCommandHost.h"

#include <shlobj.h>

#include <cmath>
#include <fstream>

namespace {

using namespace VexilHorolan;

const std::string UnsavedWarning =
    "Horolan: Your schedule uses one or more new unsaved Vexil data files.\n\nThe "
    "saved schedule will not include references to these files.";

class ScheduleCommands : public ScheduleCommandHost {
protected:
    // The global object keeps its schedule as the last-used settings of the test program's profile, which
    // the later tests load: a test that leaves another schedule puts the defaults back.
    void ForgetSchedule() {
        // Every record is reset, so a test copies the values it still wants to compare before
        // calling this.
        for (HwTypeSettings& record : global->Records())
            record.settings = ScheduleSettings();
    }
    // Goes from raw bytes through decoding to parsing. A parse failure is recorded with EXPECT,
    // because ASSERT cannot be used in a function that returns a value, and the caller then goes
    // on with whatever contents were filled.
    ScheduleFileContents ReadSchedule(const wchar_t* name) {
        ScheduleFileContents contents;
        EXPECT_TRUE(ParseScheduleFile(DecodeScheduleFileBytes(Read(In(name))), contents));
        return contents;
    }
    std::wstring SlotPath(int kind, int slot) const {
        return global->Records()[kind].settings.slots[slot].path.c_str();
    }
    // Gives an empty string when the control is not found, and cuts the text at 511 characters. It
    // must be called inside a body, while the dialog is open.
    static std::wstring Text(int id) {
        wchar_t text[512] = {};
        GetWindowTextW(Item(id), text, 512);
        return text;
    }
};

TEST_F(ScheduleCommands, SaveWritesTheSelectedDocumentsAndLeavesTheEditsUncommitted) {
    SavedDocument(L"day one.zelvxl");
    SavedDocument(L"second.zelvxl");
    Select({0, 1});
    fileAnswerer.Queue(In(L"plan"));
    const double before = global->CurrentRecord().recordSeconds;
    // Were the value 600 already, neither the saved file nor the uncommitted record would prove
    // anything.
    ASSERT_NE(before, 600.0);
    double recordSecondsAfterSave = 0;
    std::wstring hiddenText;
    RunDialog([&] {
        // The typed 10 is expected in the file as 600 seconds, 10 steps of 60.
        SetWindowTextW(Item(1094), L"10");
        Click(11);
        // Read inside the body, straight after the save, because RunBody cancels the dialog once
        // the body returns.
        recordSecondsAfterSave = global->CurrentRecord().recordSeconds;
        hiddenText = Text(1097);
    });

    ASSERT_TRUE(Exists(In(L"plan.zelhoro"))) << "the extension is added";
    const ScheduleFileContents file = ReadSchedule(L"plan.zelhoro");
    const ScheduleSettings& saved = file.records[HwNone].settings;
    EXPECT_EQ(saved.recordSeconds, 600.0) << "the file holds the dialog's edits";
    // The documents lie in the same folder as the schedule, and the file is expected to name them
    // without that folder.
    EXPECT_STREQ(saved.slots[0].path.c_str(), L"day one.zelvxl");
    EXPECT_STREQ(saved.slots[1].path.c_str(), L"second.zelvxl");
    EXPECT_EQ(recordSecondsAfterSave, before) << "saving does not commit the edits";
    EXPECT_EQ(hiddenText, In(L"plan.zelhoro"));
    EXPECT_STREQ(global->SaveFolder().c_str(), files.Path().c_str());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ScheduleCommands, ADocumentNeverSavedIsLeftOutAfterAWarning) {
    SavedDocument(L"kept.zelvxl");
    // This document has no file behind it. It takes the second slot and is selected like the
    // first, so the save has one entry to write and one to leave out.
    NewDocument();
    Select({0, 1});
    fileAnswerer.Queue(In(L"plan.zelhoro"));
    RunDialog([&] { Click(11); });

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], UnsavedWarning);
    const ScheduleFileContents file = ReadSchedule(L"plan.zelhoro");
    EXPECT_STREQ(file.records[HwNone].settings.slots[0].path.c_str(), L"kept.zelvxl");
    // A row without a document reads back as a single space, not as an empty path.
    EXPECT_TRUE(file.records[HwNone].settings.slots[1].path == L" ") << "no second entry";
}

TEST_F(ScheduleCommands, ADocumentSavedUnderANewNameIsSavedWithThatNameAsTheHostSpellsIt) {
    DataDocument* document = SavedDocument(L"old.zelvxl");
    Select({0});
    fileAnswerer.Queue(In(L"plan.zelhoro"));
    // Renamed while the dialog shows the schedule under its old name.
    bool renamed = false;
    RunDialog([&] {
        std::wstring error;
        renamed = document->Save(In(L"Renamed Day.zelvxl"), false, error);
        Click(11);
    });
    ASSERT_TRUE(renamed);

    // The new path has to reach the record of every hardware kind, not just the current one, or
    // switching kinds would bring back the old name.
    for (int kind = 0; kind < HwKindCount; ++kind)
        EXPECT_EQ(SlotPath(kind, 0), In(L"Renamed Day.zelvxl")) << "record " << kind;
    EXPECT_STREQ(ReadSchedule(L"plan.zelhoro").records[HwNone].settings.slots[0].path.c_str(),
                 L"Renamed Day.zelvxl");
}

// Loading sets the dialog up anew over the schedule it showed.
TEST_F(ScheduleCommands, ALoadedScheduleKeepsItsUnitsAndDaysWhateverTheDialogShowed) {
    SavedDocument(L"day.zelvxl");
    Select({0});
    // A reference, so the assignments below change what the next dialog shows, both before the
    // save and again before the load.
    ScheduleSettings& record = global->CurrentRecord();
    record.recordSeconds = 13;
    record.recordUnit = 2;
    record.everySeconds = 600;
    record.everyUnit = 3;
    record.everyDay = false;
    record.forDays = 5;
    fileAnswerer.Queue(In(L"plan.zelhoro"));
    RunDialog([&] { Click(11); });
    // Both times, both units and the every-day flag now differ from the saved ones, so a value
    // left over from the dialog cannot pass for a loaded one. The saved interval was 600 seconds
    // in unit 3, that is 10 steps of 60.
    record.recordSeconds = 7200;
    record.recordUnit = 4;
    record.everySeconds = 14400;
    record.everyUnit = 6;
    record.everyDay = true;
    fileAnswerer.Queue(In(L"plan.zelhoro"));
    RunDialog([&] { Click(12); });
    ASSERT_TRUE(boxes.empty());
    // Taken by value, because ForgetSchedule overwrites the records before the comparisons run.
    const ScheduleSettings loaded = global->CurrentRecord();
    ForgetSchedule();
    EXPECT_EQ(loaded.recordSeconds, 13.0);
    EXPECT_EQ(loaded.recordUnit, 2u);
    EXPECT_EQ(loaded.everySeconds, 600.0);
    EXPECT_EQ(loaded.everyUnit, 3u);
    EXPECT_FALSE(loaded.everyDay);
    EXPECT_EQ(loaded.forDays, 5);
}

TEST_F(ScheduleCommands, StopInTheProgressWindowWritesNothing) {
    for (const wchar_t* name : {L"a.zelvxl", L"b.zelvxl", L"c.zelvxl", L"d.zelvxl"})
        SavedDocument(name);
    Select({0, 1, 2, 3});
    fileAnswerer.Queue(In(L"plan.zelhoro"));
    // Must be set before the dialog runs, since the hook has to be in place when the progress
    // window first moves its bar.
    StopProgressAt(37);
    bool stillOpen = false;
    RunDialog([&] {
        Click(11);
        // Asked inside the body: after it returns, RunBody cancels any dialog still open, and the
        // answer would be lost.
        stillOpen = Dialog() != nullptr;
    });
    EXPECT_FALSE(Exists(In(L"plan.zelhoro")));
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ScheduleCommands, CancelInTheFileDialogWritesNothingAndTheFirstDialogStartsInDocuments) {
    SavedDocument(L"day.zelvxl");
    Select({0});
    // Starts with a text of its own, so that an empty result can only come from the control being
    // read in the body.
    std::wstring hiddenText = L"unset";
    // No answer is queued for the file dialog, which makes it end as cancelled.
    RunDialog([&] {
        Click(11);
        hiddenText = Text(1097);
    });
    EXPECT_EQ(fileDialogs.size(), 1u);
    EXPECT_TRUE(hiddenText.empty());
    wchar_t documentsFolder[MAX_PATH] = {};
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documentsFolder), S_OK);
    // The save folder is filled in even though nothing was chosen, while the load folder, kept
    // separately, stays empty.
    EXPECT_STREQ(global->SaveFolder().c_str(), documentsFolder);
    EXPECT_TRUE(global->LoadFolder().IsEmpty());
}

TEST_F(ScheduleCommands, AFileThatCannotBeWrittenIsReportedAndLeftAsItWas) {
    SavedDocument(L"day.zelvxl");
    Select({0});
    // A directory under the schedule's final name makes the write fail: it counts as existing, so
    // the replace question comes first and needs its Yes, but a file cannot take its place.
    ASSERT_TRUE(CreateDirectoryW(In(L"plan.zelhoro").c_str(), nullptr));
    fileAnswerer.Queue(In(L"plan"));
    answerer.Queue(IDYES);
    RunDialog([&] { Click(11); });

    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0],
              "Horolan: " + Utf8(In(L"plan.zelhoro")) + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(boxes[1], "Horolan: The schedule could not be saved to\n" + Utf8(In(L"plan.zelhoro")) +
                            "\n\nAny earlier file of that name is unchanged.");
    EXPECT_TRUE(GetFileAttributesW(In(L"plan.zelhoro").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    RemoveDirectoryW(In(L"plan.zelhoro").c_str());
}

TEST_F(ScheduleCommands, ASavedScheduleLoadsBackAndCancelKeepsIt) {
    SavedDocument(L"day one.zelvxl");
    SavedDocument(L"second.zelvxl");
    Select({0, 1});
    fileAnswerer.Queue(In(L"plan"));
    RunDialog([&] {
        SetWindowTextW(Item(1094), L"10");
        Click(11);
    });
    // The first dialog was cancelled, so the typed 10 was not kept. The 600 seconds seen further
    // down can therefore only come from the file.
    ASSERT_NE(global->CurrentRecord().recordSeconds, 600.0);

    fileAnswerer.Queue(In(L"plan.zelhoro"));
    std::wstring shownRecordTime;
    RunDialog([&] {
        Click(12);
        shownRecordTime = Text(1094);
    });
    // Only the number is compared; what follows it in the field is left open.
    EXPECT_EQ(shownRecordTime.substr(0, 2), L"10");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(global->CurrentRecord().recordSeconds, 600.0) << "Cancel keeps the loaded schedule";
    EXPECT_TRUE(global->ScheduleFromFile());
    EXPECT_STREQ(global->LoadFolder().c_str(), files.Path().c_str());
    EXPECT_EQ(SlotPath(HwNone, 0), In(L"day one.zelvxl"));
    // The slot must point to the very document that was already open, which is the second one
    // saved above.
    EXPECT_EQ(global->CurrentRecord().slots[1].document, documents[1]->Data()) << "the open document is kept";
}

TEST_F(ScheduleCommands, LoadingOverALoadedScheduleIsAskedFirst) {
    SavedDocument(L"day.zelvxl");
    Select({0});
    fileAnswerer.Queue(In(L"plan"));
    RunDialog([&] { Click(11); });
    fileAnswerer.Queue(In(L"plan.zelhoro"));
    // The first load replaces a schedule that did not come from a file, so no question is
    // expected. It sets the flag that makes the next load ask.
    RunDialog([&] { Click(12); });
    ASSERT_TRUE(global->ScheduleFromFile());
    ASSERT_TRUE(boxes.empty());

    fileAnswerer.Queue(In(L"plan.zelhoro"));
    answerer.Queue(IDNO);
    RunDialog([&] { Click(12); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "Horolan: Loading this schedule will replace\nyour current loaded schedule.\n\nDo you want "
              "to load this schedule?");
}

TEST_F(ScheduleCommands, AnUnreadableFileLeavesTheDialogAsItWas) {
    SavedDocument(L"day.zelvxl");
    Select({0});
    // Binary mode writes the line ends exactly as spelled here. The stream is a temporary, so the
    // file is closed before the dialog opens it.
    std::ofstream(In(L"broken.zelhoro").c_str(), std::ios::binary) << "7\r\n0\r\n1\r\n3\r\n0\r\n0\r\n999\r\n";
    fileAnswerer.Queue(In(L"broken.zelhoro"));
    const double before = global->CurrentRecord().recordSeconds;
    RunDialog([&] { Click(12); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "Horolan: The Horolan settings file could not be read.\nThe schedule cannot be loaded.");
    EXPECT_FALSE(global->ScheduleFromFile());
    EXPECT_EQ(global->CurrentRecord().recordSeconds, before);
}

// A schedule that the dialog's rules accept, over the ranges of its fields: whole recording times and
// intervals in the units that show them, an interval that holds every recording, a daily window of whole
// minutes that holds one, any options.
void AcceptedSchedule(RandomSchedule& random, ScheduleSettings& s, int used) {
    const int units[] = {2, 3, 4, 5, 6};
    // A whole number of the unit's steps, as the unit shows it.
    const auto step = [](int unit) { return unit == 3 || unit == 5 ? 60.0 : unit == 4 ? 3600.0 : 1.0; };
    const int recordUnit = units[random.Between(0, 4)];
    // At most 3 steps of an hour or 40 of any other unit, so the longest recording is 10800
    // seconds and still fits the daily window chosen below.
    s.recordSeconds = step(recordUnit) * random.Between(1, recordUnit == 4 ? 3 : 40);
    s.recordUnit = static_cast<unsigned>(recordUnit);
    s.recordTimeAux = 0;
    s.recordTimeText = L"";
    const int everyUnit = units[random.Between(0, 4)];
    const double everyStep = step(everyUnit);
    // Rounds the time of all recordings up to whole steps, then adds up to 10 more. Two recordings
    // of 13 seconds take 26; in steps of 60 that rounds up to 1, so the interval is at least 60
    // seconds.
    s.everySeconds = everyStep * (std::ceil(s.recordSeconds * used / everyStep) + random.Between(0, 10));
    s.everyUnit = static_cast<unsigned>(everyUnit);
    s.everyTimeAux = 0;
    s.everyTimeText = L"";
    s.useFromTo = random.Coin();
    const int start = random.Between(0, 1439);
    // The division is cut to whole minutes and one is added, so the window always exceeds the
    // recording: 90 seconds give 1 + 1 = 2 minutes.
    const int length = random.Between(static_cast<int>(s.recordSeconds / 60) + 1, 1440);
    s.fromTime = ZEL::Time(start * 60.0, 0.0);
    // The end may pass midnight: a start at minute 1400 with a length of 100 gives minute 1500, or
    // 90000 seconds, which is 01:00 on the next day.
    s.toTime = ZEL::Time((start + length) * 60.0, 0.0);
    s.everyDay = random.Coin();
    s.forDays = s.everyDay && random.Coin() ? 45 : random.Between(1, 30);
    s.autosave = random.Coin();
    s.addComments = random.Coin();
    s.forceEndTime = random.Coin();
}

// The record with the times of day as the pickers show them: their offsets are the present zone's.
HwTypeSettings WithoutOffsets(HwTypeSettings record) {
    // The record was passed by value, so the caller's copy keeps its offsets.
    record.settings.fromTime.ClearOffset();
    record.settings.toTime.ClearOffset();
    return record;
}

// Every schedule the dialog accepts comes back from Save and Load as OK keeps it.
TEST_F(ScheduleCommands, SeededSchedulesComeBackFromSaveAndLoadAsOkKeepsThem) {
    SavedDocument(L"first.zelvxl");
    SavedDocument(L"Second Day.zelvxl");
    // The fixed seed repeats the same eight schedules on each run. A draw added or moved in
    // AcceptedSchedule changes all that follow it.
    RandomSchedule random(41);
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(testing::Message() << "schedule " << n);
        const int used = random.Between(1, 2);
        used == 1 ? Select({random.Between(0, 1)}) : Select({0, 1});
        AcceptedSchedule(random, global->CurrentRecord(), used);
        RunDialog([&] { Click(IDOK); });
        ASSERT_TRUE(boxes.empty()) << boxes[0];
        // As the dialog shows the kept schedule when it opens again: it may show a time in another unit.
        RunDialog([] {});
        // A copy, since the same record is overwritten with another schedule before the load.
        const HwTypeSettings accepted = global->Records()[HwNone];

        const std::wstring name = L"plan " + std::to_wstring(n) + L".zelhoro";
        fileAnswerer.Queue(In(name.c_str()));
        RunDialog([&] { Click(11); });
        ASSERT_TRUE(Exists(In(name.c_str())));
        {
            SCOPED_TRACE("the file");
            HwTypeSettings written = ReadSchedule(name.c_str()).records[HwNone];
            // Copied across so that the summary cannot make the comparison fail.
            written.settings.summary = accepted.settings.summary;
            ExpectSameScheduleFields(written, WithoutOffsets(accepted), false);
        }
        // The dialog shows another schedule, in other units, when the file is loaded.
        AcceptedSchedule(random, global->CurrentRecord(), 1);
        // An earlier round's load leaves this flag set, and the load would then ask before
        // replacing, which the check for no boxes would catch.
        global->SetScheduleFromFile(false);
        fileAnswerer.Queue(In(name.c_str()));
        RunDialog([&] { Click(12); });
        ASSERT_TRUE(boxes.empty()) << boxes[0];

        const HwTypeSettings loaded = global->Records()[HwNone];
        ForgetSchedule();
        ExpectSameScheduleFields(WithoutOffsets(loaded), WithoutOffsets(accepted), false);
        // The file lists the selected documents packed to the front, where the loader finds them open;
        // the rows after them list the other open documents, unselected.
        std::vector<IHostDataDocument*> selected;
        for (const DocSlot& slot : accepted.settings.slots) {
            if (slot.used)
                selected.push_back(slot.document);
        }
        // If only slot 1 was selected, the list holds one document: row 0 must be used and hold
        // it, and all later rows must be unused.
        for (int k = 0; k < SlotCount; ++k) {
            const bool listed = k < static_cast<int>(selected.size());
            EXPECT_EQ(loaded.settings.slots[k].used, listed) << "slot " << k;
            if (listed) {
                EXPECT_EQ(loaded.settings.slots[k].document, selected[k]) << "slot " << k;
            }
        }
        // Stops at the first bad schedule, because the next round would start from the state it
        // left.
        if (HasFailure())
            return;
    }
}

} // namespace
