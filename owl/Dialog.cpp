/*
 * Creates dialogs from a template resource or a template in memory, and runs them modally or
 * modeless. Both ways go through CreateDialogWindow, which binds the object to its window during
 * creation; SetupWindow then runs at WM_INITDIALOG. Execute has its own message loop, which
 * Destroy ends through ended_ and result_, while a modeless dialog relies on the filter it
 * acquires in Create.
 */
#include "owl/Dialog.h"
#include "owl/CreationHook.h"
#include "owl/DialogRes.h"
#include "owl/MessageChain.h"
#include "owl/Module.h"
#include "owl/WindowEvents.h"

namespace OWL {

DEFINE_RESPONSE_TABLE1(TDialog, TWindow) = {
    EV_WM_INITDIALOG,
    EV_COMMAND(IDOK, CmOk),
    EV_COMMAND(IDCANCEL, CmCancel),
    END_RESPONSE_TABLE,
};

TDialog::TDialog(TWindow* parent, TResId resId, TModule* module) : resId_(resId) {
    Init(parent, nullptr, module);
}

TDialog::TDialog(TWindow* parent, std::vector<BYTE> dialogTemplate, TModule* module)
    : resId_(0), template_(std::move(dialogTemplate)) {
    Init(parent, nullptr, module);
}

TDialog::~TDialog() {
    // The window goes while this part still hears its last messages.
    if (Handle && !IsFlagSet(wfAlias)) {
        ClearFlag(wfDeleteOnClose);
        DestroyWindow(Handle);
    }
}

bool TDialog::CreateDialogWindow() {
    std::vector<BYTE> loaded;
    const std::vector<BYTE>* source = &template_;
    if (template_.empty()) {
        loaded = TDialogRes(GetModule()->GetHandle(), resId_).Copy();
        source = &loaded;
    }
    if (source->empty())
        return false;
    HWND created;
    {
        // The dialog's window is created before its controls, so the hook binds this object to the
        // dialog; its scope ends right after creation.
        TCreationHook hook(this, BindCreated);
        created = CreateDialogIndirectParamW(GetModule()->GetHandle(),
                                             reinterpret_cast<const DLGTEMPLATE*>(source->data()),
                                             GetParentH(), DialogProc, 0);
    }
    if (!created)
        return false;
    // Binds here if the hook has not done so.
    if (!Handle)
        Bind(created);
    return true;
}

bool TDialog::Create() {
    if (Handle)
        return true;
    modal_ = false;
    if (!CreateDialogWindow())
        return false;
    TModelessFilter::Acquire();
    // Tells WindowProc that there is a filter to release; a modal run never sets it.
    filtered_ = true;
    return true;
}

int TDialog::Execute() {
    if (Handle)
        return -1;
    modal_ = true;
    // Reset before creation, because a WM_INITDIALOG handler may already call Destroy; the loop
    // below is then skipped and its value returned.
    ended_ = false;
    result_ = IDCANCEL;
    if (!CreateDialogWindow()) {
        modal_ = false;
        return -1;
    }
    // The parent may be a child window, so its top-level window is the one to disable.
    HWND owner = GetParentH() ? GetAncestor(GetParentH(), GA_ROOT) : nullptr;
    // An owner that was already disabled, perhaps by an outer modal dialog, must stay so
    // afterwards.
    bool ownerDisabled = owner && ::IsWindowEnabled(owner);
    if (ownerDisabled)
        ::EnableWindow(owner, FALSE);
    if (Handle && !ended_ && !(GetStyle() & WS_VISIBLE))
        ShowWindow(SW_SHOW);
    {
        TModelessFilter::TModalScope scope;
        while (!ended_ && Handle) {
            MSG msg;
            BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got == -1)
                break;
            if (got == 0) {
                // Posts the quit message again, since this loop has consumed it and the outer one
                // needs it to end too.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (!PreProcessMessageChain(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }
    // The owner is enabled before the dialog goes; Windows would otherwise pass over it and
    // activate another window.
    if (ownerDisabled)
        ::EnableWindow(owner, TRUE);
    // A run that stops without Destroy, by a quit message or the loss of the window, counts as
    // cancelled.
    int result = ended_ ? result_ : IDCANCEL;
    if (Handle)
        DestroyWindow(Handle);
    modal_ = false;
    return result;
}

void TDialog::Destroy(int retVal) {
    if (modal_) {
        result_ = retVal;
        // The loop may be waiting in GetMessageW, so an empty message is posted to make it test
        // ended_ again.
        ended_ = true;
        ::PostMessageW(Handle, WM_NULL, 0, 0);
        return;
    }
    TWindow::Destroy(retVal);
}

bool TDialog::PreProcessMsg(MSG& msg) {
    // When IsDialogMessageW returns true it has already processed the message, which must then not
    // be dispatched again.
    return Handle && IsDialogMessageW(Handle, &msg);
}

LRESULT TDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Clearing filtered_ here matches each Acquire with one Release, however the window came to be
    // destroyed.
    if (msg == WM_NCDESTROY && filtered_) {
        filtered_ = false;
        TModelessFilter::Release();
    }
    return TWindow::WindowProc(msg, wParam, lParam);
}

bool TDialog::EvInitDialog(HWND) {
    if (!Title.empty())
        ::SetWindowTextW(Handle, Title.c_str());
    if (!IsFlagSet(wfSetupDone)) {
        SetFlag(wfSetupDone);
        SetupWindow();
    }
    return true;
}

} // namespace OWL
