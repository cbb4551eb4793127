// A dialog from a template: run modally with Execute, or created modeless with Create.
//
// The modal loop offers every message to PreProcessMsg of the window objects from the message's window up
// to the dialog, whose PreProcessMsg is the dialog manager's IsDialogMessage. The dialog binds the objects
// of its controls (created with their ids) in SetupWindow, which runs at WM_INITDIALOG.
#pragma once

#include "owl/ResId.h"
#include "owl/Window.h"

#include <vector>

namespace OWL {

class TDialog : virtual public TWindow {
public:
    // From the module's template resource, looked up in the application's language at creation.
    TDialog(TWindow* parent, TResId resId, TModule* module = nullptr);
    // From a template in memory; the dialog owns the copy.
    TDialog(TWindow* parent, std::vector<BYTE> dialogTemplate, TModule* module = nullptr);
    ~TDialog() override;

    // Runs the dialog modally; answers the value it was closed with, or -1 when it could not be created.
    virtual int Execute();
    // Creates the dialog modeless.
    bool Create() override;
    // Ends a modal run with retVal, or destroys a modeless dialog.
    void Destroy(int retVal = IDCANCEL) override;
    bool PreProcessMsg(MSG& msg) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    bool IsModal() const { return modal_; }

    // WM_INITDIALOG: the caption set before creation, then SetupWindow; true lets the dialog manager set
    // the focus.
    virtual bool EvInitDialog(HWND focus);
    // OK: closes with IDOK when CanClose agrees. Cancel: closes with IDCANCEL.
    void CmOk() { CloseWindow(IDOK); }
    void CmCancel() { Destroy(IDCANCEL); }

    DECLARE_RESPONSE_TABLE(TDialog);

private:
    static INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
    bool CreateDialogWindow();

    TResId resId_;
    std::vector<BYTE> template_;
    bool modal_ = false;
    bool ended_ = false;
    int result_ = IDCANCEL;
    bool filtered_ = false;
};

} // namespace OWL
