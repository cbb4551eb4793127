// What the settings subpanes of the hardware types share: the modeless child dialog that the hardware-type
// proxy makes inside the settings dialog, the global schedule object and its records, the owner dialog,
// and the lists behind the document rows, built from a record's document slots and the host's open
// documents.
#pragma once

#include "framework/ProxyEventHandler.h"
#include "owl/Dialog.h"
#include "owl/Font.h"
#include "owl/Geometry.h"
#include "schedule/HwTypeSettings.h"
#include "schedule/SubpaneWindow.h"
#include "utility/ComObjectRoot.h"
#include "utility/String.h"

#include <array>
#include <vector>

struct IHostDocumentView;

namespace VexilHorolan {

class SettingsDialog;
class VexilHoroGlobal;
struct IHoroGlobalSettings;

// The extension of the host's data files, with its dot.
inline constexpr const wchar_t* DataFileExtension = L".zelvxl";

class HwTypeSubpaneBase : public OWL::TDialog,
                          public KYRCppEventHandler,
                          public SubpaneWindow,
                          protected ZEL::CComObjectRoot<> {
public:
    static constexpr int RowCount = SlotCount;

    // hwType is the kind whose record the subpane edits; the records are the global object's, not owned.
    HwTypeSubpaneBase(OWL::TWindow* parent, int resourceId, OWL::TModule* module, VexilHoroGlobal* global,
                      IHoroGlobalSettings* settings, HwTypeRecords* records, int hwType);
    ~HwTypeSubpaneBase() override;

    // The settings dialog that shows the subpane; null until it is told.
    void SetOwnerDialog(SettingsDialog* dialog) override { ownerDialog = dialog; }
    SettingsDialog* OwnerDialog() const { return ownerDialog; }

    // Rebuilds the row lists with the current show-full-path state and shows the row texts again.
    void RelayoutNames() override = 0;

    // Sets no focus: the settings dialog keeps its own.
    bool EvInitDialog(HWND focus) override;

    bool CreateSubpaneWindow() override;
    void MoveSubpaneWindow(const RECT& rectangle, bool repaint) override;
    HWND SubpaneHandle() const override { return GetHandle(); }
    // The subpane's own close check, which stores its controls in the record; a subpane without a window
    // has nothing to store.
    bool CanCloseSubpane() override { return !GetHandle() || CanClose(); }
    void DestroySubpaneWindow() override { Destroy(IDCANCEL); }

    // Whether the slot holds a data file: a schedule named one for it, it names a path, or its document
    // is open.
    static bool HoldsFile(const DocSlot& slot);

    // The row lists from the slots and the host's open documents: first a row for every slot that holds
    // a data file, each in its slot's place, then the open documents
    // that no slot holds, last opened first, in the free places. The slots that hold a file are moved
    // to the front first, keeping their order, so that rows, lists and slots line up. False when the
    // host's documents cannot be listed, an open document cannot be named, or more documents are open
    // than there are free places; the lists then hold what was listed before, never more than eight.
    bool FillDocumentRows(bool showFullPath, std::vector<DocSlot>& slots);
    // Opens the data file of slot row through the host, or, when it cannot be found and the user agrees,
    // a new document in its place; the document then belongs to the row and the slot, and name is what
    // the row lists for it. False when no document came.
    bool OpenRowDocument(std::vector<DocSlot>& slots, int row, ZEL::String& name, bool showFullPath);
    // A new host document for row, which then belongs to the row; name is its file name (its path when a
    // path is preferred and it has one). False, with name empty, without a document manager, a new
    // document or a row of that number.
    bool CreateRowDocument(int row, ZEL::String& name, bool preferPath);

    // A host document's file name: its full path when a path is preferred and the document has one,
    // else its title with the data-file extension (unless the title ends in it, in any case). False
    // without the file and name interfaces.
    static bool GetDocumentFileName(IUnknown* object, ZEL::String& name, bool preferPath);
    // A host document's title without the data-file extension. False without the name interface.
    static bool MakeDataFileName(IUnknown* object, ZEL::String& name);

    // The rows listed by the last FillDocumentRows.
    int ListedRowCount() const { return static_cast<int>(listedNames.size()); }
    bool IsRowListed(int row) const { return row >= 0 && row < ListedRowCount(); }
    const ZEL::String& ListedName(int row) const { return listedNames[row]; }
    const ZEL::String& DisplayName(int row) const { return displayNames[row]; }
    const ZEL::String& FullPath(int row) const { return fullPaths[row]; }
    // The row's open host document; null when its file is not open.
    IHostDocumentView* RowView(int row) const { return row >= 0 && row < RowCount ? rowViews[row] : nullptr; }

    int HwType() const { return hwType; }
    // A copy of the default GUI font, and its face and height in bold.
    const OWL::TFont& GuiFont() const { return guiFont; }
    const OWL::TFont& BoldFont() const { return boldFont; }
    // The record of the subpane's hardware kind.
    ScheduleSettings& CurrentRecord() const { return (*records)[hwType].settings; }
    VexilHoroGlobal& Global() const { return *global; }
    IHoroGlobalSettings* Settings() const { return settings; }

    // The pixels of 4 horizontal and 8 vertical dialog units, measured at set-up.
    const OWL::TSize& BaseUnitSize() const { return baseUnitSize; }
    int HorizontalPixels(int dialogUnits) const;
    int VerticalPixels(int dialogUnits) const;

protected:
    // Measures the dialog units of the subpane's window anew.
    void MeasureDialogUnits();

    VexilHoroGlobal* global;
    IHoroGlobalSettings* settings;
    HwTypeRecords* records;
    SettingsDialog* ownerDialog = nullptr;
    int hwType;
    // Set while the subpane fills its controls, and at the end of its set-up.
    bool filling = false;
    bool setUp = false;

private:
    // Appends a row for a slot whose file is not open: its path and the names taken from the path.
    void ListSlotPath(const DocSlot& slot);
    // Appends a row for an open document; false when it cannot be named.
    bool ListDocument(IUnknown* document, bool showFullPath);
    void ClearRows();

    std::vector<ZEL::String> listedNames;
    std::vector<ZEL::String> displayNames;
    std::vector<ZEL::String> fullPaths;
    std::array<IHostDocumentView*, RowCount> rowViews{};
    OWL::TFont guiFont;
    OWL::TFont boldFont;
    OWL::TSize baseUnitSize{4, 8};
};

} // namespace VexilHorolan
