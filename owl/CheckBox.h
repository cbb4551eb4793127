// A check box.
#pragma once

#include "owl/Button.h"

namespace OWL {

class TGroupBox;

class TCheckBox : public TButton {
public:
    TCheckBox(TWindow* parent, int id, const wchar_t* title, int x, int y, int w, int h,
              TGroupBox* group = nullptr, TModule* module = nullptr);
    // No style is set on this path, so the template's control must itself be a check box.
    TCheckBox(TWindow* parent, int resourceId, TGroupBox* group = nullptr, TModule* module = nullptr);

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    UINT GetCheck() const { return static_cast<UINT>(SendMessage(BM_GETCHECK)); }
    // The button sends its parent no BN_CLICKED for this, so code that reacts to clicks does not
    // run.
    void SetCheck(UINT state) { SendMessage(BM_SETCHECK, state); }
    void Check() { SetCheck(BST_CHECKED); }
    void Uncheck() { SetCheck(BST_UNCHECKED); }

    TGroupBox* GetGroup() const { return group_; }

private:
    // Null without a group; this class neither uses nor deletes it.
    TGroupBox* group_;
};

} // namespace OWL
