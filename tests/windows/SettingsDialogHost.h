// The settings dialog as the host runs it: the global object's own dialog run, with steps that work the
// real dialog by control id from inside its modal loop. Unless asked for, the hardware types get no
// subpanes, so that the dialog's own part is what the tests see.
#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/windows/PanelHost.h"
#include "windows/SettingsDialog.h"

#include <functional>
#include <string>
#include <vector>

namespace ZELControls {
class ErrorProvider;
}

class SettingsDialogHost : public PanelHost {
protected:
    explicit SettingsDialogHost(bool withSubpanes = false);
    ~SettingsDialogHost() override;

    // Runs the dialog through the global object, one step per timer tick; a dialog still open after the
    // last step is cancelled, and a warning still open is closed first.
    void RunDialog(std::vector<std::function<void()>> steps);
    // A document that has been saved as a file in the test's folder.
    DataDocument* NewSavedDocument(const std::wstring& name);
    // The current record over documents 0 to count - 1, with the times.
    VexilHorolan::ScheduleSettings& Schedule(int count, double recordSeconds, double everySeconds);

    // Inside a step.
    static HWND Dialog();
    static VexilHorolan::SettingsDialog* DialogObject();
    static HWND Item(int id) { return GetDlgItem(Dialog(), id); }
    // A click as the user's: nothing on a disabled control; check boxes and radio buttons change.
    static void Click(int id);
    // Replaces the edit's text, as typing does.
    static void Type(int id, const wchar_t* text);
    // Picks the list item, as the user does.
    static void Pick(int id, int index);
    static std::wstring ItemText(int id);
    static bool Shown(int id) { return IsWindowVisible(Item(id)) != 0; }
    static bool Enabled(int id) { return IsWindowEnabled(Item(id)) != 0; }
    static ZELControls::ErrorProvider& Marker(int id);
    // The marker's title and text while it shows, else empty.
    static std::wstring MarkerText(int id);
    // The invalid-settings warning, when it is open.
    static HWND Warning();

    TempFolder files;
    // Warnings closed by the run's last steps.
    int warningsLeftOpen = 0;
};
