// The application object of the process, and the language its resource texts are looked up in.
#pragma once

#include <windows.h>

namespace OWL {

class TApplication {
public:
    // Becomes the process's current application until it is destroyed.
    explicit TApplication(LANGID language = GetUserDefaultLangID());
    virtual ~TApplication();

    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Null when no application exists.
    static TApplication* Current();

    LANGID GetLangId() const { return language_; }

private:
    LANGID language_;
};

} // namespace OWL
