// A document's window inside the host's main window: a frame with the document's title around a view
// that shows what the document holds.
#pragma once

#include <windows.h>

#include <string>

class DocumentWindow {
public:
    DocumentWindow() = default;
    ~DocumentWindow() { Destroy(); }
    DocumentWindow(const DocumentWindow&) = delete;
    DocumentWindow& operator=(const DocumentWindow&) = delete;

    // parent: the host's main window, or null for a window of its own.
    void Create(HWND parent, const std::wstring& title);
    void Destroy();
    void SetTitle(const std::wstring& title);
    // Shows the summary text in the view.
    void Show(const std::wstring& summary);

    HWND Frame() const { return frame_; }
    HWND View() const { return view_; }

private:
    HWND frame_ = nullptr;
    HWND view_ = nullptr;
};
