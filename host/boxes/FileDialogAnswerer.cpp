#include "host/boxes/FileDialogAnswerer.h"
#include "host/boxes/Utf8.h"

#include <commdlg.h>
#include <dlgs.h>
#include <shlobj.h>

#include <cstdio>
#include <vector>

namespace {

thread_local FileDialogAnswerer* threadAnswerer;

std::wstring WindowText(HWND window) {
    int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
    GetWindowTextW(window, text.data(), length + 1);
    return text.data();
}

std::wstring ClassName(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

bool IsDialogOf(HWND window, const wchar_t* module) {
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    return ClassName(window) == L"#32770" && instance && instance == GetModuleHandleW(module);
}

// The control that holds the chosen file name: the name combo box of Explorer-style dialogs, or the name
// edit of the others.
HWND FileNameControl(HWND dialog) {
    if (!IsDialogOf(dialog, L"comdlg32.dll"))
        return nullptr;
    HWND name = GetDlgItem(dialog, cmb13);
    return name ? name : GetDlgItem(dialog, edt1);
}

bool HasChildOfClass(HWND window, const wchar_t* name) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (_wcsicmp(ClassName(child).c_str(), name) == 0)
            return true;
    return false;
}

bool IsFolderBrowser(HWND dialog) {
    return IsDialogOf(dialog, L"shell32.dll") && HasChildOfClass(dialog, L"SysTreeView32");
}

} // namespace

FileDialogAnswerer::FileDialogAnswerer(Reporter reporter) : reporter_(std::move(reporter)) {
    threadAnswerer = this;
    hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
}

FileDialogAnswerer::~FileDialogAnswerer() {
    if (hook_)
        UnhookWindowsHookEx(hook_);
    threadAnswerer = nullptr;
}

// The dialogs fill their controls after they are activated, so the answer waits for the dialog's own
// message loop to run once.
LRESULT CALLBACK FileDialogAnswerer::Hook(int code, WPARAM wParam, LPARAM lParam) {
    HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && threadAnswerer && !GetPropW(window, L"FileDialogAnswerer.answered") &&
        (FileNameControl(window) || IsFolderBrowser(window))) {
        SetPropW(window, L"FileDialogAnswerer.answered", reinterpret_cast<HANDLE>(1));
        SetTimer(window, AnswerTimer, 0, AnswerWhenShown);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK FileDialogAnswerer::AnswerWhenShown(HWND dialog, UINT, UINT_PTR timer, DWORD) {
    KillTimer(dialog, timer);
    if (threadAnswerer)
        threadAnswerer->Answer(dialog);
}

void FileDialogAnswerer::Answer(HWND dialog) {
    std::wstring answer;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    if (reporter_)
        reporter_({WindowText(dialog), answer});
    int button = answer.empty() ? IDCANCEL : IDOK;
    if (HWND name = FileNameControl(dialog); name && !answer.empty())
        SetWindowTextW(name, answer.c_str());
    else if (!answer.empty())
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(answer.c_str()));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

void FileDialogAnswerer::WriteToStandardOutput(const Dialog& dialog) {
    std::printf("file: %s => %s\n", OneLine(dialog.caption).c_str(),
                dialog.answer.empty() ? "cancel" : Utf8(dialog.answer).c_str());
    std::fflush(stdout);
}
