#include "host/vexil/script/ExtensionWindows.h"
#include "host/vexil/script/StepWords.h"

namespace {

struct Search {
    int id;
    HWND found = nullptr;
};

BOOL CALLBACK VisitChild(HWND child, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    if (GetDlgCtrlID(child) != search->id)
        return TRUE;
    if (!search->found || IsWindowVisible(child))
        search->found = child;
    return !IsWindowVisible(child);
}

// The control with the id: the window's own visible control first, before the parts of its controls (a
// time picker's arrows are 1), then a visible one inside a child window, then a hidden one, the window's
// own before the others.
HWND FindDescendant(HWND window, int id) {
    HWND own = GetDlgItem(window, id);
    if (own && IsWindowVisible(own))
        return own;
    Search search{id};
    EnumChildWindows(window, VisitChild, reinterpret_cast<LPARAM>(&search));
    if (own && (!search.found || !IsWindowVisible(search.found)))
        return own;
    return search.found;
}

HWND FindPath(HWND window, const std::vector<int>& ids) {
    HWND found = window;
    for (size_t i = 0; found && i < ids.size(); ++i)
        found = i == 0 ? FindDescendant(found, ids[i]) : GetDlgItem(found, ids[i]);
    return found;
}

} // namespace

bool IsExtensionWindow(HWND window, HMODULE extension) {
    return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() && IsWindowVisible(window) &&
           (!extension || reinterpret_cast<HMODULE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)) == extension);
}

HWND TopExtensionWindow(HMODULE extension) {
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        // A popup without a caption that a shown window owns (a balloon) is part of its owner.
        HWND owner = GetWindow(window, GW_OWNER);
        if (IsExtensionWindow(window, extension) &&
            !(owner && IsWindowVisible(owner) && !(GetWindowLongW(window, GWL_STYLE) & WS_CAPTION)))
            return window;
    }
    return nullptr;
}

bool ReadControlPath(const std::wstring& word, std::vector<int>& ids) {
    ids.clear();
    size_t start = 0;
    for (;;) {
        const size_t slash = word.find(L'/', start);
        long long id = 0;
        if (!ReadInteger(word.substr(start, slash - start), id))
            return false;
        ids.push_back(static_cast<int>(id));
        if (slash == std::wstring::npos)
            return true;
        start = slash + 1;
    }
}

HWND FindControl(HMODULE extension, const std::vector<int>& ids, bool enabledWindowsOnly) {
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (!IsExtensionWindow(window, extension) || (enabledWindowsOnly && !IsWindowEnabled(window)))
            continue;
        if (HWND control = FindPath(window, ids))
            return control;
    }
    return nullptr;
}
