// The library's exception: an HRESULT-style code and a message text.
//
// Codes of the library's own family (0xA0048200 + n) take their messages from the host application's
// string table; other codes take the system's message text.
#pragma once

#include "utility/String.h"

#include <windows.h>

#include <exception>

class XZEL : public std::exception {
public:
    // The message is the text of the code.
    explicit XZEL(HRESULT code);
    // Code 0xA0048210 with the thrower's text.
    explicit XZEL(const ZEL::String& text);
    XZEL(const XZEL& other);
    XZEL& operator=(const XZEL&) = delete;
    ~XZEL() override;

    // The message as narrow text, valid while the exception lives.
    const char* what() const noexcept override;
    virtual ZEL::String Message() const;

    unsigned long Code() const { return code_; }

    static ZEL::String MessageFromCode(HRESULT code);
    // A code of the library's own family.
    static bool IsLibraryCode(HRESULT code);
    // False for the codes that only carry a text or report a cancellation.
    static bool IsReportable(HRESULT code);

    static constexpr HRESULT TextCode = static_cast<HRESULT>(0xA0048210);

private:
    unsigned long code_;
    ZEL::String message_;
};

// A failed COM or system call, carrying its result.
class XHResult : public XZEL {
public:
    explicit XHResult(HRESULT code) : XZEL(code) {}
};
