// An edit for numbers: it can tell whether its text is a number.
#pragma once

#include "owl/Edit.h"

class ValidatingEdit : public OWL::TEdit {
public:
    // Binds to the dialog's edit, at most 255 characters.
    ValidatingEdit(OWL::TWindow* parent, int resourceId);
    // Creates the edit, with an empty text.
    ValidatingEdit(OWL::TWindow* parent, int id, int x, int y, int w, int h, UINT textLimit);
    // Wraps an edit made elsewhere.
    explicit ValidatingEdit(HWND handle);

    virtual bool IsNumber() = 0;

protected:
    // The first characters of the text, as the number forms read it.
    static constexpr int NumberTextCapacity = 30;
    std::wstring NumberText() const;
};
