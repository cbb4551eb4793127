// A combo box whose drop-down list behaves like a menu.
//
// Some entries are separators: a grey rule, or a bold underlined heading when the separator has a text.
// A separator can be neither selected with the keyboard nor chosen with the mouse, and callers address the
// other entries by logical indexes that skip the separators. The combo draws and measures its items
// itself; its parent hands it the owner-draw messages. Entries keep the order in which they are added.
#pragma once

#include "owl/ComboBox.h"
#include "owl/Font.h"

#include <memory>
#include <string>
#include <vector>

namespace ZELControls::MenuCombo {

class MenuComboLBox;

class MenuCombo : public OWL::TComboBox {
public:
    MenuCombo(OWL::TWindow* parent, int id, int x, int y, int w, int h, OWL::TModule* module = nullptr);
    MenuCombo(OWL::TWindow* parent, int resourceId, OWL::TModule* module = nullptr);
    ~MenuCombo() override;

    // The window style of a menu combo made from the given one: a drop-down with an edit that scrolls,
    // owner-drawn items of their own heights that keep their strings, not sorted.
    static DWORD CreationStyle(DWORD style);

    // A separator drawn as a rule; the new item's index (negative when it could not be added).
    int AddSeparator();
    // A separator drawn as a heading with the text.
    int AddSeparator(const wchar_t* text);
    void SetSeparatorIndexes(const std::vector<int>& indexes);
    bool IsSeparator(int index) const;

    // The selection as an index that skips the separators; 0 and no selection (negative) as they are.
    int GetSelectedItem() const;
    // Selects the entry of a logical index; a negative index clears the selection. -1, with nothing
    // changed, when the index runs past the end.
    int SetSelectedItem(int index);

    // Empties the list and forgets the separators.
    void ClearList() override;
    // Wraps the drop-down list window, in place of the wrapper held before.
    virtual void SubclassListBox();

protected:
    const wchar_t* GetClassName() override;
    void GetWindowClass(WNDCLASSW& windowClass) override;
    void SetupWindow() override;

    void DrawItem(UINT controlId, const DRAWITEMSTRUCT& item);
    void MeasureItem(UINT controlId, MEASUREITEMSTRUCT& item);

    // The item's text; false when the combo has no such item.
    bool GetItemText(int index, std::wstring& text) const;
    // The next measurement sets the selection field's height again.
    void ForgetSelectionFieldHeight() { selectionFieldHeightSet_ = false; }

    // Deletes the list wrapper and answers the list window to wrap anew (null without one).
    HWND ReleaseListWindow();
    void SetListWindow(std::unique_ptr<MenuComboLBox> list);

    DECLARE_RESPONSE_TABLE(MenuCombo);

private:
    std::vector<int> separators_;
    std::unique_ptr<MenuComboLBox> list_;
    bool selectionFieldHeightSet_ = false;
};

// The font items are drawn in: the dialog font, bold and underlined for separators.
std::unique_ptr<OWL::TFont> MakeItemFont(HDC dc, bool separator);

} // namespace ZELControls::MenuCombo
