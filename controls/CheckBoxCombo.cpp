/*
 * Draws the entries with their boxes and answers reads of the combo's text with a text built on
 * demand. SetChecked writes a check to the item data, marks the text stale and calls UpdateText;
 * WM_GETTEXT, WM_GETTEXTLENGTH and the drawing of entries call UpdateText too, which does nothing
 * while textCurrent_ is set. As UpdateText is virtual, a derived class can supply its own text
 * through SetDisplayText. The theme handle is opened once the window is set up, and the boxes are
 * drawn in the classic look without it.
 */
#include "controls/CheckBoxCombo.h"
#include "controls/CheckBoxComboLBox.h"
#include "controls/ComboItemDrawing.h"
#include "controls/UxThemeDLL.h"
#include "owl/Module.h"
#include "owl/WindowEvents.h"
#include "utility/LocaleInfo.h"
#include "controls/ThemeSupport.h"

#include <algorithm>

namespace ZELControls {

DEFINE_RESPONSE_TABLE1(CheckBoxCombo, MenuCombo::MenuCombo) = {
    EV_MESSAGE(WM_GETTEXT, EvGetText),
    EV_MESSAGE(WM_GETTEXTLENGTH, EvGetTextLength),
    OWL_RESPONSE_ENTRY(WM_DRAWITEM, 0, 0,
                       (self_.DrawItem(UINT(wParam), *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)),
                        LRESULT(TRUE))),
    EV_WM_SYSCOLORCHANGE,
    EV_MESSAGE(WM_THEMECHANGED, EvThemeChanged),
    END_RESPONSE_TABLE,
};

namespace {
const wchar_t* const TextPrefix = L" ";
const UINT AllEntryText = 18844;
const UINT NoneEntryText = 18845;
} // namespace

ZEL::String CheckedTextSeparator(const wchar_t* listSeparator) {
    ZEL::String separator(listSeparator && *listSeparator ? listSeparator : L";");
    separator.Append(L' ');
    return separator;
}

ZEL::String LoadTextOrHostText(HINSTANCE module, UINT id) {
    ZEL::String text(module, id, true);
    // A null module already means the host application, so a second look-up would only repeat the
    // first.
    if (text.IsEmpty() && module)
        text = ZEL::String(nullptr, id, true);
    return text;
}

CheckBoxCombo::CheckBoxCombo(OWL::TWindow* parent, int id, int x, int y, int w, int h, OWL::TModule* module)
    : MenuCombo::MenuCombo(parent, id, x, y, w, h, module) {}

CheckBoxCombo::CheckBoxCombo(OWL::TWindow* parent, int resourceId, OWL::TModule* module)
    : MenuCombo::MenuCombo(parent, resourceId, module) {}

CheckBoxCombo::~CheckBoxCombo() {
    CloseTheme();
}

void CheckBoxCombo::SetupWindow() {
    MenuCombo::MenuCombo::SetupWindow();
    OpenTheme();
}

void CheckBoxCombo::SubclassListBox() {
    if (HWND list = ReleaseListWindow())
        SetListWindow(std::make_unique<CheckBoxComboLBox>(*this, list));
}

void CheckBoxCombo::OpenTheme() {
    if (IsXPOrLater())
        theme_ = ZELLinkingUtils::UxThemeDLL::OpenThemeData(Handle, L"Button");
}

void CheckBoxCombo::CloseTheme() {
    if (theme_)
        ZELLinkingUtils::UxThemeDLL::CloseThemeData(theme_);
    theme_ = nullptr;
}

LRESULT CheckBoxCombo::EvThemeChanged() {
    // The old handle is closed before OpenTheme overwrites theme_, or it would leak.
    CloseTheme();
    OpenTheme();
    DefaultProcessing();
    return 0;
}

void CheckBoxCombo::AddAllNoneEntries() {
    HINSTANCE module = GetModule()->GetHandle();
    // The indices are kept because HasCheckBox tells these two entries from ordinary ones by them
    // alone.
    allEntry_ = AddString(LoadTextOrHostText(module, AllEntryText).c_str());
    noneEntry_ = AddString(LoadTextOrHostText(module, NoneEntryText).c_str());
    AddSeparator();
}

bool CheckBoxCombo::HasCheckBox(int index) const {
    return index != allEntry_ && index != noneEntry_ && !IsSeparator(index);
}

void CheckBoxCombo::NotifyParent() {
    // SendMessageW returns only after the parent's handler has run, so the handler may have called
    // back into this combo by then.
    if (Handle)
        ::SendMessageW(::GetParent(Handle), WM_COMMAND, MAKEWPARAM(GetId(), CheckChangedCode),
                       reinterpret_cast<LPARAM>(Handle));
}

int CheckBoxCombo::SetChecked(int index, bool state, bool notify) {
    bool before = IsChecked(index);
    int result = SetItemData(index, state ? 1 : 0);
    if (result < 0)
        return result;
    if (state != before && notify)
        NotifyParent();
    MarkTextStale();
    UpdateText();
    Invalidate(false);
    return result;
}

bool CheckBoxCombo::IsChecked(int index) const {
    LRESULT data = GetItemData(index);
    // CB_ERR is -1, the answer for an index the list lacks, and would otherwise count as checked.
    return data != 0 && data != CB_ERR;
}

void CheckBoxCombo::SetAllChecked(bool state) {
    for (int i = 0, count = GetCount(); i < count; ++i)
        if (HasCheckBox(i))
            SetChecked(i, state, false);
    NotifyParent();
}

void CheckBoxCombo::UpdateText() {
    if (IsTextCurrent())
        return;
    ZEL::String separator = CheckedTextSeparator(LocaleInfo::Instance().ListSeparator());
    ZEL::String text;
    std::wstring entry;
    // With ";" as the list separator, checked entries A and C give "A; C". Entries with an empty
    // text are skipped, so no two separators meet.
    for (int i = 0, count = GetCount(); i < count; ++i) {
        if (!HasCheckBox(i) || !IsChecked(i) || !GetItemText(i, entry) || entry.empty())
            continue;
        if (!text.IsEmpty())
            text.Append(separator);
        text.Append(entry.c_str());
    }
    SetDisplayText(text);
}

void CheckBoxCombo::SetDisplayText(const ZEL::String& text) {
    displayText_ = text;
    // Set before SetWindowText, so that a WM_GETTEXT arriving during that call finds the text
    // current and does not build it again.
    textCurrent_ = true;
    SetWindowText(displayText_.c_str());
}

LRESULT CheckBoxCombo::EvGetText(WPARAM size, LPARAM buffer) {
    UpdateText();
    if (!buffer || size == 0)
        return 0;
    lstrcpynW(reinterpret_cast<wchar_t*>(buffer), displayText_.c_str(), int(std::min<WPARAM>(size, INT_MAX)));
    // size counts the NUL: a text of 10 characters read with size 8 copies 7 characters and
    // returns 7.
    return std::min<LRESULT>(displayText_.Length(), LRESULT(size) - 1);
}

LRESULT CheckBoxCombo::EvGetTextLength() {
    UpdateText();
    return displayText_.Length();
}

void CheckBoxCombo::DrawCheckBox(OWL::TDC& dc, const OWL::TRect& box, bool checked) {
    if (theme_) {
        ZELLinkingUtils::UxThemeDLL::DrawThemeBackground(theme_, dc, BP_CHECKBOX, ThemedCheckState(checked),
                                                         &box);
        return;
    }
    dc.SetBkColor(OWL::TColor::System(COLOR_WINDOW));
    dc.SetTextColor(OWL::TColor::System(COLOR_WINDOWTEXT));
    // DrawFrameControl takes a rectangle that it may change, so it gets a copy of box.
    OWL::TRect frame = box;
    DrawFrameControl(dc, &frame, DFC_BUTTON, ClassicCheckState(checked));
}

void CheckBoxCombo::DrawItem(UINT, const DRAWITEMSTRUCT& item) {
    int index = int(item.itemID);
    bool separator = IsSeparator(index);
    // Declared before dc so that the font is destroyed after the device context object it is
    // selected into.
    std::unique_ptr<OWL::TFont> font = ZELControls::MenuCombo::MakeItemFont(item.hDC, separator);
    OWL::TDC dc(item.hDC);
    dc.SelectObject(*font);
    OWL::TRect rect(item.rcItem);
    if (separator) {
        DrawSeparatorRule(dc, rect);
        return;
    }
    UpdateText();
    bool selected = item.itemState & ODS_SELECTED;
    bool focusRect = selected && (item.itemState & ODS_FOCUS);
    // An itemID of -1 stands for no entry, as in a selection field with nothing chosen, and the
    // combined text is drawn there.
    if (index < 0) {
        DrawItemText(dc, rect, TextPrefix, displayText_.c_str(), selected, focusRect);
        return;
    }
    std::wstring text;
    if (!GetItemText(index, text))
        return;
    if (!HasCheckBox(index)) {
        DrawItemText(dc, rect, TextPrefix, text, selected, focusRect);
        return;
    }
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(metrics);
    // A font 16 high without external leading gives a box column 22 wide, and the entry's text
    // area starts where it ends.
    int boxWidth = metrics.tmHeight + metrics.tmExternalLeading + 6;
    DrawCheckBox(dc, OWL::TRect(0, rect.top + 1, boxWidth, rect.bottom - 1), IsChecked(index));
    DrawItemText(dc, OWL::TRect(boxWidth, rect.top, rect.right, rect.bottom), TextPrefix, text, selected,
                 focusRect);
}

} // namespace ZELControls
