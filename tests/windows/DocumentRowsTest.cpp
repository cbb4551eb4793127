// The document rows of the no-hardware subpane as real windows over the host's documents: how the rows
// are listed from the record's slots and the open documents, Open and Open All, the close check, and
// closing every document.
#include "controls/BalloonCheckBox.h"
#include "controls/ErrorProvider.h"
#include "host/vexil/documents/DocumentManager.h"
#include "schedule/TickRunner.h"
#include "tests/windows/SubpaneHost.h"
#include "windows/ModuleWindows.h"
#include "windows/NoneHwTypeSubpane.h"

#include <algorithm>

namespace {

using namespace VexilHorolan;
using Rows = NoneHwTypeSubpane;

class DocumentRows : public SubpaneHost {
protected:
    // A slot that names a data file, open or not.
    static DocSlot Named(const std::wstring& path, bool selected = false, DataDocument* open = nullptr) {
        DocSlot slot;
        slot.used = selected;
        slot.path = path.c_str();
        slot.marked = true;
        slot.view = open ? open->View() : nullptr;
        slot.document = open ? open->Data() : nullptr;
        return slot;
    }
    // A data file saved in the test's folder and closed again; its path.
    std::wstring ClosedFile(const wchar_t* name) {
        DataDocument* document = SavedDocument(name, true);
        Services().Documents().Close(*document);
        return folder / name;
    }
    // Whether the transcript captured since CaptureTranscript holds the line.
    static bool HasLine(const std::string& transcript, const std::string& line) {
        // The line break put before both texts lets the first line match as well, and the one at
        // the end keeps a longer line with the same start from matching.
        return ("\n" + transcript).find("\n" + line + "\n") != std::string::npos;
    }
    static std::wstring Text(const ZEL::String& text) { return text.c_str(); }
};

TEST_F(DocumentRows, SlotRowsComeFirstThenTheDocumentsNoSlotHolds) {
    DataDocument* first = SavedDocument(L"first.zelvxl", true);
    DataDocument* extra = LooseDocument();
    ScheduleSettings& record = EmptyRecord();
    record.slots[0] = Named(folder / L"first.zelvxl", true, first);
    // This file is never created: listing a row does not need the file to exist.
    record.slots[1] = Named(folder / L"closed.zelvxl");
    Rows& rows = Create<Rows>();

    ASSERT_EQ(rows.ListedRowCount(), 3);
    EXPECT_EQ(rows.RowView(0), first->View());
    EXPECT_EQ(rows.RowView(1), nullptr);
    EXPECT_EQ(rows.RowView(2), extra->View());
    const std::wstring extraName = extra->Title() + L".zelvxl";
    // The listed name of an open document is its file name, that of a closed slot its whole path.
    // A document that was never saved has no path, so its title with the extension serves as full
    // path too.
    const struct {
        std::wstring listed, display, full;
    } expected[] = {
        {L"first.zelvxl", L"first", folder / L"first.zelvxl"},
        {folder / L"closed.zelvxl", L"closed", folder / L"closed.zelvxl"},
        {extraName, extra->Title(), extraName},
    };
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Text(rows.ListedName(row)), expected[row].listed) << row;
        EXPECT_EQ(Text(rows.DisplayName(row)), expected[row].display) << row;
        EXPECT_EQ(Text(rows.FullPath(row)), expected[row].full) << row;
        EXPECT_TRUE(ItemVisible(Rows::CheckBoxId(row))) << row;
        EXPECT_EQ(ItemText(Rows::CheckBoxId(row)), expected[row].display) << row;
        EXPECT_EQ(rows.CheckBox(row).BalloonContent, expected[row].full) << row;
    }
    // The first row after the listed ones must be hidden.
    EXPECT_FALSE(ItemVisible(Rows::CheckBoxId(3)));
    // A closed file cannot be selected or deselected; its row offers the Open button instead.
    EXPECT_FALSE(ItemEnabled(Rows::CheckBoxId(1))) << "the closed file's row";
    EXPECT_TRUE(ItemVisible(Rows::OpenButtonId(1)));
    EXPECT_FALSE(ItemVisible(Rows::OpenButtonId(0)));
    EXPECT_TRUE(ItemVisible(Rows::OpenAllId));
    EXPECT_FALSE(ItemVisible(Rows::ShowFullPathId));
}

TEST_F(DocumentRows, DocumentNames) {
    DataDocument* saved = SavedDocument(L"day1.zelvxl", true);
    DataDocument* upper = SavedDocument(L"NIGHT.ZELVXL.zelvxl", true);
    DataDocument* unsaved = LooseDocument();
    const std::wstring untitled = unsaved->Title() + L".zelvxl";
    // Asking for the path changes nothing for an unsaved document, which falls back to its title
    // with the extension. A name that already ends in the extension in capitals does not get a
    // second one.
    const struct {
        DataDocument* document;
        bool preferPath;
        std::wstring name;
    } cases[] = {
        {saved, false, L"day1.zelvxl"}, {saved, true, folder / L"day1.zelvxl"}, {unsaved, false, untitled},
        {unsaved, true, untitled},      {upper, false, L"NIGHT.ZELVXL"},
    };
    for (const auto& c : cases) {
        // Old text in the argument shows whether the function replaces it.
        ZEL::String name(L"old");
        EXPECT_TRUE(HwTypeSubpaneBase::GetDocumentFileName(c.document->Unknown(), name, c.preferPath));
        EXPECT_EQ(Text(name), c.name);
    }
    ZEL::String display;
    EXPECT_TRUE(HwTypeSubpaneBase::MakeDataFileName(upper->Unknown(), display));
    EXPECT_EQ(Text(display), L"NIGHT.ZELVXL") << "only the lower-case extension goes";
    EXPECT_TRUE(HwTypeSubpaneBase::MakeDataFileName(saved->Unknown(), display));
    EXPECT_EQ(Text(display), L"day1");
    ZEL::String name(L"old");
    // Without a document the call fails and also empties the name, so a caller cannot go on with
    // the old text.
    EXPECT_FALSE(HwTypeSubpaneBase::GetDocumentFileName(nullptr, name, true));
    EXPECT_TRUE(name.IsEmpty());
}

// Slot 1 is left empty on purpose. Creating the subpane closes the gap in the record itself: the
// slot moves with its path, its selection and its tx value, so row 1 and slot 1 mean the same file
// afterwards. The open document follows in row 2.
TEST_F(DocumentRows, SlotsThatHoldFilesMoveUpSoThatRowsAndSlotsLineUp) {
    ScheduleSettings& record = EmptyRecord();
    record.slots[0] = Named(ClosedFile(L"a.zelvxl"));
    record.slots[2] = Named(ClosedFile(L"c.zelvxl"), true);
    record.slots[2].tx = 5;
    DataDocument* extra = LooseDocument();
    Rows& rows = Create<Rows>();

    ASSERT_EQ(rows.ListedRowCount(), 3);
    EXPECT_EQ(Text(rows.DisplayName(1)), L"c");
    EXPECT_EQ(Text(record.slots[1].path), folder / L"c.zelvxl");
    EXPECT_EQ(record.slots[1].tx, 5);
    EXPECT_EQ(rows.CheckBox(1).GetCheck(), UINT(BST_CHECKED)) << "the selection stays with its file";
    EXPECT_EQ(rows.RowView(2), extra->View()) << "the free row is the first that holds no file";
}

// Here neither a view nor a document is set, nor the marked flag that Named sets; the path alone
// is enough for a row and must not be cleared.
TEST_F(DocumentRows, ASlotThatOnlyNamesItsFileKeepsIt) {
    ScheduleSettings& record = EmptyRecord();
    record.slots[0].used = true;
    record.slots[0].path = L"C:\\Data\\Kept.zelvxl";
    Rows& rows = Create<Rows>();
    ASSERT_EQ(rows.ListedRowCount(), 1);
    EXPECT_EQ(Text(rows.DisplayName(0)), L"Kept");
    EXPECT_FALSE(rows.CanClose()) << "selected, and not open";
    EXPECT_TRUE(rows.Marker(0).IsWindowVisible());
    EXPECT_EQ(Text(record.slots[0].path), L"C:\\Data\\Kept.zelvxl");
}

TEST_F(DocumentRows, NeverMoreThanEightRows) {
    EmptyRecord();
    for (int i = 0; i < 9; ++i)
        LooseDocument();
    Rows& rows = Create<Rows>();
    // False reports that not every document found a row: nine are open and eight fit.
    EXPECT_FALSE(rows.FillDocumentRows(false, global->CurrentRecord().slots));
    EXPECT_EQ(rows.ListedRowCount(), 8);
}

TEST_F(DocumentRows, TheSelectionStaysWithItsDocument) {
    // The record is not emptied in this test, because it depends on the slot that was filled when
    // the first document was opened.
    DataDocument* first = NewDocument();
    DataDocument* second = NewDocument();
    ASSERT_TRUE(global->CurrentRecord().slots[0].used) << "the first document opened is selected";
    Rows& rows = Create<Rows>();
    EXPECT_EQ(rows.RowView(0), first->View());
    EXPECT_EQ(rows.RowView(1), second->View());
    EXPECT_EQ(rows.CheckBox(0).GetCheck(), UINT(BST_CHECKED));
    EXPECT_EQ(rows.CheckBox(1).GetCheck(), UINT(BST_UNCHECKED));
    EXPECT_TRUE(rows.CanClose());
    const ScheduleSettings& record = global->CurrentRecord();
    EXPECT_TRUE(record.slots[0].used);
    EXPECT_EQ(record.slots[0].document, first->Data());
    EXPECT_FALSE(record.slots[1].used);
    // The second document gets a slot as well, although it is not selected.
    EXPECT_EQ(record.slots[1].view, second->View());
}

TEST_F(DocumentRows, ADocumentClosedSinceIsListedByItsPath) {
    DataDocument* document = SavedDocument(L"gone.zelvxl");
    // Taken before the document closes, to be put back into the slot as a stale view. No open
    // document has this view any more, so creating the rows must replace it with null and list the
    // file by its path.
    IHostDocumentView* closedView = document->View();
    Services().Documents().Close(*document);
    ScheduleSettings& record = EmptyRecord();
    record.slots[0] = Named(folder / L"gone.zelvxl", true);
    record.slots[0].view = closedView;
    Rows& rows = Create<Rows>();
    ASSERT_EQ(rows.ListedRowCount(), 1);
    EXPECT_EQ(rows.RowView(0), nullptr);
    EXPECT_EQ(record.slots[0].view, nullptr);
    EXPECT_TRUE(rows.Marker(0).IsWindowVisible()) << "selected, and not open";
    EXPECT_EQ(rows.Marker(0).GetText(), ZEL::String(L"Vexil data file not currently open."));
}

TEST_F(DocumentRows, OpenOpensTheRowsFile) {
    ScheduleSettings& record = EmptyRecord();
    record.slots[0] = Named(ClosedFile(L"run.zelvxl"), true);
    // Reappears as the value in the global list once the document is open.
    record.slots[0].tx = 3;
    Rows& rows = Create<Rows>();
    ASSERT_TRUE(rows.Marker(0).IsWindowVisible());
    // Capturing starts before the click, so that the line about the opened document falls within
    // it.
    CaptureTranscript();
    ClickIn(Rows::OpenButtonId(0));

    EXPECT_TRUE(HasLine(CapturedTranscript(), "document: run opened " + Utf8(folder / L"run.zelvxl")));
    ASSERT_NE(rows.RowView(0), nullptr);
    EXPECT_EQ(record.slots[0].view, rows.RowView(0));
    EXPECT_NE(record.slots[0].document, nullptr);
    EXPECT_TRUE(ItemEnabled(Rows::CheckBoxId(0)));
    EXPECT_EQ(rows.CheckBox(0).GetCheck(), UINT(BST_CHECKED));
    EXPECT_FALSE(ItemVisible(Rows::OpenButtonId(0)));
    EXPECT_FALSE(rows.Marker(0).IsWindowVisible());
    EXPECT_FALSE(ItemVisible(Rows::OpenAllId));
    // Opening also rebuilds the list: one entry, which points to slot 0 and holds the 3 set above.
    ASSERT_EQ(global->TxList().Count(), 1);
    EXPECT_EQ(global->TxList().SlotIndexAt(0), 0);
    EXPECT_EQ(global->TxList().GetAt(0), 3);
    // The flag may be set only while the document is being opened. If it stayed on, later code
    // would take an unrelated document for that of a row.
    EXPECT_FALSE(global->IsOpeningRowDocument());
}

TEST_F(DocumentRows, AMissingFileAsksBeforeANewDocumentTakesItsRow) {
    ScheduleSettings& record = EmptyRecord();
    record.slots[0] = Named(folder / L"deleted.zelvxl", true);
    record.slots[1] = Named(folder / L"also-deleted.zelvxl", true);
    Rows& rows = Create<Rows>();
    // Queued before the click, because the box opens inside it. No leaves the row as it was, Yes
    // makes a new document in the row of the missing file.
    answerer.Queue(IDNO);
    ClickIn(Rows::OpenButtonId(0));
    EXPECT_EQ(rows.RowView(0), nullptr);
    EXPECT_TRUE(ItemVisible(Rows::OpenButtonId(0)));
    answerer.Queue(IDYES);
    ClickIn(Rows::OpenButtonId(1));
    const std::string question =
        "Horolan: The specified Vexil data file could not be found.\n\nDo you want to "
        "create a new Vexil data file?";
    // Two clicks, two questions: neither answer may lead to a second box for the same row.
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), question), 2);
    ASSERT_NE(rows.RowView(1), nullptr);
    EXPECT_EQ(record.slots[1].view, rows.RowView(1));
    EXPECT_TRUE(ItemVisible(Rows::OpenAllId)) << "row 0 is still closed";
}

TEST_F(DocumentRows, ANewDocumentCanBeMadeForARow) {
    EmptyRecord();
    Rows& rows = Create<Rows>();
    ZEL::String name(L"old");
    // Row 2 is used while rows 0 and 1 are empty: a row does not need others before it.
    ASSERT_TRUE(rows.CreateRowDocument(2, name, true));
    IHostDocumentView* made = rows.RowView(2);
    ASSERT_NE(made, nullptr);
    ZEL::String expected;
    ASSERT_TRUE(Rows::GetDocumentFileName(made, expected, true));
    EXPECT_EQ(Text(name), Text(expected)) << "a new document has no path: its title with the extension";
    EXPECT_NE(Text(name).find(L".zelvxl"), std::wstring::npos);

    // The nearest row numbers outside the range on either side. A refusal also empties the name.
    for (int row : {-1, Rows::RowCount}) {
        name = L"old";
        EXPECT_FALSE(rows.CreateRowDocument(row, name, false)) << row;
        EXPECT_EQ(name.Length(), 0) << row;
    }
}

// The normal font must match the default GUI font in face, height and weight. The bold one shares
// face and height only: its weight is fixed and its character set is the default one, not a copy.
TEST_F(DocumentRows, TheSubpaneKeepsTheGuiFontAndItsBoldForm) {
    EmptyRecord();
    Rows& rows = Create<Rows>();
    const LOGFONTW gui = OWL::TDefaultGUIFont2().GetObject();
    const LOGFONTW normal = rows.GuiFont().GetObject();
    const LOGFONTW bold = rows.BoldFont().GetObject();
    EXPECT_STREQ(normal.lfFaceName, gui.lfFaceName);
    EXPECT_EQ(normal.lfHeight, gui.lfHeight);
    EXPECT_EQ(normal.lfWeight, gui.lfWeight);
    EXPECT_STREQ(bold.lfFaceName, gui.lfFaceName);
    EXPECT_EQ(bold.lfHeight, gui.lfHeight);
    EXPECT_EQ(bold.lfWeight, FW_BOLD);
    EXPECT_EQ(bold.lfCharSet, DEFAULT_CHARSET);
    EXPECT_FALSE(bold.lfUnderline);
}

// Progress is counted over all eight possible rows and not over the closed ones: after three rows
// it is 3 * 100 / 8 = 37.5, shown as 37. The window therefore closes well before 100 percent.
TEST_F(DocumentRows, OpenAllOpensEveryClosedRowAndCountsEightRows) {
    ScheduleSettings& record = EmptyRecord();
    record.slots[0] = Named(ClosedFile(L"r0.zelvxl"));
    record.slots[1] = Named(ClosedFile(L"r1.zelvxl"));
    record.slots[2] = Named(ClosedFile(L"r2.zelvxl"));
    Rows& rows = Create<Rows>();
    CaptureTranscript();
    ClickIn(Rows::OpenAllId);
    const std::string transcript = CapturedTranscript();
    for (int row = 0; row < 3; ++row)
        EXPECT_NE(rows.RowView(row), nullptr) << row;
    EXPECT_TRUE(HasLine(transcript, "progress: Open All open"));
    EXPECT_TRUE(HasLine(transcript, "progress: Open All closed at 37%")) << transcript;
    EXPECT_FALSE(ItemVisible(Rows::OpenAllId));
}

TEST_F(DocumentRows, StopEndsOpenAllAfterTheRowBeingOpened) {
    ScheduleSettings& record = EmptyRecord();
    record.slots[0] = Named(ClosedFile(L"s0.zelvxl"));
    record.slots[1] = Named(ClosedFile(L"s1.zelvxl"));
    record.slots[2] = Named(ClosedFile(L"s2.zelvxl"));
    Rows& rows = Create<Rows>();
    // Pressed before the work starts, yet row 0 is still opened, since Stop is noticed only when
    // progress is reported after a row. One row of eight is 12.5 percent, shown as 12.
    Services().Progress().PressStop();
    CaptureTranscript();
    ClickIn(Rows::OpenAllId);
    const std::string transcript = CapturedTranscript();
    EXPECT_NE(rows.RowView(0), nullptr);
    EXPECT_EQ(rows.RowView(1), nullptr);
    EXPECT_EQ(rows.RowView(2), nullptr);
    EXPECT_TRUE(HasLine(transcript, "progress: Open All closed at 12%")) << transcript;
    EXPECT_TRUE(ItemVisible(Rows::OpenAllId)) << "two rows are still closed";
}

TEST_F(DocumentRows, WhileTheRecordedDocumentSamplesNoRowIsOpened) {
    DataDocument* recorded = NewDocument();
    // IsSampling goes by the recorded document, so it has to be set for the state below to be
    // seen.
    global->SetRecordedDocument(recorded->Data());
    ASSERT_EQ(recorded->Data()->StartSampling(600), S_OK);
    ASSERT_TRUE(global->IsSampling());
    ScheduleSettings& record = EmptyRecord();
    record.slots[0] = Named(ClosedFile(L"later.zelvxl"), true);
    Create<Rows>();
    // The row keeps its button, but disabled, so the user still sees that the file is closed. Open
    // All disappears altogether.
    EXPECT_TRUE(ItemVisible(Rows::OpenButtonId(0)));
    EXPECT_FALSE(ItemEnabled(Rows::OpenButtonId(0)));
    EXPECT_FALSE(ItemVisible(Rows::OpenAllId));
    // Ends the sampling before the fixture takes the documents down.
    recorded->Data()->StopSampling();
}

TEST_F(DocumentRows, NoListedDocumentRefusesToCloseWithTheMarkerAboveTheRows) {
    EmptyRecord();
    Rows& rows = Create<Rows>();
    EXPECT_EQ(rows.ListedRowCount(), 0);
    EXPECT_FALSE(ItemVisible(Rows::CheckBoxId(0)));
    EXPECT_FALSE(ItemVisible(Rows::OpenAllId));
    // The marker checked next belongs to this refusal, so the call has to come first.
    EXPECT_FALSE(rows.CanClose());
    EXPECT_TRUE(rows.NoDocumentMarker().IsWindowVisible());
    EXPECT_EQ(rows.NoDocumentMarker().GetText(),
              ZEL::String(L"You need to select at least one file to use Horolan."));
    const RECT place = ItemPlace(Rows::NoDocumentMarkerId);
    EXPECT_EQ(place.left, rows.HorizontalPixels(6));
    // With no rows listed the marker takes the place of the first one, 15 units down. The next
    // test finds it lower when rows are present.
    EXPECT_EQ(place.top, rows.VerticalPixels(15));
}

TEST_F(DocumentRows, TheCloseCheck) {
    DataDocument* open = SavedDocument(L"open.zelvxl", true);
    const std::wstring closed = ClosedFile(L"closed.zelvxl");
    // Closing needs at least one selected row, and each selected row must be open. A selected
    // closed file gets the marker of its own row; with nothing selected the general marker appears
    // instead.
    const struct {
        bool openSelected, closedSelected;
        bool closes;
        bool openMarked, closedMarked, noDocumentMarked;
        // In dialog units, and read only in the case that shows the general marker. Two listed
        // rows put it at 51, that is 36 units below its place without rows.
        int markerLine;
    } cases[] = {
        {true, false, true, false, false, false, 0},
        {false, true, false, false, true, false, 0},
        {false, false, false, false, false, true, 51},
    };
    for (const auto& c : cases) {
        // Each round begins with an emptied record and a new subpane, so no selection or marker
        // carries over.
        ScheduleSettings& record = EmptyRecord();
        record.slots[0] = Named(folder / L"open.zelvxl", c.openSelected, open);
        record.slots[1] = Named(closed, c.closedSelected);
        Rows& rows = Create<Rows>();
        EXPECT_EQ(rows.CanClose(), c.closes) << c.openSelected << c.closedSelected;
        EXPECT_EQ(rows.Marker(0).IsWindowVisible(), c.openMarked);
        EXPECT_EQ(rows.Marker(1).IsWindowVisible(), c.closedMarked);
        EXPECT_EQ(rows.NoDocumentMarker().IsWindowVisible(), c.noDocumentMarked);
        if (c.noDocumentMarked) {
            EXPECT_EQ(ItemPlace(Rows::NoDocumentMarkerId).top, rows.VerticalPixels(c.markerLine))
                << "the line below the last listed row";
        }
        // The check must leave the record as it was, whether it lets the window close or refuses;
        // slot 2 shows that nothing was added either.
        EXPECT_EQ(record.slots[0].used, c.openSelected);
        EXPECT_EQ(record.slots[0].document, open->Data());
        EXPECT_EQ(Text(record.slots[0].path), folder / L"open.zelvxl");
        EXPECT_EQ(Text(record.slots[1].path), closed);
        EXPECT_EQ(Text(record.slots[2].path), L"");
    }
}

TEST_F(DocumentRows, ARowIsAsWideAsItsName) {
    DataDocument* document = SavedDocument(L"abcdefghij.zelvxl", true);
    ScheduleSettings& record = EmptyRecord();
    record.slots[0] = Named(folder / L"abcdefghij.zelvxl", true, document);
    Rows& rows = Create<Rows>();
    const RECT place = ItemPlace(Rows::CheckBoxId(0));
    // Four horizontal units are one base width, so ten characters take ten base widths, with 12
    // units added for the box and its gap.
    EXPECT_EQ(place.right - place.left, 10 * rows.HorizontalPixels(4) + rows.HorizontalPixels(12));
    EXPECT_EQ(place.left, rows.HorizontalPixels(6));
    EXPECT_EQ(rows.CheckBox(0).BalloonTitle, L"abcdefghij");
    EXPECT_EQ(rows.CheckBox(0).Delay, 500u);
    EXPECT_EQ(rows.CheckBox(0).IconId, 0u);
}

TEST_F(DocumentRows, CloseAllDocumentsClosesEveryOpenDocument) {
    EXPECT_EQ(ModuleWindows().CloseAllDocuments(), E_FAIL) << "no document is open";
    DataDocument* refusing = LooseDocument();
    LooseDocument();
    // The refusing document was opened first, and the walk reaches it first. The second would
    // close without trouble but is never asked, so both remain.
    refusing->Faults().refuseClose = true;
    EXPECT_EQ(ModuleWindows().CloseAllDocuments(), S_FALSE);
    LONG count = 0;
    Services().Documents().GetDocumentCount(&count);
    EXPECT_EQ(count, 2) << "the walk ends at the refusal";
    refusing->Faults().refuseClose = false;
    // Nothing is left over from the refused attempt: once the document agrees, the same call
    // closes both. The three results are E_FAIL for no document, S_FALSE for a refusal and S_OK
    // when all are closed; S_FALSE counts as success for SUCCEEDED, so a caller must compare with
    // S_OK.
    EXPECT_EQ(ModuleWindows().CloseAllDocuments(), S_OK);
    Services().Documents().GetDocumentCount(&count);
    EXPECT_EQ(count, 0);
}

} // namespace
