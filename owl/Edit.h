// An edit control, with an optional validator that checks its text.
#pragma once

#include "owl/Static.h"
#include "owl/Validator.h"

#include <memory>

namespace OWL {

class TEdit : public TStatic {
public:
    // textLimit 0: no limit of the layer's own.
    TEdit(TWindow* parent, int id, const wchar_t* text, int x, int y, int w, int h, UINT textLimit = 0,
          bool multiline = false, TModule* module = nullptr);
    TEdit(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);
    // Wraps an edit made elsewhere.
    explicit TEdit(HWND handle, TModule* module = nullptr);

    // The edit owns the validator and deletes the one it had; null removes it.
    void SetValidator(TValidator* validator);
    TValidator* GetValidator() const { return validator_.get(); }
    // The validator's verdict on the text (true without a validator); reportError lets it tell the user.
    bool IsValid(bool reportError = false);
    // A window closes only with a valid text while the edit is enabled; the validator reports the fault.
    bool CanClose() override;

    void GetSelection(int& start, int& end) const;
    void SetSelection(int start, int end) { SendMessage(EM_SETSEL, WPARAM(start), LPARAM(end)); }
    void LimitText(UINT limit) { SendMessage(EM_LIMITTEXT, limit); }

protected:
    const wchar_t* GetClassName() override { return L"EDIT"; }
    // Applies the text limit, when there is one.
    void SetupWindow() override;
    // Typing, pasting and undoing change an edit's text inside its own window procedure.
    bool TextChangesUnseen() const override { return true; }

private:
    std::unique_ptr<TValidator> validator_;
};

} // namespace OWL
