// The settings dialog as the user works it: the real dialog of the module's template, run by the global
// object over the host's documents, driven by control id.
#include "controls/BmpTxtButton.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/JNHoroPodProxy.h"
#include "schedule/KMStimProxy.h"
#include "tests/windows/SettingsDialogHost.h"
#include "windows/TypedComboBox.h"

#include <algorithm>
#include <tuple>

namespace {

using namespace VexilHorolan;
using Dlg = SettingsDialog;

// The buffer starts zeroed, so a window whose class name cannot be read gives an empty string. A
// class name longer than 63 characters would be cut off.
std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The window rectangle comes in screen coordinates. A null source window means the screen to
// MapWindowPoints, and the count of 2 treats the RECT as its two corner points, so both corners
// move into the dialog's client area.
RECT ClientRectOf(HWND dialog, HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A time of day on the first day, as the records keep it.
ZEL::Time TimeOfDay(int hour, int minute) {
    // The value counts seconds from midnight: 9:05 gives 9 * 3600 + 5 * 60 = 32700.
    return ZEL::Time(hour * 3600.0 + minute * 60.0, 0.0);
}

// Adds two set-up helpers to the dialog host. Both change the global object's records directly, so
// a test calls them before RunDialog. The host's default of no subpanes applies here, which keeps
// the dialog's child windows to those of the template.
class SettingsDialogTest : public SettingsDialogHost {
protected:
    // Sets the kind and then puts the matching proxy in place. For HwNone the proxy is left as it
    // is, so a test that goes back from another type has to call SetHwTypeNone itself.
    void UseType(int type) {
        global->SetHwKind(type);
        if (type == HwPod)
            global->SetHwTypeJNPod(global->Records());
        else if (type == HwStim)
            global->SetHwTypeKMStim(global->Records());
    }
    // Stores both times on the first day, even when the end is not later than the start: 23:00 to
    // 1:00 is kept as 82800 and 3600. Moving such an end to the next day is left to the dialog.
    void DailyWindow(ScheduleSettings& record, int fromHour, int fromMinute, int toHour, int toMinute) {
        record.useFromTo = true;
        record.fromTime = TimeOfDay(fromHour, fromMinute);
        record.toTime = TimeOfDay(toHour, toMinute);
    }
};

// The markers size themselves to their sign, the lists have their drop-down height in the template, and
// the up-down and its buddy share the buddy's place.
bool Sized(int id) {
    // The place of these controls is still compared; their width and height are left out of the
    // line.
    for (int unsized : {1111, 1110, 1109, 1098, 1083})
        if (id == unsized)
            return false;
    return true;
}

// For these ids the comparison covers the id, the class and the place in the tab order, but
// neither position nor size.
bool IsMarker(int id) {
    for (int marker : {1183, 1153, 1150, 1154, 1151, 1155})
        if (id == marker)
            return true;
    return false;
}

// The units are dialog units, and the RECT's right and bottom hold a width and a height instead of
// edges. They are added to left and top before MapDialogRect: {8, 6, 138, 32} becomes the edges 8,
// 6, 146, 38.
struct TemplateItem {
    int id;
    const wchar_t* className;
    RECT units; // x, y, w, h
};

// Turns the live child windows and the table below into lists of text lines and compares the lists
// whole, so a missing, extra, moved or reordered control shows up as a differing line.
TEST_F(SettingsDialogTest, TheTemplatesControlsInTheirPlacesAndTabOrder) {
    // The order of the rows is the expected tab order, so a row must not be sorted elsewhere. Rows
    // with id -1 are controls without an id of their own, told apart by class and place. The zero
    // heights of the lists and the zero rectangle of the up-down are placeholders that the
    // comparison does not use.
    const std::vector<TemplateItem> items = {
        {-1, L"Button", {8, 6, 138, 32}},
        {1111, L"ComboBox", {14, 18, 124, 0}},
        {-1, L"Button", {154, 6, 226, 32}},
        {1174, L"Button", {212, 18, 48, 12}},
        {1183, L"Static", {196, 20, 8, 7}},
        {1173, L"Button", {282, 18, 60, 12}},
        {1113, L"Button", {128, 108, 58, 12}},
        {1163, L"Button", {8, 42, 372, 84}},
        {1149, L"Static", {14, 56, 30, 12}},
        {1153, L"Static", {50, 58, 8, 7}},
        {1094, L"Edit", {62, 56, 54, 12}},
        {1110, L"ComboBox", {128, 56, 54, 0}},
        {1150, L"Static", {188, 58, 8, 7}},
        {1147, L"Static", {14, 74, 30, 12}},
        {1154, L"Static", {50, 76, 8, 7}},
        {1096, L"Edit", {62, 74, 54, 12}},
        {1109, L"ComboBox", {128, 74, 54, 0}},
        {1151, L"Static", {188, 77, 8, 7}},
        {1114, L"Button", {14, 92, 82, 12}},
        {1116, L"Button", {14, 108, 112, 12}},
        {1078, L"Button", {212, 56, 46, 12}},
        {1139, L"SysDateTimePick32", {266, 56, 54, 12}},
        {1162, L"Static", {332, 56, 46, 12}},
        {1146, L"Static", {224, 74, 22, 12}},
        {1140, L"SysDateTimePick32", {266, 74, 54, 12}},
        {1161, L"Static", {332, 74, 46, 12}},
        {1172, L"Button", {212, 92, 40, 12}},
        {1098, L"Edit", {266, 92, 28, 12}},
        {1083, L"msctls_updown32", {0, 0, 0, 0}},
        {1178, L"Static", {308, 92, 22, 12}},
        {1155, L"Static", {334, 95, 8, 7}},
        {1171, L"Button", {212, 108, 48, 12}},
        {1097, L"Edit", {266, 108, 54, 12}},
        {1165, L"Static", {308, 92, 22, 12}},
        {1177, L"Static", {8, 132, 378, 186}},
        {1164, L"Button", {8, 324, 20, 14}},
        {1167, L"Button", {66, 324, 50, 14}},
        {12, L"Button", {120, 324, 74, 14}},
        {11, L"Button", {198, 324, 74, 14}},
        {1, L"Button", {276, 324, 50, 14}},
        {2, L"Button", {330, 324, 50, 14}},
    };
    std::vector<std::wstring> seen, expected;
    // The expected client size is in dialog units here. It can be turned into pixels only inside
    // the step, because MapDialogRect needs the open dialog and its font.
    RECT client{}, expectedClient{0, 0, 388, 346};
    std::wstring tooltips;
    std::wstring hiddenOnes;
    // Results are copied into the test's locals, because the dialog's windows are gone once
    // RunDialog returns.
    RunDialog({[&] {
        HWND dialog = Dialog();
        GetClientRect(dialog, &client);
        MapDialogRect(dialog, &expectedClient);
        // GW_CHILD starts at the top of the z-order and GW_HWNDNEXT goes down it. For a dialog's
        // controls this is also the tab order, so the walk itself yields the order under test.
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT rect = ClientRectOf(dialog, child);
            const int id = GetDlgCtrlID(child);
            std::wstring line = std::to_wstring(id) + L" " + ClassOf(child);
            if (IsMarker(id)) {
                seen.push_back(line);
                continue;
            }
            line += L" " + std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top);
            if (Sized(id))
                line += L" " + std::to_wstring(rect.right - rect.left) + L"x" +
                        std::to_wstring(rect.bottom - rect.top);
            seen.push_back(line);
        }
        for (const TemplateItem& item : items) {
            RECT rect{item.units.left, item.units.top, item.units.left + item.units.right,
                      item.units.top + item.units.bottom};
            MapDialogRect(dialog, &rect);
            std::wstring line = std::to_wstring(item.id) + L" " + item.className;
            if (IsMarker(item.id)) {
                expected.push_back(line);
                continue;
            }
            // The up-down's expected place is read from the live control, since it depends on the
            // buddy and not on the template. What is tested for it is the order, the class and
            // that it begins no further right than the edit's right edge.
            if (item.id == Dlg::DaysUpDownId) {
                // The up-down sits at the right end of its buddy, the days edit, which it narrows.
                const RECT self = ClientRectOf(dialog, Item(Dlg::DaysUpDownId));
                EXPECT_LE(self.left, ClientRectOf(dialog, Item(Dlg::DaysEditId)).right);
                line += L" " + std::to_wstring(self.left) + L"," + std::to_wstring(self.top);
            } else {
                line += L" " + std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top);
            }
            if (Sized(item.id))
                line += L" " + std::to_wstring(rect.right - rect.left) + L"x" +
                        std::to_wstring(rect.bottom - rect.top);
            expected.push_back(line);
        }
        // Gathers the ids that are not visible, in the order of this list, each followed by a
        // space; the expected text therefore ends in a space.
        for (int id : {Dlg::ShowPanelId, Dlg::SingleDocumentId, Dlg::HiddenTextId, Dlg::ForceEndTimeId,
                       Dlg::DaysLabelId})
            hiddenOnes += Shown(id) ? L"" : std::to_wstring(id) + L" ";
        // The tooltip belongs to the button object, not to the window, so the object is looked up
        // from the handle. A control that is not a TBmpTxtButton adds "?" to the text and so makes
        // the comparison fail.
        for (int id : {Dlg::HelpId, Dlg::CloneAllId, Dlg::LoadScheduleId, Dlg::SaveScheduleId}) {
            auto* button = dynamic_cast<ZELControls::TBmpTxtButton*>(OWL::TWindow::GetWindowPtr(Item(id)));
            tooltips += std::wstring(button ? button->GetTooltipText().c_str() : L"?") + L"|";
        }
    }});
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(client.right, expectedClient.right);
    EXPECT_EQ(client.bottom, expectedClient.bottom);
    EXPECT_EQ(hiddenOnes, L"1113 1116 1097 1114 1165 ");
    EXPECT_EQ(tooltips, L"Get Help|Creates a new schedule file and new, blank documents based on current "
                        L"selected documents with the same settings|Loads previously saved Horolan settings "
                        L"from a .zelhoro file|Saves Horolan settings to a .zelhoro file|");
}

// Follows one typed value from the field through OK into the current record, the global object's
// timing and the records of the other types.
TEST_F(SettingsDialogTest, OkStoresWhatWasTypedAndTheScheduleTakesIt) {
    for (int i = 0; i < 3; ++i)
        NewDocument();
    // The fields show these times in minutes: 300 s reads 5.0 and 3600 s reads 60.0.
    Schedule(3, 300, 3600);
    std::wstring caption, record, every;
    bool saveEnabled = false;
    RunDialog({[&] {
                   caption = DialogObject()->GetWindowText();
                   record = ItemText(Dlg::RecordEditId);
                   every = ItemText(Dlg::EveryEditId);
                   saveEnabled = Enabled(Dlg::SaveScheduleId);
                   // The field is in minutes, so 20 has to arrive in the record as 1200 s. The
                   // click on OK follows in a step of its own, one timer tick later.
                   Type(Dlg::EveryEditId, L"20");
               },
               [&] { Click(IDOK); }});
    EXPECT_EQ(caption, L"Horolan Settings");
    EXPECT_EQ(record, L"5.0");
    EXPECT_EQ(every, L"60.0");
    EXPECT_TRUE(saveEnabled);
    EXPECT_EQ(warningsLeftOpen, 0);
    const ScheduleSettings& stored = global->CurrentRecord();
    EXPECT_DOUBLE_EQ(stored.everySeconds, 1200.0);
    EXPECT_DOUBLE_EQ(stored.idleGapSeconds, 300.0);
    EXPECT_DOUBLE_EQ(stored.cycleSeconds, 300.0);
    EXPECT_DOUBLE_EQ(global->Timing().recordSeconds, 300.0);
    EXPECT_TRUE(global->ShowsPanel());
    for (const HwTypeSettings& other : global->Records())
        EXPECT_DOUBLE_EQ(other.settings.everySeconds, 1200.0) << "every type takes the stored record";
}

// One row of the rules table: the set-up of a schedule and what the dialog must show for it right
// after opening. An empty marker text means that the marker is hidden.
struct RuleCase {
    const char* name;
    int type;
    int files;
    double record;
    double every;
    bool forceEnd;
    // With {-1} the other three numbers become 0 and are not read.
    int window[4]; // from hour, minute, to hour, minute; from hour -1 for none
    std::wstring recordMarker;
    std::wstring everyMarker;
    bool saveEnabled;
};

// Opens the dialog once per row, with the schedule already in the records, so the rules are tested
// as they are applied on opening, without any typing.
TEST_F(SettingsDialogTest, TheRulesMarkTheFieldsAndEnableSave) {
    const std::wstring wake = L"The wake up time for each Tx takes about 30 s.";
    // The limits in the rows can be worked out. For the pod the interval must cover recording plus
    // 30 s for each file: 2 * (60 + 30) = 180 and 1 * (300 + 30) = 330. A window from 9:00 to 9:04
    // is 240 s, too short for 300 s, while one to 9:05 fits exactly. 23:00 to 1:00 gives 7200 s,
    // and equal times count as 86400 s. In the last row both rules are broken, yet only the
    // interval is marked.
    const std::vector<RuleCase> cases = {
        {"no data file", HwNone, 0, 300, 3600, false, {-1}, L"", L"", false},
        {"three files", HwNone, 3, 300, 3600, false, {-1}, L"", L"", true},
        {"pod wake-up",
         HwPod,
         2,
         60,
         150,
         false,
         {-1},
         L"",
         L"Invalid Time Setting: " + wake + L"\nYour \"Every\" time must be at least 180 s.",
         false},
        {"pod force end 30 s",
         HwPod,
         1,
         30,
         3600,
         true,
         {-1},
         L"Recording Time Too Short: " + wake + L"\nYour recording time must be at least 31 s.",
         L"",
         false},
        {"pod force end 31 s", HwPod, 1, 31, 3600, true, {-1}, L"", L"", true},
        {"interval too short",
         HwNone,
         1,
         600,
         300,
         false,
         {-1},
         L"",
         L"Invalid Time Setting: The \"Every\" time is too short for the\nselected Vexil data files.\nYour "
         L"\"Every\" time must be at least 600 s.",
         false},
        {"window too short",
         HwNone,
         1,
         300,
         3600,
         false,
         {9, 0, 9, 4},
         L"Recording Time Too Long: The recording time is too long for the\ncurrent schedule start and end "
         L"times.",
         L"",
         false},
        {"window just long enough", HwNone, 1, 300, 3600, false, {9, 0, 9, 5}, L"", L"", true},
        {"window over midnight", HwNone, 1, 7200, 7200, false, {23, 0, 1, 0}, L"", L"", true},
        {"equal times are a day", HwNone, 1, 7200, 86400, false, {9, 0, 9, 0}, L"", L"", true},
        {"pod rule hides the window rule",
         HwPod,
         1,
         300,
         300,
         false,
         {9, 0, 9, 4},
         L"",
         L"Invalid Time Setting: " + wake + L"\nYour \"Every\" time must be at least 330 s.",
         false},
    };
    for (const RuleCase& rule : cases) {
        SCOPED_TRACE(rule.name);
        // The row before may have left the pod's kind and proxy behind. Both go back to None
        // first, as UseType does not replace the proxy for HwNone.
        global->SetHwKind(HwNone);
        global->SetHwTypeNone(global->Records());
        // Documents stay open from row to row, so their number never shrinks. A row with fewer
        // files takes the first ones through the count given to Schedule.
        while (static_cast<int>(documents.size()) < rule.files)
            NewDocument();
        ScheduleSettings& record = Schedule(rule.files, rule.record, rule.every);
        // Unit 2 shows a time in seconds, so values such as 31 s and 150 s appear in the field as
        // whole numbers.
        record.recordUnit = record.everyUnit = 2;
        record.forceEndTime = rule.forceEnd;
        // Switched off first, because DailyWindow can only switch it on and the record keeps its
        // state from the row before.
        record.useFromTo = false;
        if (rule.window[0] >= 0)
            DailyWindow(record, rule.window[0], rule.window[1], rule.window[2], rule.window[3]);
        // Schedule filled the record of the type that was current then, None. The copy gives the
        // other types the same settings, so the type chosen next opens with the row's values.
        for (HwTypeSettings& other : global->Records())
            other.settings = record;
        UseType(rule.type);
        std::wstring recordMarker, everyMarker;
        bool saveEnabled = false;
        // The run has no closing step; RunDialog cancels the dialog after this one.
        RunDialog({[&] {
            recordMarker = MarkerText(Dlg::RecordRuleMarkerId);
            everyMarker = MarkerText(Dlg::EveryRuleMarkerId);
            saveEnabled = Enabled(Dlg::SaveScheduleId);
        }});
        EXPECT_EQ(recordMarker, rule.recordMarker);
        EXPECT_EQ(everyMarker, rule.everyMarker);
        EXPECT_EQ(saveEnabled, rule.saveEnabled);
    }
}

// The typed 5 minutes are 300 s, less than the 600 s recording, so OK has to refuse.
TEST_F(SettingsDialogTest, OkWithABrokenRuleWarnsAndKeepsTheDialogOpen) {
    NewDocument();
    Schedule(1, 600, 3600);
    bool warned = false, stillOpen = false;
    // The click on OK opens a modal warning, yet the next step still runs, because timer ticks
    // also arrive in the warning's own message loop.
    RunDialog({[&] { Type(Dlg::EveryEditId, L"5"); }, [&] { Click(IDOK); },
               [&] {
                   warned = Warning() != nullptr;
                   // Posted and not sent, so the step returns before the warning closes. The step
                   // after it then finds the dialog without the warning in front.
                   PostMessageW(Warning(), WM_COMMAND, IDCANCEL, 0);
               },
               [&] { stillOpen = Dialog() != nullptr; }});
    EXPECT_TRUE(warned);
    EXPECT_TRUE(stillOpen);
    EXPECT_DOUBLE_EQ(global->CurrentRecord().everySeconds, 3600.0) << "nothing stored";
}

// A fraction is refused only by its unit: 1.5 is marked once the unit is seconds, and typing 2
// clears the marker again.
TEST_F(SettingsDialogTest, TypedSecondsMustBeWhole) {
    NewDocument();
    Schedule(1, 300, 3600);
    std::wstring marker, okMarker;
    RunDialog({[&] {
                   // The first entry of the units list is seconds. The marker is read in the
                   // following step, after the dialog has had a tick to apply the rule.
                   Pick(Dlg::RecordUnitsId, 0);
                   Type(Dlg::RecordEditId, L"1.5");
               },
               [&] {
                   marker = MarkerText(Dlg::RecordRuleMarkerId);
                   Type(Dlg::RecordEditId, L"2");
               },
               [&] { okMarker = MarkerText(Dlg::RecordRuleMarkerId); }});
    EXPECT_EQ(marker, L"Invalid Seconds: Seconds must be whole numbers.");
    EXPECT_EQ(okMarker, L"");
}

// Takes the days field through 1, 2, 0 and 31 and then ticks Every day, recording the marker and
// both labels after each change.
TEST_F(SettingsDialogTest, DaysOutsideTheRangeAreMarkedAndTheLabelFollowsTheNumber) {
    NewDocument();
    ScheduleSettings& record = Schedule(1, 300, 3600);
    record.everyDay = false;
    record.forDays = 1;
    struct Seen {
        std::wstring marker;
        bool day, days;
    };
    std::vector<Seen> seen;
    // Runs at the start of a step, so it records the outcome of the change made by the step
    // before.
    auto look = [&] {
        seen.push_back({MarkerText(Dlg::DaysMarkerId), Shown(Dlg::DayLabelId), Shown(Dlg::DaysLabelId)});
    };
    RunDialog({[&] {
                   look();
                   Type(Dlg::DaysEditId, L"2");
               },
               [&] {
                   look();
                   Type(Dlg::DaysEditId, L"0");
               },
               [&] {
                   look();
                   Type(Dlg::DaysEditId, L"31");
               },
               [&] {
                   look();
                   Click(Dlg::EveryDayId);
               },
               [&] { look(); }});
    const std::wstring range = L"Invalid Number of Days: Number of days must be in the range 1 to 30.";
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].marker, L"");
    EXPECT_TRUE(seen[0].day);
    EXPECT_FALSE(seen[0].days);
    EXPECT_EQ(seen[1].marker, L"");
    EXPECT_FALSE(seen[1].day);
    EXPECT_TRUE(seen[1].days);
    // Entries 2 and 3 belong to 0 and 31, the values just outside the range. The plural label left
    // by the earlier 2 stays on for both.
    for (int i : {2, 3}) {
        EXPECT_EQ(seen[i].marker, range);
        EXPECT_TRUE(seen[i].days) << "the label keeps its state";
    }
    EXPECT_EQ(seen[4].marker, L"") << "Every day clears the marker";
}

// The record keeps days that its stored forms carry: the field's only when they are a valid count.
TEST_F(SettingsDialogTest, EveryDayClosesWithOkWhateverTheDisabledDaysFieldHolds) {
    // Every row starts from 12 stored days. 45, an empty field and 0 leave the 12 in place, while
    // 3 is within 1 to 30 and replaces it.
    NewDocument();
    const struct {
        const wchar_t* typed;
        int stored;
    } cases[] = {{L"45", 12}, {L"", 12}, {L"0", 12}, {L"3", 3}};
    for (const auto& c : cases) {
        // Filled anew for each row, because the OK of the row before stored Every day and perhaps
        // another number.
        ScheduleSettings& record = Schedule(1, 300, 3600);
        record.everyDay = false;
        record.forDays = 12;
        RunDialog({[&] { Type(Dlg::DaysEditId, c.typed); }, [&] { Click(Dlg::EveryDayId); },
                   [&] { Click(IDOK); }});
        EXPECT_EQ(warningsLeftOpen, 0);
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(global->CurrentRecord().everyDay);
        EXPECT_EQ(global->CurrentRecord().forDays, c.stored) << "typed " << testing::PrintToString(c.typed);
    }
}

// Both flags start as true, the opposite of what is expected, so a step that did not run would
// make the test fail.
TEST_F(SettingsDialogTest, LoadAndSaveAreDisabledWhileTheRecordedDocumentSamples) {
    DataDocument* document = NewDocument();
    Schedule(1, 300, 3600);
    ASSERT_EQ(document->StartSampling(600), S_OK);
    bool load = true, save = true;
    RunDialog({[&] {
        load = Enabled(Dlg::LoadScheduleId);
        save = Enabled(Dlg::SaveScheduleId);
    }});
    EXPECT_FALSE(load);
    EXPECT_FALSE(save);
    document->StopSampling();
}

// Covers singular and plural, and the unit picked for a time: 45 s stays in seconds, 90 s becomes
// 1.5 mins and 3600 s becomes 1 hour. Without a daily window the text ends in a space.
TEST_F(SettingsDialogTest, TheSummaryNamesTheTimesAndTheDailyWindow) {
    struct SummaryCase {
        double record, every;
        bool window;
        std::wstring expected; // %1 and %2: the pickers' texts
    };
    const std::vector<SummaryCase> cases = {
        {300, 3600, true, L"Record 5 mins every 1 hour from %1 to %2"},
        {60, 7200, false, L"Record 1 min every 2 hours "},
        {45, 90, false, L"Record 45 s every 1.5 mins "},
    };
    NewDocument();
    for (const SummaryCase& summary : cases) {
        ScheduleSettings& record = Schedule(1, summary.record, summary.every);
        record.useFromTo = false;
        if (summary.window)
            DailyWindow(record, 9, 0, 17, 0);
        std::wstring from, to;
        RunDialog({[&] {
                       // The pickers write times in the format of the user's Windows settings, so
                       // their texts are read from the dialog and put in for %1 and %2.
                       from = ItemText(Dlg::FromPickerId);
                       to = ItemText(Dlg::ToPickerId);
                   },
                   [&] { Click(IDOK); }});
        std::wstring expected = summary.expected;
        if (summary.window) {
            expected.replace(expected.find(L"%1"), 2, from);
            expected.replace(expected.find(L"%2"), 2, to);
        }
        EXPECT_EQ(std::wstring(global->CurrentRecord().summary.c_str()), expected);
    }
}

TEST_F(SettingsDialogTest, TheDailyWindowIsStoredAsTimesOfDayWithTheEndOnTheNextDayWhenNotLater) {
    NewDocument();
    // 6:00 after a start at 22:00 is 21600 + 86400 = 108000. With 9:00 for both, the end is 32400
    // + 86400 = 118800, a full day later.
    for (auto [fromHour, toHour, end] : {std::tuple{22, 6, 108000.0}, std::tuple{9, 9, 118800.0}}) {
        ScheduleSettings& record = Schedule(1, 300, 3600);
        DailyWindow(record, fromHour, 0, toHour, 0);
        RunDialog({[&] { Click(IDOK); }});
        EXPECT_DOUBLE_EQ(global->CurrentRecord().fromTime.LocalValue(), fromHour * 3600.0);
        EXPECT_DOUBLE_EQ(global->CurrentRecord().toTime.LocalValue(), end);
    }
}

// The pod's record begins with a different interval, 7200 s. That shows both that the switch
// overwrites it with the current record and that Cancel brings it back.
TEST_F(SettingsDialogTest, SwitchingTheTypeReplacesTheProxyAndCopiesTheRecordToEveryType) {
    NewDocument();
    ScheduleSettings& record = Schedule(1, 300, 3600);
    record.everySeconds = 3600;
    global->Records()[HwPod].settings.everySeconds = 7200;
    bool forceShownForPod = false, forceShownForNone = true, podProxy = false, recordsEqual = false;
    RunDialog({[&] { Pick(Dlg::HwTypeListId, 1); },
               [&] {
                   forceShownForPod = Shown(Dlg::ForceEndTimeId);
                   podProxy = dynamic_cast<JNHoroPodProxy*>(&global->Proxy()) != nullptr;
                   const HwTypeRecords& records = global->Records();
                   // Equal records could also be equally empty, so the used first slot is checked
                   // as well.
                   recordsEqual = records[0].settings == records[1].settings &&
                                  records[1].settings == records[2].settings &&
                                  records[1].settings.slots[0].used;
                   Pick(Dlg::HwTypeListId, 0);
               },
               [&] {
                   forceShownForNone = Shown(Dlg::ForceEndTimeId);
                   // The pod is picked again so that Cancel happens while the dialog has another
                   // type than at opening and must undo kind and proxy.
                   Pick(Dlg::HwTypeListId, 1);
               },
               [&] { Click(IDCANCEL); }});
    EXPECT_TRUE(forceShownForPod);
    EXPECT_FALSE(forceShownForNone);
    EXPECT_TRUE(podProxy);
    EXPECT_TRUE(recordsEqual);
    EXPECT_EQ(global->HwKind(), HwNone);
    EXPECT_EQ(dynamic_cast<JNHoroPodProxy*>(&global->Proxy()), nullptr)
        << "Cancel brings the None proxy back";
    EXPECT_DOUBLE_EQ(global->Records()[HwPod].settings.everySeconds, 7200.0);
}

TEST_F(SettingsDialogTest, OpeningWithThePodShowsForceEndTime) {
    NewDocument();
    Schedule(1, 300, 3600);
    UseType(HwPod);
    bool shown = false;
    RunDialog({[&] { shown = Shown(Dlg::ForceEndTimeId); }, [&] { Click(IDOK); }});
    EXPECT_TRUE(shown);
    EXPECT_EQ(global->HwKind(), HwPod);
}

// Cancel restores the settings field by field in effect: the typed interval is dropped, but a
// document slot taken into use while the dialog was open stays used.
TEST_F(SettingsDialogTest, CancelPutsTheTimesBackAndKeepsTheDocumentSlots) {
    NewDocument();
    NewDocument();
    Schedule(1, 300, 3600);
    RunDialog({[&] {
                   Type(Dlg::EveryEditId, L"30");
                   global->Records()[HwNone].settings.slots[1].used = true; // as the subpane's row does
               },
               [&] { Click(IDCANCEL); }});
    EXPECT_DOUBLE_EQ(global->CurrentRecord().everySeconds, 3600.0);
    EXPECT_TRUE(global->CurrentRecord().slots[1].used);
}

// Ends the modal loop with WM_QUIT after the typed interval has already reached the records of all
// types, so the records, the kind and the proxy all have something to be put back.
TEST_F(SettingsDialogTest, ARunEndedByTheHostPutsTheRecordsBackAsCancelDoes) {
    NewDocument();
    Schedule(1, 300, 3600);
    RunDialog({[&] {
        Type(Dlg::EveryEditId, L"30");
        // Switching the type writes what was typed into every record.
        Pick(Dlg::HwTypeListId, 1);
        // The host ends while the dialog is open: its modal loop ends without OK or Cancel.
        PostQuitMessage(0);
    }});
    for (int type = 0; type < HwKindCount; ++type)
        EXPECT_DOUBLE_EQ(global->Records()[type].settings.everySeconds, 3600.0) << type;
    EXPECT_EQ(global->HwKind(), HwNone);
    EXPECT_NE(dynamic_cast<HwTypeProxyBase*>(&global->Proxy()), nullptr);
    EXPECT_EQ(dynamic_cast<JNHoroPodProxy*>(&global->Proxy()), nullptr);
}

// The fraction is cut, not rounded: 90.7 becomes 90. This happens on opening and is not undone by
// Cancel, so the stored time is 90 as well.
TEST_F(SettingsDialogTest, ARecordingTimeOpensInWholeSecondsEvenAfterCancel) {
    NewDocument();
    Schedule(1, 90.7, 3600).recordUnit = 2;
    std::wstring shown;
    RunDialog({[&] { shown = ItemText(Dlg::RecordEditId); }, [&] { Click(IDCANCEL); }});
    EXPECT_EQ(shown, L"90.0");
    EXPECT_DOUBLE_EQ(global->CurrentRecord().recordSeconds, 90.0);
}

// The stimulator has no entry in the type list, so nothing is selected. OK must not take the
// missing selection for a change to another type.
TEST_F(SettingsDialogTest, AStimulatorScheduleKeepsItsTypeAndProxy) {
    NewDocument();
    Schedule(1, 300, 3600);
    UseType(HwStim);
    int selection = 0;
    RunDialog(
        {[&] { selection = static_cast<int>(SendMessageW(Item(Dlg::HwTypeListId), CB_GETCURSEL, 0, 0)); },
         [&] { Click(IDOK); }});
    EXPECT_EQ(selection, CB_ERR);
    EXPECT_EQ(global->HwKind(), HwStim);
    EXPECT_NE(dynamic_cast<KMStimProxy*>(&global->Proxy()), nullptr);
}

// Works the typed list inside the open dialog, with its entries replaced by known ones.
TEST_F(SettingsDialogTest, TheTypeListCarriesValues) {
    bool selectedStim = true, readEmpty = true, untouched = false;
    int duplicate = -1;
    RunDialog({[&] {
        auto* list =
            dynamic_cast<TypedComboBox<THoroHwType>*>(OWL::TWindow::GetWindowPtr(Item(Dlg::HwTypeListId)));
        ASSERT_TRUE(list);
        list->ClearList();
        list->AddItem(HoroHwNone, L"None");
        list->AddItem(HoroHwJNPod, L"JN Horolan Pod");
        // Preset to a value that is not in the list. Reading without a selection must return false
        // and leave this variable alone.
        THoroHwType value = HoroHwKMStim;
        readEmpty = list->GetSelectedValue(value);
        untouched = value == HoroHwKMStim;
        selectedStim = list->SelectValue(HoroHwKMStim);
        // The pod's value is now at index 1 and index 2; selecting by value has to stop at 1.
        list->AddItem(HoroHwJNPod, L"again");
        list->SelectValue(HoroHwJNPod);
        duplicate = list->GetSelIndex();
    }});
    EXPECT_FALSE(readEmpty);
    EXPECT_TRUE(untouched);
    EXPECT_FALSE(selectedStim);
    EXPECT_EQ(duplicate, 1) << "the first item with the value";
}

TEST_F(SettingsDialogTest, HelpAsksTheHostForTheSetupTopic) {
    RunDialog({[&] { Click(Dlg::HelpId); }});
    EXPECT_NE(std::find(printed.begin(), printed.end(), "help: Horo_Setup HorolanHelp"), printed.end());
}

// Repeats the dialog set-up with Autosave on. The flag is kept in two places, the record and the
// global object, and the tests follow both.
class AutosaveTest : public SettingsDialogTest {
protected:
    // The current record over the documents, with Autosave on in the record and the global object.
    ScheduleSettings& AutosaveSchedule() {
        // Uses the documents that exist at the time of the call, so they have to be created first.
        ScheduleSettings& record = Schedule(static_cast<int>(documents.size()), 60, 3600);
        record.autosave = true;
        global->SetAutosave(true);
        return record;
    }
};

// The global flag goes off while the dialog is open and comes back with Cancel, although OK was
// refused in between.
TEST_F(AutosaveTest, ANeverSavedFileBlocksOkAndCancelPutsTheFlagBack) {
    NewDocument();
    AutosaveSchedule();
    std::wstring marker;
    bool warned = false, globalFlagWhileOpen = true;
    RunDialog({[&] {
                   marker = MarkerText(Dlg::AutosaveMarkerId);
                   globalFlagWhileOpen = global->Autosave();
                   Click(IDOK);
               },
               [&] {
                   warned = Warning() != nullptr;
                   PostMessageW(Warning(), WM_COMMAND, IDCANCEL, 0);
               },
               [&] { Click(IDCANCEL); }});
    EXPECT_EQ(marker, L"Cannot Autosave: You must save all Vexil data files to\nenable autosave.");
    EXPECT_TRUE(warned);
    EXPECT_FALSE(globalFlagWhileOpen) << "set again only when the settings are stored";
    EXPECT_TRUE(global->Autosave()) << "Cancel puts the flag of the opening back";
}

// Here, unlike with a file that was never saved, the flag stays off after Cancel, because the
// refusal came from the opening itself. The message is compared by its first 40 characters.
TEST_F(AutosaveTest, AGlpFileTurnsAutosaveOffAsTheDialogOpens) {
    DataDocument* document = NewSavedDocument(L"glp.zelvxl");
    document->Content().setup.glp = true;
    AutosaveSchedule();
    bool checked = true;
    RunDialog({[&] { checked = SendMessageW(Item(Dlg::AutosaveId), BM_GETCHECK, 0, 0) == BST_CHECKED; },
               [&] { Click(IDCANCEL); }});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, 40), "Horolan: A Vexil data file has GLP statu");
    EXPECT_FALSE(checked);
    EXPECT_FALSE(global->Autosave()) << "the refusal stands after Cancel";
}

// Slot 0 names another file, slot 1 names its document's file in lower case and slot 2 has no
// document. The three take different ways at OK: new name without a save, save plus the host's
// spelling, and no change.
TEST_F(AutosaveTest, OkSavesEachFileUnderItsOwnNameAndTakesTheHostsSpelling) {
    DataDocument* named = NewSavedDocument(L"Named.zelvxl");
    DataDocument* spelled = NewSavedDocument(L"Spelled.zelvxl");
    ScheduleSettings& record = AutosaveSchedule();
    // The lower-case path still means the same file on Windows, so the slot counts as naming its
    // document.
    ZEL::String lower(spelled->Path().c_str());
    lower.MakeLower();
    record.slots[0].path = L"C:\\Data\\Other.zelvxl";
    record.slots[1].path = lower;
    // A slot whose document cannot tell its file keeps the path it has.
    record.slots[2].used = true;
    record.slots[2].path = L"C:\\Data\\Kept.zelvxl";
    record.slots[2].document = nullptr;
    record.slots[2].view = nullptr;
    // The global object keeps its own document slots beside those in the records, so both have to
    // start with the same paths.
    global->DocSlots() = record.slots;
    // Both documents are marked as changed, so that a cleared mark afterwards proves a save.
    named->SetModified(true);
    spelled->SetModified(true);
    RunDialog({[&] { Click(IDOK); }});
    EXPECT_EQ(warningsLeftOpen, 0);
    EXPECT_TRUE(global->Autosave());
    EXPECT_FALSE(spelled->IsModified()) << "saved under its own name";
    EXPECT_TRUE(named->IsModified()) << "a slot named otherwise takes the name without a save";
    for (const HwTypeSettings& each : global->Records()) {
        EXPECT_EQ(std::wstring(each.settings.slots[0].path.c_str()), named->Path());
        EXPECT_EQ(std::wstring(each.settings.slots[1].path.c_str()), spelled->Path());
        EXPECT_EQ(std::wstring(each.settings.slots[2].path.c_str()), L"C:\\Data\\Kept.zelvxl");
    }
}

// The document is saved once, so it has a path and passes the check for never-saved files. Its
// file and folder are then removed, and the save at OK fails.
TEST_F(AutosaveTest, AFailedSaveAtOkSaysSoAndKeepsTheDialogOpen) {
    const std::wstring gone = files / L"gone";
    CreateDirectoryW(gone.c_str(), nullptr);
    DataDocument* document = NewDocument();
    std::wstring error;
    ASSERT_TRUE(document->Save(gone + L"\\lost.zelvxl", false, error));
    DeleteFileW((gone + L"\\lost.zelvxl").c_str());
    RemoveDirectoryW(gone.c_str());
    ScheduleSettings& record = AutosaveSchedule();
    // The slot has to name the document's own file; with another name OK would take the new name
    // without trying to save.
    record.slots[0].path = document->Path().c_str();
    global->DocSlots() = record.slots;
    bool stillOpen = false, checked = true, flag = true;
    // The second step runs after OK has failed. The dialog must still be there, with the check box
    // and the global flag both off.
    RunDialog({[&] { Click(IDOK); },
               [&] {
                   stillOpen = Dialog() != nullptr;
                   flag = global->Autosave();
                   checked = SendMessageW(Item(Dlg::AutosaveId), BM_GETCHECK, 0, 0) == BST_CHECKED;
               }});
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(checked);
    EXPECT_FALSE(flag);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Cannot Autosave: You must save all Vexil data files to\nenable autosave.");
}

} // namespace
