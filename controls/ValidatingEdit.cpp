/*
 * Constructs number edits and reads their text for derived classes.
 */
#include "controls/ValidatingEdit.h"

ValidatingEdit::ValidatingEdit(OWL::TWindow* parent, int resourceId) : TEdit(parent, resourceId, 255) {}

ValidatingEdit::ValidatingEdit(OWL::TWindow* parent, int id, int x, int y, int w, int h, UINT textLimit)
    : TEdit(parent, id, L"", x, y, w, h, textLimit) {}

ValidatingEdit::ValidatingEdit(HWND handle) : TWindow(handle), TEdit(handle) {}

std::wstring ValidatingEdit::NumberText() const {
    // At most 29 characters plus the terminating null fit; without a window the text stays empty.
    wchar_t text[NumberTextCapacity] = L"";
    if (GetHandle())
        ::GetWindowTextW(GetHandle(), text, NumberTextCapacity);
    return text;
}
