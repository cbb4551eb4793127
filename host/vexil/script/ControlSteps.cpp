// The steps that work the extension's windows by control id, as a user would: click, type and read.
#include "host/vexil/Script.h"
#include "host/vexil/Transcript.h"
#include "host/vexil/script/ExtensionWindows.h"
#include "host/vexil/script/ScriptSteps.h"
#include "host/vexil/script/StepWords.h"

#include <windows.h>

#include <commctrl.h>

#include <cwchar>

namespace {

using Words = std::vector<std::wstring>;

bool ClassIs(HWND window, const wchar_t* name) {
    wchar_t text[64] = {};
    GetClassNameW(window, text, 64);
    return _wcsicmp(text, name) == 0;
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The control that a step's id word names, one a user can work: false (with an error) otherwise.
bool WorkableControl(HMODULE extension, const Words& words, size_t count, const char* usage, HWND& control) {
    std::vector<int> ids;
    if (words.size() != count || !ReadControlPath(words[1], ids))
        return StepError(usage);
    control = FindControl(extension, ids, true);
    if (!control)
        return StepError("no enabled window of the extension has a control " + Utf8(words[1]));
    if (!IsWindowVisible(control) || !IsWindowEnabled(control))
        return StepError("the control " + Utf8(words[1]) + " is " +
                         (IsWindowVisible(control) ? "disabled" : "hidden"));
    return true;
}

// A press of the mouse button in the middle of the control and its release there; the control reacts
// when the messages are handled, before the next step.
void Click(HWND control) {
    RECT rect{};
    GetClientRect(control, &rect);
    const LPARAM middle = MAKELPARAM((rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageW(control, WM_LBUTTONUP, 0, middle);
}

// The edit's whole text selected and replaced by typed characters (an empty text deletes it).
void TypeInto(HWND edit, const std::wstring& text) {
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    if (text.empty())
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
    for (wchar_t c : text)
        SendMessageW(edit, WM_CHAR, c, 1);
}

bool Type(HWND control, const std::wstring& id, const std::wstring& text) {
    if (ClassIs(control, L"ComboBox")) {
        if ((GetWindowLongW(control, GWL_STYLE) & 3) != CBS_DROPDOWNLIST) {
            COMBOBOXINFO info{};
            info.cbSize = sizeof info;
            if (!GetComboBoxInfo(control, &info) || !info.hwndItem)
                return StepError("the combo box " + Utf8(id) + " has no edit");
            TypeInto(info.hwndItem, text);
            return true;
        }
        // A list without an edit: typing an item's text chooses that item.
        const LRESULT item = SendMessageW(control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(text.c_str()));
        if (item == CB_ERR)
            return StepError("the combo box " + Utf8(id) + " has no item " + Utf8(text));
        SetFocus(control);
        SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(control));
        return true;
    }
    if (!ClassIs(control, L"Edit"))
        return StepError("the control " + Utf8(id) + " takes no typing");
    if (GetWindowLongW(control, GWL_STYLE) & ES_READONLY)
        return StepError("the control " + Utf8(id) + " is read-only");
    TypeInto(control, text);
    return true;
}

// A check box or radio button that is checked.
bool IsChecked(HWND control) {
    const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    return ClassIs(control, L"Button") && type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON &&
           type != BS_GROUPBOX && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// What the control shows: its text, or the position of a progress bar.
std::string Reading(HWND control) {
    if (ClassIs(control, PROGRESS_CLASSW))
        return std::to_string(SendMessageW(control, PBM_GETPOS, 0, 0));
    return Utf8(TextOf(control));
}

} // namespace

void AddControlSteps(Script& script, HMODULE extension) {
    script.AddStep(L"click", [extension](const Words& words) {
        HWND control = nullptr;
        if (!WorkableControl(extension, words, 2, "click takes a control id", control))
            return false;
        Click(control);
        return true;
    });

    script.AddStep(L"type", [extension](const Words& words) {
        HWND control = nullptr;
        return WorkableControl(extension, words, 3, "type takes a control id and a text", control) &&
               Type(control, words[1], words[2]);
    });

    script.AddStep(L"read", [extension](const Words& words) {
        std::vector<int> ids;
        if (words.size() != 2 || !ReadControlPath(words[1], ids))
            return StepError("read takes a control id");
        HWND control = FindControl(extension, ids, false);
        if (!control)
            return StepError("no window of the extension has a control " + Utf8(words[1]));
        Transcript::Line("control: " + Utf8(words[1]) + " " + Reading(control) +
                         (IsWindowEnabled(control) ? "" : " (disabled)") +
                         (IsWindowVisible(control) ? "" : " (hidden)") +
                         (IsChecked(control) ? " (checked)" : ""));
        return true;
    });
}
