/*
 * Builds the list of document rows from the record's slots and the host's open documents, and
 * opens or creates the document of a row. FillDocumentRows puts the slots that hold a file first
 * and adds the open documents no slot holds. It fills three parallel lists, for the listed name,
 * display name and full path, and an array of views, all indexed by row. Views and documents are
 * borrowed from the host, so each listing first drops those that are no longer open. Pixel
 * conversions rely on MeasureDialogUnits having been called once the window exists.
 */
#include "windows/HwTypeSubpaneBase.h"
#include "controls/GuiFonts.h"
#include "schedule/ModuleBox.h"
#include "schedule/ScheduleFileText.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/ScopeExit.h"
#include "utility/StringOutArg.h"
#include "windows/DialogUnits.h"
#include "windows/OpenDocuments.h"

#include <algorithm>

namespace VexilHorolan {

namespace {

constexpr UINT NotFoundCaption = 215;
constexpr UINT NotFoundQuestion = 216;

bool EndsWithNoCase(const ZEL::String& text, const ZEL::String& end) {
    if (text.Length() < end.Length())
        return false;
    // The length test above keeps the start index from going negative.
    return text.Mid(text.Length() - end.Length()).EqualsNoCase(end);
}

} // namespace

HwTypeSubpaneBase::HwTypeSubpaneBase(OWL::TWindow* parent, int resourceId, OWL::TModule* module,
                                     VexilHoroGlobal* globalObject, IHoroGlobalSettings* globalSettings,
                                     HwTypeRecords* hwRecords, int kind)
    : TDialog(parent, resourceId, module), global(globalObject), settings(globalSettings), records(hwRecords),
      hwType(kind), guiFont(OWL::TDefaultGUIFont2()), boldFont(GuiFontDescription(FW_BOLD, false)) {}

HwTypeSubpaneBase::~HwTypeSubpaneBase() = default;

bool HwTypeSubpaneBase::EvInitDialog(HWND focus) {
    TDialog::EvInitDialog(focus);
    // False tells Windows that the focus is not to be set to the dialog's default control.
    return false;
}

bool HwTypeSubpaneBase::CreateSubpaneWindow() {
    return Create();
}

void HwTypeSubpaneBase::MoveSubpaneWindow(const RECT& rectangle, bool repaint) {
    if (GetHandle())
        MoveWindow(rectangle.left, rectangle.top, rectangle.right - rectangle.left,
                   rectangle.bottom - rectangle.top, repaint);
}

void HwTypeSubpaneBase::MeasureDialogUnits() {
    // MapDialogRect needs the dialog's window, so this has to wait until the window is created.
    baseUnitSize = DialogBaseUnitSize(GetHandle());
}

int HwTypeSubpaneBase::HorizontalPixels(int dialogUnits) const {
    return HorizontalDialogUnitsToPixels(dialogUnits, baseUnitSize);
}

int HwTypeSubpaneBase::VerticalPixels(int dialogUnits) const {
    return VerticalDialogUnitsToPixels(dialogUnits, baseUnitSize);
}

bool HwTypeSubpaneBase::GetDocumentFileName(IUnknown* object, ZEL::String& name, bool preferPath) {
    name = ZEL::String();
    ComRef<IKYRDocumentFile> file = ComRef<IUnknown>::Query<IKYRDocumentFile>(object);
    ComRef<IKYRDocumentName> title = ComRef<IUnknown>::Query<IKYRDocumentName>(object);
    if (!file || !title)
        return false;
    ZEL::String path;
    file->GetFilePath(ZEL::BstrOut(path));
    // A document without a path, such as one never saved, falls through to its title even when the
    // path is preferred.
    if (preferPath && !path.IsEmpty()) {
        name = path;
        return true;
    }
    title->GetName(ZEL::BstrOut(name));
    // The comparison ignores case, so a title that already ends in the extension in capitals does
    // not get it twice.
    if (!EndsWithNoCase(name, DataFileExtension))
        name.Append(DataFileExtension);
    return true;
}

bool HwTypeSubpaneBase::MakeDataFileName(IUnknown* object, ZEL::String& name) {
    ComRef<IKYRDocumentName> title = ComRef<IUnknown>::Query<IKYRDocumentName>(object);
    if (!title)
        return false;
    ZEL::String text;
    title->GetName(ZEL::BstrOut(text));
    // Every occurrence of the extension is taken out, not just one at the end.
    name = ReplaceAll(text, DataFileExtension, ZEL::String());
    return true;
}

bool HwTypeSubpaneBase::HoldsFile(const DocSlot& slot) {
    // One sign is enough: a slot whose document was closed still holds a file through its path and
    // stays listed as not open.
    return slot.marked || slot.view || slot.document || !slot.path.IsEmpty();
}

void HwTypeSubpaneBase::ClearRows() {
    listedNames.clear();
    displayNames.clear();
    fullPaths.clear();
    rowViews.fill(nullptr);
}

void HwTypeSubpaneBase::ListSlotPath(const DocSlot& slot) {
    listedNames.push_back(slot.path);
    displayNames.push_back(ReplaceAll(GetFileNamePart(slot.path), DataFileExtension, ZEL::String()));
    fullPaths.push_back(slot.path);
}

bool HwTypeSubpaneBase::ListDocument(IUnknown* document, bool showFullPath) {
    ZEL::String listed, display, full;
    // All three names are fetched before the first is stored, so a failure adds nothing and the
    // lists keep equal lengths.
    if (!GetDocumentFileName(document, listed, showFullPath) || !MakeDataFileName(document, display) ||
        !GetDocumentFileName(document, full, true))
        return false;
    listedNames.push_back(listed);
    displayNames.push_back(display);
    fullPaths.push_back(full);
    return true;
}

bool HwTypeSubpaneBase::FillDocumentRows(bool showFullPath, std::vector<DocSlot>& slots) {
    // Cleared before the host is asked, so after a failure here no row is listed.
    ClearRows();
    ComRef<IKYRDocumentManager> manager = HostDocumentManager();
    std::vector<ComRef<IHostDocumentView>> open;
    if (!manager || !ListOpenDocuments(*manager.Get(), open))
        return false;
    // Only addresses are compared; the view is not called, since its document may already be gone.
    auto isOpen = [&open](IHostDocumentView* view) {
        return view &&
               std::any_of(open.begin(), open.end(), [view](const auto& d) { return d.Get() == view; });
    };

    // A document that has been closed since is no longer the slot's.
    for (DocSlot& slot : slots) {
        if (!isOpen(slot.view)) {
            slot.view = nullptr;
            slot.document = nullptr;
        }
    }
    // Whole slots move, so each keeps its own settings: empty, A, empty, B becomes A, B, empty,
    // empty. The caller's vector is changed, and row numbers match slot numbers from here on.
    std::stable_partition(slots.begin(), slots.end(), HoldsFile);

    int row = 0;
    // After the partition the first slot without a file ends the held ones, so the loop can stop
    // there.
    for (; row < RowCount && row < static_cast<int>(slots.size()) && HoldsFile(slots[row]); ++row) {
        const DocSlot& slot = slots[row];
        // A document that cannot be named keeps the slot's path.
        if (!slot.view || !ListDocument(slot.view, showFullPath))
            ListSlotPath(slot);
        rowViews[row] = slot.view;
    }

    auto heldBySlot = [&slots](IHostDocumentView* view) {
        // All slots are searched, not just the listed ones, so a document held by a slot past the
        // last row is not listed as a new one.
        return std::any_of(slots.begin(), slots.end(), [view](const DocSlot& s) { return s.view == view; });
    };
    // The open documents that no slot holds follow in reverse order of the host's list.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        IHostDocumentView* view = it->Get();
        if (heldBySlot(view))
            continue;
        // With 3 rows taken by slots and 6 further documents, five fill rows 3 to 7 and the sixth
        // gives false. The rows filled so far stay listed.
        if (row >= RowCount || !ListDocument(view, showFullPath))
            return false;
        rowViews[row++] = view;
    }
    return true;
}

bool HwTypeSubpaneBase::OpenRowDocument(std::vector<DocSlot>& slots, int row, ZEL::String& name,
                                        bool showFullPath) {
    // The row is used as the slot's index, so the slots must still be in the order the last
    // FillDocumentRows gave them.
    if (row < 0 || row >= RowCount || row >= static_cast<int>(slots.size()))
        return false;
    ComRef<IKYRDocumentManager> manager = HostDocumentManager();
    if (!manager)
        return false;

    DocSlot& slot = slots[row];
    ComRef<IUnknown> document;
    {
        global->SetOpeningRowDocument(true);
        // Clears the flag on each way out of the block, including the return when the user answers
        // No. It stays set during the question and while a new document is made.
        ZEL::ScopeExit opened([&] { global->SetOpeningRowDocument(false); });
        manager->OpenDocument(slot.path.c_str(), 0, 0, document.Out());
        // A null document, not the result of the call, is taken as the sign that the file could
        // not be opened; the user may then have a new one instead.
        if (!document) {
            if (ShowModuleBox(GetHandle(), NotFoundCaption, NotFoundQuestion, MB_YESNO | MB_ICONQUESTION) !=
                IDYES)
                return false;
            manager->NewDocument(0, document.Out());
        }
    }
    ComRef<IHostDocumentView> view = document.As<IHostDocumentView>();
    if (!view)
        return false;

    // The host keeps the document open: the row and the slot borrow it.
    rowViews[row] = view.Get();
    global->TxList().Append(row, slot.tx);
    slot.view = view.Get();
    slot.document = document.As<IHostDataDocument>().Get();
    return GetDocumentFileName(view.Get(), name, showFullPath);
}

bool HwTypeSubpaneBase::CreateRowDocument(int row, ZEL::String& name, bool preferPath) {
    name = ZEL::String();
    if (row < 0 || row >= RowCount)
        return false;
    ComRef<IKYRDocumentManager> manager = HostDocumentManager();
    if (!manager)
        return false;
    ComRef<IUnknown> document;
    manager->NewDocument(0, document.Out());
    ComRef<IHostDocumentView> view = document.As<IHostDocumentView>();
    if (!view)
        return false;
    // The host keeps the document open: the row borrows it.
    rowViews[row] = view.Get();
    // Only the row's view is set. No slot is changed here, so the record learns of the document
    // when the rows are stored.
    return GetDocumentFileName(view.Get(), name, preferPath);
}

} // namespace VexilHorolan
