// The modal dialog that says some settings are invalid and shows the marker of invalid fields.
#pragma once

#include "controls/BitmapWindow.h"
#include "controls/DialogBase.h"
#include "owl/Static.h"

namespace ZELControls {

class DialogSettingsWarningDlg : public ZEL::DialogBase {
public:
    explicit DialogSettingsWarningDlg(OWL::TWindow* parent);
    ~DialogSettingsWarningDlg() override;

protected:
    // The error icon, and the dialog centred on its monitor.
    void SetupWindow() override;

private:
    OWL::TStatic* icon_;
    BitmapWindow* marker_;
};

} // namespace ZELControls
