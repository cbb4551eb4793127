/*
 * Implements an owner-drawn combo box in which some entries are separators. The separators are
 * kept as a list of physical positions, which drawing, measuring and the translation between
 * logical and physical indexes all consult. Once the window exists, SetupWindow wraps the
 * drop-down list in a MenuComboLBox, which asks this class which entries to step over. The
 * positions stay right only while entries are appended, so the list must not be sorted.
 */
#include "controls/MenuCombo.h"
#include "controls/ComboItemDrawing.h"
#include "controls/DialogFont.h"
#include "controls/MenuComboLBox.h"
#include "owl/Module.h"
#include "owl/WindowDCs.h"

#include <algorithm>

namespace ZELControls::MenuCombo {

DEFINE_RESPONSE_TABLE1(MenuCombo, OWL::TComboBox) = {
    OWL_RESPONSE_ENTRY(WM_DRAWITEM, 0, 0,
                       (self_.DrawItem(UINT(wParam), *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)),
                        LRESULT(TRUE))),
    OWL_RESPONSE_ENTRY(WM_MEASUREITEM, 0, 0,
                       (self_.MeasureItem(UINT(wParam), *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)),
                        LRESULT(TRUE))),
    END_RESPONSE_TABLE,
};

namespace {
// Drawn before every heading and before every ordinary entry.
const wchar_t* const HeadingPrefix = L" ";
const wchar_t* const EntryPrefix = L"  ";
} // namespace

std::unique_ptr<OWL::TFont> MakeItemFont(HDC dc, bool separator) {
    std::unique_ptr<OWL::TFont> font;
    MakeDialogFont(font, dc, separator, separator);
    return font;
}

// The low four bits hold the combo's type and are cleared before CBS_DROPDOWN goes in. CBS_SORT
// must go because sorting would move entries away from their recorded positions.
DWORD MenuCombo::CreationStyle(DWORD style) {
    return (style & ~DWORD(0xF | CBS_SORT)) | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_OWNERDRAWVARIABLE |
           CBS_HASSTRINGS;
}

MenuCombo::MenuCombo(OWL::TWindow* parent, int id, int x, int y, int w, int h, OWL::TModule* module)
    : OWL::TComboBox(parent, id, x, y, w, h, CBS_DROPDOWN, 0, module) {
    Attr.Style = CreationStyle(Attr.Style);
}

MenuCombo::MenuCombo(OWL::TWindow* parent, int resourceId, OWL::TModule* module)
    : OWL::TComboBox(parent, resourceId, 0, module) {
    Attr.Style = CreationStyle(Attr.Style);
}

// Defined here, where MenuComboLBox is a complete type, as the unique_ptr needs that to delete it.
MenuCombo::~MenuCombo() = default;

const wchar_t* MenuCombo::GetClassName() {
    return L"MenuCombo";
}

void MenuCombo::GetWindowClass(WNDCLASSW& windowClass) {
    // Starts from the system's own combo class, so its window procedure and extra bytes are kept;
    // just the owner and the name change.
    if (GetClassInfoW(nullptr, L"ComboBox", &windowClass)) {
        windowClass.hInstance = GetModule()->GetHandle();
        windowClass.lpszClassName = GetClassName();
        return;
    }
    OWL::TComboBox::GetWindowClass(windowClass);
    windowClass.style = CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
}

void MenuCombo::SetupWindow() {
    OWL::TComboBox::SetupWindow();
    SubclassListBox();
}

int MenuCombo::AddSeparator() {
    return AddSeparator(L"");
}

int MenuCombo::AddSeparator(const wchar_t* text) {
    int index = AddString(text);
    // A failed add returns a negative code, which must not be recorded as a position.
    if (index >= 0)
        separators_.push_back(index);
    return index;
}

// Takes physical positions and replaces those recorded so far. Each should appear once, since
// GetSelectedItem counts every element.
void MenuCombo::SetSeparatorIndexes(const std::vector<int>& indexes) {
    separators_ = indexes;
}

bool MenuCombo::IsSeparator(int index) const {
    return std::find(separators_.begin(), separators_.end(), index) != separators_.end();
}

int MenuCombo::GetSelectedItem() const {
    int physical = GetSelIndex();
    if (physical <= 0)
        return physical;
    // Subtracts the separators above the selection: with separators at 0 and 3, physical 4 is
    // logical 2.
    return physical - int(std::count_if(separators_.begin(), separators_.end(),
                                        [physical](int separator) { return separator < physical; }));
}

int MenuCombo::SetSelectedItem(int index) {
    if (index < 0)
        return SetSelIndex(index);
    int count = GetCount();
    int target = index;
    // Each separator met pushes the target one further. With separators at 0 and 3, logical 2
    // becomes 3 at i = 0 and 4 at i = 3, so physical 4 is selected. Running past the end returns
    // before the selection is touched.
    for (int i = 0; i <= target; ++i) {
        if (i >= count)
            return -1;
        if (IsSeparator(i))
            ++target;
    }
    return SetSelIndex(target);
}

void MenuCombo::ClearList() {
    OWL::TComboBox::ClearList();
    separators_.clear();
}

HWND MenuCombo::ReleaseListWindow() {
    // The old wrapper goes first, so that the list window never has two at once.
    list_.reset();
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return Handle && GetComboBoxInfo(Handle, &info) ? info.hwndList : nullptr;
}

void MenuCombo::SetListWindow(std::unique_ptr<MenuComboLBox> list) {
    list_ = std::move(list);
}

void MenuCombo::SubclassListBox() {
    if (HWND list = ReleaseListWindow())
        SetListWindow(std::make_unique<MenuComboLBox>(*this, list));
}

bool MenuCombo::GetItemText(int index, std::wstring& text) const {
    int length = GetStringLen(index);
    if (length < 0)
        return false;
    // The extra character is room for the terminator that GetString writes; the resize below drops
    // it again.
    std::wstring buffer(size_t(length) + 1, L'\0');
    int copied = GetString(buffer.data(), index);
    if (copied < 0)
        return false;
    buffer.resize(size_t(std::min(copied, length)));
    text = std::move(buffer);
    return true;
}

void MenuCombo::DrawItem(UINT, const DRAWITEMSTRUCT& item) {
    // An itemID of all ones, which Windows sends when there is no item, becomes -1 here and has no
    // text.
    int index = int(item.itemID);
    std::wstring text;
    // The selection field of an empty combo, or an item that is gone: nothing to draw.
    if (!GetItemText(index, text))
        return;
    bool separator = IsSeparator(index);
    // The font is declared before the device context, so it is destroyed after it and never
    // deleted while selected there.
    std::unique_ptr<OWL::TFont> font = MakeItemFont(item.hDC, separator);
    OWL::TDC dc(item.hDC);
    dc.SelectObject(*font);
    OWL::TRect rect(item.rcItem);
    if (separator && text.empty()) {
        DrawSeparatorRule(dc, rect);
    } else if (separator) {
        // Headings are drawn as unselected even if the list reports them selected.
        DrawItemText(dc, rect, HeadingPrefix, text, false, false);
    } else {
        bool selected = item.itemState & ODS_SELECTED;
        DrawItemText(dc, rect, EntryPrefix, text, selected, selected && (item.itemState & ODS_FOCUS));
    }
}

void MenuCombo::MeasureItem(UINT, MEASUREITEMSTRUCT& item) {
    if (!Handle)
        return;
    // Declared before the device context, so that the font outlives its selection there.
    std::unique_ptr<OWL::TFont> font;
    OWL::TClientDC dc(Handle);
    font = MakeItemFont(dc, IsSeparator(int(item.itemID)));
    dc.SelectObject(*font);
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(metrics);
    int height = metrics.tmHeight + metrics.tmExternalLeading + 2;
    item.itemHeight = UINT(height);
    // Index -1 means the selection field, which is sized once, from the first item measured, until
    // ForgetSelectionFieldHeight. The flag is set before the call, so a measurement arriving
    // during it would not repeat it.
    if (!selectionFieldHeightSet_) {
        selectionFieldHeightSet_ = true;
        SetItemHeight(-1, height);
    }
}

} // namespace ZELControls::MenuCombo
