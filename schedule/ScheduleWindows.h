// The schedule windows as the schedule core calls them: the status panels, the settings subpanes, the
// settings dialog and the closing of every document. The windows install their implementation when the
// module starts; until then (and in a module without them) the core makes no window.
#pragma once

#include "framework/MessageIds.h"
#include "schedule/HwTypeSettings.h"

#include <windows.h>

namespace OWL {
class TWindow;
}

namespace VexilHorolan {

class PanelWindow;
class SubpaneWindow;
class VexilHoroGlobal;
struct IHoroGlobalSettings;

class ScheduleWindows {
public:
    // The standard panel (no hardware, stimulator) and the pod's panel, not yet created as windows; the
    // caller owns them. parent is the window the panel belongs to.
    virtual PanelWindow* NewStandardPanel(HWND parent, VexilHoroGlobal& global, int resource,
                                          KYRId messageId) = 0;
    virtual PanelWindow* NewPodPanel(HWND parent, VexilHoroGlobal& global, int resource, KYRId messageId) = 0;

    // The subpanes of the three hardware types over the records, not yet created as windows.
    virtual SubpaneWindow* NewNoneSubpane(HWND parent, int resource, VexilHoroGlobal& global,
                                          IHoroGlobalSettings* settings, HwTypeRecords* records) = 0;
    virtual SubpaneWindow* NewPodSubpane(HWND parent, int resource, VexilHoroGlobal& global,
                                         IHoroGlobalSettings* settings, HwTypeRecords* records) = 0;
    virtual SubpaneWindow* NewStimSubpane(HWND parent, int resource, VexilHoroGlobal& global,
                                          IHoroGlobalSettings* settings, HwTypeRecords* records) = 0;

    // Runs the modal settings dialog; IDOK when the user accepted, with the choices stored in the current
    // record, *hwKind, *showPanel and the global object's autosave.
    virtual int RunSettingsDialog(OWL::TWindow* parent, int resource, VexilHoroGlobal& global,
                                  bool* showPanel, int* hwKind, HwTypeRecords* records) = 0;

    // Closes every open host document in turn: S_OK, the first result that is not S_OK (S_FALSE when the
    // user cancelled), or E_FAIL when no document was open or the host's objects are missing.
    virtual HRESULT CloseAllDocuments() = 0;

protected:
    ~ScheduleWindows() = default;
};

// The installed windows; null when none are installed.
ScheduleWindows* InstalledScheduleWindows();
// Installs windows (null: none) and returns the ones it replaces.
ScheduleWindows* InstallScheduleWindows(ScheduleWindows* windows);

} // namespace VexilHorolan
