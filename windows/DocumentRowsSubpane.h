// A subpane that lists the record's data documents as eight rows: a check box that selects the row's
// document for the schedule (its balloon names the full path), an Open button for a file that is not
// open, and an error marker. Open All opens every listed file that is not open, with a host progress
// window. The subpane refuses to close while a selected file is not open or no file is selected.
#pragma once

#include "framework/EventMap.h"
#include "windows/HwTypeSubpaneBase.h"

#include <array>

namespace OWL {
class TButton;
class TCheckBox;
} // namespace OWL
namespace ZELControls {
class ErrorProvider;
class TBalloonCheckBox;
} // namespace ZELControls

namespace VexilHorolan {

class TwoStateCheckBox;

class DocumentRowsSubpane : public HwTypeSubpaneBase {
public:
    static constexpr int ShowFullPathId = 1075;
    static constexpr int OpenAllId = 12;
    static constexpr int NoDocumentMarkerId = 1185;
    static constexpr int CheckBoxId(int row) { return 1115 + 2 * row; }
    static constexpr int OpenButtonId(int row) {
        constexpr int ids[RowCount] = {3, 13, 5, 6, 7, 8, 9, 10};
        return ids[row];
    }
    static constexpr int MarkerId(int row) { return 1175 + row; }
    // The row check boxes' balloon delay.
    static constexpr UINT BalloonDelay = 500;

    DocumentRowsSubpane(OWL::TWindow* parent, int resourceId, OWL::TModule* module, VexilHoroGlobal* global,
                        IHoroGlobalSettings* settings, HwTypeRecords* records, int hwType);
    ~DocumentRowsSubpane() override;

    // The lists again with the Show-full-path state, and each listed row's text.
    void RelayoutNames() override;
    // Stores the rows; false while a selected file is not open (its row is marked) or no file is selected
    // (marker 1185 shows below the listed rows).
    bool CanClose() override;

    // Opens or creates row's data file through the host.
    virtual void OpenRow(int row);
    void CmOpenAll();

    // Between the rows and the record: the show-full-path flag, and per slot the selected flag, the path
    // (the row's full path while it is listed, else empty), the open document.
    virtual bool StoreRowsToCurrentRecord();
    virtual bool LoadRowsFromCurrentRecord();

    ZELControls::TBalloonCheckBox& CheckBox(int row) const { return *rows[row].checkBox; }
    OWL::TButton& OpenButton(int row) const { return *rows[row].openButton; }
    ZELControls::ErrorProvider& Marker(int row) const { return *rows[row].marker; }
    ZELControls::ErrorProvider& NoDocumentMarker() const { return *noDocumentMarker; }
    bool ShowFullPathChecked() const;

    // The width of a row text: the display name's characters at 4 horizontal dialog units each, and 12
    // more units.
    int RowTextWidth(int row) const;

protected:
    // Row's check box was clicked, or the rows were loaded.
    virtual void OnRowChanged(int row) = 0;
    // Per row while loading, after its check box, Open button and marker.
    virtual void LoadRowControls(int) {}
    // After row's file was opened and its check box shown.
    virtual void ShowOpenedRow(int) {}

    // Set-up before the rows are listed: the check boxes hidden with their balloon delay and no icon,
    // the Open buttons enabled unless the recorded document samples, Open All hidden.
    void PrepareRows();
    // Shows listed row: its check box, and for a file that is not open a disabled check box, its Open
    // button and Open All (unless the recorded document samples).
    void ShowListedRow(int row);
    // The row's check box shows the display name at its place with that width; its balloon gives the
    // display name and the full path.
    void SetRowText(int row, int width);
    void SetRowText(int row) { SetRowText(row, RowTextWidth(row)); }
    // Marks row when it is checked and its file is not open; clears its marker otherwise.
    void MarkUnopenedRow(int row);
    // Open All shows while a listed row's file is not open, unless the recorded document samples.
    void UpdateOpenAll();
    bool AnyRowChecked() const;
    // The recorded document samples: its rows are not opened meanwhile.
    bool Sampling() const;
    // The owner dialog's time checks, and its Clone All only while not sampling with a row checked;
    // answers whether rows may be used now.
    bool UpdateOwnerDialog();

private:
    struct DocumentRow {
        ZELControls::TBalloonCheckBox* checkBox;
        OWL::TButton* openButton;
        ZELControls::ErrorProvider* marker;
        // Where the template puts the check box, in the subpane's client area.
        RECT place;
    };
    // The host events of the map need no reaction.
    void IgnoreHostEvent() {}

    std::array<DocumentRow, RowCount> rows;
    TwoStateCheckBox* showFullPath;
    ZELControls::ErrorProvider* noDocumentMarker;

    DECLARE_RESPONSE_TABLE(DocumentRowsSubpane);

public:
    KYR_DECLARE_EVENT_MAP(DocumentRowsSubpane);
};

} // namespace VexilHorolan
