// What both status panels share: the modeless dialog that the hardware-type proxy owns through its
// holder, the one-second timer that steps the schedule, Cancel, the progress gauge and the summary line.
#pragma once

#include "controls/DialogBase.h"
#include "schedule/PanelWindow.h"
#include "windows/ShownAs.h"

namespace OWL {
class TGauge;
class TStatic;
} // namespace OWL

namespace VexilHorolan {

class VexilHoroGlobal;

class HoroMiniwinBase : public ZEL::DialogBase, public PanelWindow {
public:
    static constexpr int ProgressGaugeId = 1114;
    static constexpr int SummaryLineId = 1134;

    // The template comes from the module, or from this library's module when none is given.
    HoroMiniwinBase(OWL::TWindow* parent, VexilHoroGlobal* global, int resourceId,
                    OWL::TModule* module = nullptr);
    ~HoroMiniwinBase() override;

    bool SetStatusText(const ZEL::String& text) override;
    // 0 hides the gauge at 0; any other value shows it, clamped to 0 to 100.
    bool SetProgress(int percent) override;
    bool ShowTransmitters(int, const int*) override { return true; }
    bool RefreshTxBattery(int) override { return true; }
    bool Redraw() override;
    // The caption names the subject, a host document.
    virtual bool UpdateCaption(IUnknown* subject, int ignored) = 0;

    bool CreatePanelWindow() override;
    void ShowPanelWindow(int showCommand) override;
    // The owner's own close: the owner deletes the panel afterwards.
    void DestroyPanelWindow(int result) override;
    void InvalidatePanelWindow(bool erase) override;

    // Set while the settings dialog opened from the panel runs: the window then goes to be replaced.
    bool settingsOpened = false;

protected:
    void SetupWindow() override;
    // Every WM_TIMER is a second of the schedule while it runs.
    void EvTimer(UINT id);
    // Esc and Cancel close the panel as its close box does, asking first while a schedule runs; the
    // schedule then stops.
    void CmCancel();
    // The window goes by the panel's own decision or the user's, not its owner's: the panel leaves its
    // holder and deletes itself once the window is gone.
    void LeaveOwner();
    bool OwnerDestroying() const { return ownerDestroying_; }
    void SetOwnerDestroying() { ownerDestroying_ = true; }

    VexilHoroGlobal* global;
    OWL::TStatic* summaryLine;
    OWL::TGauge* progressGauge;

private:
    bool ownerDestroying_ = false;
    ShownAs gaugeShownAs_;
};

} // namespace VexilHorolan
