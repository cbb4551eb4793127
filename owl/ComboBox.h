// A combo box: an edit or selection field with a list of items under it.
#pragma once

#include "owl/Control.h"

namespace OWL {

class TComboBox : public TControl {
public:
    // style holds the combo-box bits (CBS_DROPDOWN ...); the window also gets a vertical scroll bar.
    TComboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style = CBS_DROPDOWN,
              UINT textLimit = 0, TModule* module = nullptr);
    TComboBox(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);

    // The new item's index, or CB_ERR / CB_ERRSPACE.
    int AddString(const wchar_t* text) { return int(SendMessage(CB_ADDSTRING, 0, LPARAM(text))); }
    int GetCount() const { return int(SendMessage(CB_GETCOUNT)); }
    // Removes every item.
    virtual void ClearList() { SendMessage(CB_RESETCONTENT); }

    // CB_ERR when nothing is selected.
    int GetSelIndex() const { return int(SendMessage(CB_GETCURSEL)); }
    // A negative index clears the selection; CB_ERR then, or for an index past the end.
    int SetSelIndex(int index) { return int(SendMessage(CB_SETCURSEL, WPARAM(index))); }

    // The item's text length, CB_ERR for no such item.
    int GetStringLen(int index) const { return int(SendMessage(CB_GETLBTEXTLEN, WPARAM(index))); }
    // Copies the item's text into a buffer of GetStringLen + 1 units; its length, or CB_ERR.
    int GetString(wchar_t* text, int index) const {
        return int(SendMessage(CB_GETLBTEXT, WPARAM(index), LPARAM(text)));
    }

    // CB_ERR for no such item.
    LRESULT GetItemData(int index) const { return SendMessage(CB_GETITEMDATA, WPARAM(index)); }
    int SetItemData(int index, LPARAM data) { return int(SendMessage(CB_SETITEMDATA, WPARAM(index), data)); }
    // Index -1 is the selection field.
    int SetItemHeight(int index, int height) {
        return int(SendMessage(CB_SETITEMHEIGHT, WPARAM(index), LPARAM(height)));
    }

    UINT GetTextLimit() const { return textLimit_; }

protected:
    const wchar_t* GetClassName() override { return L"COMBOBOX"; }
    // Applies the text limit, when there is one.
    void SetupWindow() override;

private:
    UINT textLimit_;
};

} // namespace OWL
