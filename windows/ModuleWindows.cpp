#include "windows/ModuleWindows.h"
#include "schedule/VexilHoroGlobal.h"
#include "windows/CloseAllDocuments.h"
#include "windows/JNHoroPodMiniwin.h"
#include "windows/JNHoroPodSubpane.h"
#include "windows/KMStimHwTypeSubpane.h"
#include "windows/NoneHwTypeSubpane.h"
#include "windows/SettingsDialog.h"
#include "windows/VexilHoroMiniwin.h"

namespace VexilHorolan {

namespace {

// The panel's owner: the host's main window as the global object keeps it, or the window object of
// another parent.
OWL::TWindow* OwnerOf(HWND parent, VexilHoroGlobal& global) {
    OWL::TWindow* main = global.GetMainWindowObject();
    if (main && main->GetHandle() == parent)
        return main;
    return OWL::TWindow::GetWindowPtr(parent);
}

// The module's windows: the two status panels, the three hardware subpanes and the settings dialog.
class Windows final : public ScheduleWindows {
public:
    PanelWindow* NewStandardPanel(HWND parent, VexilHoroGlobal& global, int resource,
                                  KYRId messageId) override {
        return new VexilHoroMiniwin(OwnerOf(parent, global), &global, resource, messageId, 0);
    }
    PanelWindow* NewPodPanel(HWND parent, VexilHoroGlobal& global, int resource, KYRId messageId) override {
        return new JNHoroPodMiniwin(OwnerOf(parent, global), &global, resource, messageId, 0);
    }
    SubpaneWindow* NewNoneSubpane(HWND parent, int resource, VexilHoroGlobal& global,
                                  IHoroGlobalSettings* settings, HwTypeRecords* records) override {
        OWL::TWindow* owner = OWL::TWindow::GetWindowPtr(parent);
        return owner ? new NoneHwTypeSubpane(owner, resource, &global, settings, records) : nullptr;
    }
    SubpaneWindow* NewPodSubpane(HWND parent, int resource, VexilHoroGlobal& global,
                                 IHoroGlobalSettings* settings, HwTypeRecords* records) override {
        OWL::TWindow* owner = OWL::TWindow::GetWindowPtr(parent);
        return owner ? new JNHoroPodSubpane(owner, resource, &global, settings, records) : nullptr;
    }
    SubpaneWindow* NewStimSubpane(HWND parent, int resource, VexilHoroGlobal& global,
                                  IHoroGlobalSettings* settings, HwTypeRecords* records) override {
        OWL::TWindow* owner = OWL::TWindow::GetWindowPtr(parent);
        return owner ? new KMStimHwTypeSubpane(owner, resource, &global, settings, records) : nullptr;
    }
    int RunSettingsDialog(OWL::TWindow* parent, int resource, VexilHoroGlobal& global, bool* showPanel,
                          int* hwKind, HwTypeRecords* records) override {
        // A run that fails or ends without OK (the host quitting, the window destroyed) leaves the
        // settings as Cancel leaves them.
        try {
            SettingsDialog dialog(parent, resource, &global, showPanel, hwKind, records);
            int result = IDCANCEL;
            try {
                result = dialog.Execute();
            } catch (...) {
                result = IDCANCEL;
            }
            if (result != IDOK) {
                dialog.RestoreOpeningSettings();
                result = IDCANCEL;
            }
            return result;
        } catch (...) {
            return IDCANCEL;
        }
    }
    HRESULT CloseAllDocuments() override { return VexilHorolan::CloseAllDocuments(); }
};

Windows windows;
// The core finds the windows from the module's start on.
[[maybe_unused]] ScheduleWindows* const replaced = InstallScheduleWindows(&windows);

} // namespace

ScheduleWindows& ModuleWindows() {
    return windows;
}

} // namespace VexilHorolan
