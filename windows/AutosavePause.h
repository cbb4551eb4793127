// Autosave unchecked while a file command of the settings dialog stores and checks the settings; the check
// goes back to what it was when the command ends, each change followed by the dialog's autosave check.
#pragma once

namespace VexilHorolan {

class SettingsDialog;
class TwoStateCheckBox;

class AutosavePause {
public:
    AutosavePause(SettingsDialog& dialog, TwoStateCheckBox& check);
    ~AutosavePause() { Restore(); }
    AutosavePause(const AutosavePause&) = delete;
    AutosavePause& operator=(const AutosavePause&) = delete;

    // Puts the check back now; later calls do nothing.
    void Restore();

private:
    SettingsDialog& dialog_;
    TwoStateCheckBox& check_;
    bool wasChecked_;
    bool restored_ = false;
};

} // namespace VexilHorolan
