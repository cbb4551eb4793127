#include "host/boxes/FileDialogAnswerer.h"
#include "host/boxes/DialogWindows.h"
#include "host/boxes/Utf8.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <shlobj.h>

#include <cstdio>
#include <map>

namespace {

using Boxes::ClassName;
using Boxes::PressButton;
using Boxes::WindowText;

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

HWND ChildOfClass(HWND window, const wchar_t* name) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (_wcsicmp(ClassName(child).c_str(), name) == 0)
            return child;
    return nullptr;
}

bool IsFolderBrowser(HWND dialog) {
    return IsDialogOf(dialog, L"shell32.dll") && ChildOfClass(dialog, L"SysTreeView32");
}

// The text of the tree's selected item.
std::wstring SelectedText(HWND tree) {
    wchar_t text[MAX_PATH] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    if (!item.hItem || !SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
        return L"";
    return text;
}

std::wstring LastComponent(const std::wstring& path) {
    std::wstring trimmed = path;
    while (!trimmed.empty() && (trimmed.back() == L'\\' || trimmed.back() == L'/'))
        trimmed.pop_back();
    const size_t slash = trimmed.find_last_of(L"\\/");
    return slash == std::wstring::npos ? trimmed : trimmed.substr(slash + 1);
}

// The folder browser takes a selection only once it has filled its tree, and may still move it to where
// it starts; its answer is pressed once the tree shows the chosen folder selected.
struct FolderChoice {
    std::wstring path;
    int tries = 0;
};
std::map<HWND, FolderChoice> folderChoices;
constexpr UINT_PTR FolderTimer = 0x4645;
// Filling the tree reads the drives, which takes seconds on a loaded machine: half a minute at most.
constexpr int MostFolderTries = 1500;

void CALLBACK ChooseFolder(HWND dialog, UINT, UINT_PTR timer, DWORD) {
    auto choice = folderChoices.find(dialog);
    if (choice == folderChoices.end()) {
        KillTimer(dialog, timer);
        return;
    }
    const std::wstring name = LastComponent(choice->second.path);
    const bool chosen =
        _wcsicmp(SelectedText(ChildOfClass(dialog, L"SysTreeView32")).c_str(), name.c_str()) == 0;
    if (chosen || ++choice->second.tries > MostFolderTries) {
        KillTimer(dialog, timer);
        folderChoices.erase(choice);
        PressButton(dialog, chosen ? IDOK : IDCANCEL);
        return;
    }
    SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(choice->second.path.c_str()));
}

bool IsFileDialog(HWND window) {
    return FileNameControl(window) || IsFolderBrowser(window);
}

} // namespace

// The dialogs fill their controls after they are activated; the hook answers them once they are shown.
FileDialogAnswerer::FileDialogAnswerer(Reporter reporter)
    : reporter_(std::move(reporter)),
      hook_(L"FileDialogAnswerer.answered", IsFileDialog, [this](HWND dialog) { Answer(dialog); }) {}

void FileDialogAnswerer::Answer(HWND dialog) {
    std::wstring answer;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    if (reporter_)
        reporter_({WindowText(dialog), answer});
    if (answer.empty()) {
        PressButton(dialog, IDCANCEL);
    } else if (HWND name = FileNameControl(dialog)) {
        SetWindowTextW(name, answer.c_str());
        PressButton(dialog, IDOK);
    } else {
        folderChoices[dialog] = {answer};
        SetTimer(dialog, FolderTimer, 20, ChooseFolder);
    }
}

bool FileDialogAnswerer::Answering() {
    return !folderChoices.empty();
}

void FileDialogAnswerer::WriteToStandardOutput(const Dialog& dialog) {
    std::printf("file: %s => %s\n", OneLine(dialog.caption).c_str(),
                dialog.answer.empty() ? "cancel" : Utf8(dialog.answer).c_str());
    std::fflush(stdout);
}
