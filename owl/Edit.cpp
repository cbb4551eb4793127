/*
 * Construction, text limit and validation of the edit control. The constructors hand the limit to
 * TStatic, and SetupWindow sends it to the control once its window exists. CanClose runs IsValid
 * with reporting on, so the validator is consulted when the window is asked to close.
 */
#include "owl/Edit.h"

namespace OWL {

TEdit::TEdit(TWindow* parent, int id, const wchar_t* text, int x, int y, int w, int h, UINT textLimit,
             bool multiline, TModule* module)
    : TStatic(parent, id, text, x, y, w, h, textLimit, module) {
    Attr.Style = (Attr.Style & ~SS_LEFT) | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
    if (multiline)
        Attr.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
}

TEdit::TEdit(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TStatic(parent, resourceId, textLimit, module) {}

// TWindow is a virtual base, so it is initialised here with the handle, and TStatic's own call to
// a TWindow constructor is skipped.
TEdit::TEdit(HWND handle, TModule* module) : TWindow(handle, module), TStatic(nullptr, 0, 0, module) {
    ClearFlag(wfFromResource);
}

void TEdit::SetupWindow() {
    TStatic::SetupWindow();
    if (GetTextLimit())
        LimitText(GetTextLimit());
}

void TEdit::SetValidator(TValidator* validator) {
    validator_.reset(validator);
}

bool TEdit::IsValid(bool reportError) {
    if (!validator_)
        return true;
    const std::wstring text = GetWindowText();
    return reportError ? validator_->Valid(text.c_str(), this) : validator_->IsValid(text.c_str());
}

// The base class is asked first; if it refuses, the validator reports nothing.
bool TEdit::CanClose() {
    // A disabled edit holds no input to check.
    return TStatic::CanClose() && (!IsWindowEnabled() || IsValid(true));
}

void TEdit::GetSelection(int& start, int& end) const {
    DWORD first = 0, last = 0;
    // The positions come back through the pointers in full, while the message's return value would
    // hold just 16 bits of each.
    SendMessage(EM_GETSEL, WPARAM(&first), LPARAM(&last));
    start = int(first);
    end = int(last);
}

} // namespace OWL
