#include "host/boxes/MessageBoxAnswerer.h"
#include "host/boxes/DialogWindows.h"
#include "host/boxes/Utf8.h"

#include <cstdio>

namespace {

using Boxes::ClassName;
using Boxes::PressButton;
using Boxes::WindowText;

// The static control that holds a message box's text.
constexpr int MessageTextId = 0xFFFF;

std::wstring BoxText(HWND box) {
    return WindowText(GetDlgItem(box, MessageTextId));
}

// A message box is a dialog that the system made from its own template (no module of the process owns
// it), with buttons, an icon and the text, and nothing else.
bool IsMessageBox(HWND window) {
    if (ClassName(window) != L"#32770")
        return false;
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    if (instance && instance != GetModuleHandleW(L"user32.dll"))
        return false;
    HWND text = GetDlgItem(window, MessageTextId);
    if (!text || _wcsicmp(ClassName(text).c_str(), L"Static") != 0)
        return false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        std::wstring name = ClassName(child);
        if (_wcsicmp(name.c_str(), L"Button") != 0 && _wcsicmp(name.c_str(), L"Static") != 0)
            return false;
    }
    return true;
}

// The button a person pressing Enter would choose: the default push button, else the first button.
int DefaultButton(HWND box) {
    int first = 0;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (_wcsicmp(ClassName(child).c_str(), L"Button") != 0)
            continue;
        int id = GetDlgCtrlID(child);
        if ((GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return id;
        if (!first)
            first = id;
    }
    LRESULT defaultId = SendMessageW(box, DM_GETDEFID, 0, 0);
    if (HIWORD(defaultId) == DC_HASDEFID)
        return LOWORD(defaultId);
    return first ? first : IDOK;
}

} // namespace

// A box can be activated before its text is filled in (task-modal boxes are); the hook answers it once
// it is shown.
MessageBoxAnswerer::MessageBoxAnswerer(Reporter reporter)
    : reporter_(std::move(reporter)),
      hook_(L"MessageBoxAnswerer.answered", IsMessageBox, [this](HWND box) { Answer(box); }) {}

void MessageBoxAnswerer::Answer(HWND box) {
    int answer = 0;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    if (!answer || !GetDlgItem(box, answer))
        answer = DefaultButton(box);
    if (reporter_)
        reporter_({WindowText(box), BoxText(box), answer});
    PressButton(box, answer);
}

int MessageBoxAnswerer::AnswerFromWord(const std::wstring& word) {
    static const struct {
        const wchar_t* word;
        int answer;
    } words[] = {{L"ok", IDOK}, {L"cancel", IDCANCEL}, {L"yes", IDYES}, {L"no", IDNO}, {L"retry", IDRETRY}};
    for (const auto& entry : words)
        if (_wcsicmp(word.c_str(), entry.word) == 0)
            return entry.answer;
    return 0;
}

const wchar_t* MessageBoxAnswerer::WordFromAnswer(int answer) {
    switch (answer) {
    case IDOK:
        return L"ok";
    case IDCANCEL:
        return L"cancel";
    case IDYES:
        return L"yes";
    case IDNO:
        return L"no";
    case IDRETRY:
        return L"retry";
    default:
        return L"?";
    }
}

void MessageBoxAnswerer::WriteToStandardOutput(const Box& box) {
    std::printf("box: %s: %s => %s\n", OneLine(box.caption).c_str(), OneLine(box.text).c_str(),
                Utf8(WordFromAnswer(box.answer)).c_str());
    std::fflush(stdout);
}
