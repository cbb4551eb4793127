/*
 * Sets up a fixed message dialog: the constructor creates the objects for the icon and the marker
 * before any window exists, and the window setup fills in the icon and places the dialog.
 */
#include "controls/DialogSettingsWarningDlg.h"
#include "controls/LibraryModule.h"
#include "desktop/WindowPlacement.h"

namespace ZELControls {

namespace {
constexpr int IconId = 1001;
constexpr int MarkerBitmapId = 201;
} // namespace

DialogSettingsWarningDlg::DialogSettingsWarningDlg(OWL::TWindow* parent)
    : DialogBase(parent, L"INVALIDSETTINGSDLG", &LibraryModule()), icon_(new OWL::TStatic(this, IconId)),
      marker_(new BitmapWindow(this, new OWL::TBitmap(LibraryModule(), MarkerBitmapId))) {
    SetCaption(L"Vexil");
}

DialogSettingsWarningDlg::~DialogSettingsWarningDlg() {
    delete icon_;
    delete marker_;
}

void DialogSettingsWarningDlg::SetupWindow() {
    // The base setup comes first because the message below needs the icon control's window.
    DialogBase::SetupWindow();
    // The system's shared icon needs no release.
    icon_->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);
    WindowPlacement().Restore(GetHandle());
}

} // namespace ZELControls
