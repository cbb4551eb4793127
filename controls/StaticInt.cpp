/*
 * Shows an integer as decimal text and reads it back from the window; without a handle, or for a
 * text that is no number, the value is 0.
 */
#include "controls/StaticInt.h"

#include <cstdlib>

StaticInt::StaticInt(OWL::TWindow* parent, int resourceId) : TStatic(parent, resourceId) {}

void StaticInt::SetValue(int value) {
    wchar_t text[30];
    _itow_s(value, text, 30, 10);
    SetText(text);
}

int StaticInt::GetValue() const {
    wchar_t text[30] = L"";
    if (GetHandle())
        ::GetWindowTextW(GetHandle(), text, 30);
    return _wtoi(text);
}
