/*
 * Exchanges the edit's text with the window directly and keeps no copy of it.
 */
#include "controls/StringEdit.h"

StringEdit::StringEdit(OWL::TWindow* parent, int resourceId, UINT textLimit)
    : TEdit(parent, resourceId, textLimit) {}

StringEdit::StringEdit(OWL::TWindow* parent, int id, int x, int y, int w, int h, UINT textLimit)
    : TEdit(parent, id, L"", x, y, w, h, textLimit) {}

ZEL::String StringEdit::GetText() const {
    const int length = GetWindowTextLength();
    ZEL::String text;
    wchar_t* buffer = text.GetBuffer(length + 1);
    // Terminated beforehand, so that the result is empty when there is no handle to read from. The
    // extra character in the buffer is for the terminator.
    buffer[0] = L'\0';
    if (GetHandle())
        ::GetWindowTextW(GetHandle(), buffer, length + 1);
    text.ReleaseBuffer();
    return text;
}

void StringEdit::SetText(const ZEL::String& text) {
    SetWindowText(text.c_str());
}
