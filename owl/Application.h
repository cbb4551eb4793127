// The application object of the process, and the language its resource texts are looked up in.
#pragma once

#include <windows.h>

#include <string>

namespace OWL {

class TApplication {
public:
    // Becomes the process's current application until it is destroyed; its language is the one resource
    // texts are looked up in first.
    explicit TApplication(LANGID language = GetUserDefaultLangID(), const wchar_t* name = L"");
    virtual ~TApplication();

    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Null when no application exists.
    static TApplication* Current();

    LANGID GetLangId() const { return language_; }
    const std::wstring& GetName() const { return name_; }
    // The application's main window; null when it has none.
    HWND GetMainWindow() const { return mainWindow_; }
    void SetMainWindow(HWND window) { mainWindow_ = window; }

private:
    LANGID language_;
    std::wstring name_;
    HWND mainWindow_ = nullptr;
};

} // namespace OWL
