// An edit whose text is exchanged as a string of the library.
#pragma once

#include "owl/Edit.h"
#include "utility/String.h"

class StringEdit : public OWL::TEdit {
public:
    StringEdit(OWL::TWindow* parent, int resourceId, UINT textLimit);
    // Creates the edit, with an empty text.
    StringEdit(OWL::TWindow* parent, int id, int x, int y, int w, int h, UINT textLimit);

    ZEL::String GetText() const;
    void SetText(const ZEL::String& text);
};
