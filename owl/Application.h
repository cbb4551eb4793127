// The application object: its name and the language its resources are looked up in.
#pragma once

#include <windows.h>

#include <string>

namespace OWL {

class TApplication {
public:
    // Becomes the current application until it is destroyed.
    explicit TApplication(const wchar_t* name = nullptr, LANGID langId = 0);
    virtual ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The application of the process; null when there is none.
    static TApplication* Current();

    const std::wstring& GetName() const { return name_; }
    // The language resources are looked up in first; 0 for the system's default lookup.
    LANGID GetLangId() const { return langId_; }
    void SetLangId(LANGID langId) { langId_ = langId; }

private:
    std::wstring name_;
    LANGID langId_;
    TApplication* previous_;
};

} // namespace OWL
