// The settings subpane of pod schedules: the record's data documents as eight rows, each with the
// transmitter that records into it and that transmitter's battery button; the Tx-always-active option;
// and a battery test of every selected row's transmitter in turn, run on a half-second timer.
#pragma once

#include "windows/BatteryButton.h"
#include "windows/DocumentRowsSubpane.h"

#include <array>
#include <memory>

namespace OWL {
class TComboBox;
}

namespace VexilHorolan {

class JNHoroPodSubpane : public DocumentRowsSubpane, public BatteryTestOwner {
public:
    static constexpr int ResourceId = 159;
    static constexpr int TxAlwaysActiveId = 1076;
    static constexpr int RunTestId = 1168;
    static constexpr int StopTestId = 11;
    static constexpr int TransmitterCount = 12;
    static constexpr UINT_PTR TestTimerId = 1;
    static constexpr int ComboId(int row) { return 1116 + 2 * row; }
    static constexpr int BatteryId(int row) { return 1079 + row; }

    JNHoroPodSubpane(OWL::TWindow* parent, int resourceId, VexilHoroGlobal* global,
                     IHoroGlobalSettings* settings, HwTypeRecords* records);
    // Ends a battery test that still runs, as the end of a test does.
    ~JNHoroPodSubpane() override;

    // Sets no focus.
    bool EvInitDialog(HWND focus) override;
    // Ends any battery test and gives the pod back before the rows are stored and checked.
    bool CanClose() override;

    bool StoreRowsToCurrentRecord() override;
    bool LoadRowsFromCurrentRecord() override;

    // Run and Stop: starts a test of the selected rows, or stops the test that runs.
    void CmRunBatteryTest();
    void StopBatteryTest();
    void ShowRunButton() override;

    OWL::TComboBox& Combo(int row) const { return *combos[row]; }
    BatteryButton& Battery(int row) const { return *batteries[row]; }
    // The row's transmitter: the combo's selection, transmitter 0 without one.
    int RowTransmitter(int row) const;
    bool IsTesting() const { return testTimer != 0; }
    int TestRow() const { return currentRow; }

protected:
    void SetupWindow() override;
    void OnRowChanged(int row) override;
    void LoadRowControls(int row) override;
    void ShowOpenedRow(int row) override;

    void OnBatteryButtonClicked();
    void EvTimer(UINT id);

    DECLARE_RESPONSE_TABLE(JNHoroPodSubpane);

private:
    // The first row from row on whose flag is set; RowCount when there is none.
    int FlaggedRowFrom(int row) const;
    // REMOTE low, the counters back at 0, the flag cleared and the pod given back.
    void EndTest();
    void ShowRunOrStop(bool run);

    std::array<OWL::TComboBox*, RowCount> combos{};
    OWL::TCheckBox* txAlwaysActive;
    std::array<OWL::TButton*, RowCount> placeholders{};
    std::array<BatteryButton*, RowCount> batteries{};
    std::unique_ptr<OWL::TBitmap> sizeBitmap;
    IHostDataDocument* testDocument = nullptr;
    double elapsed = 0.0;
    UINT_PTR testTimer = 0;
    int currentRow = 0;
    std::array<bool, RowCount> rowFlags{};
};

} // namespace VexilHorolan
