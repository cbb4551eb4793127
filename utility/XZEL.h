// The library's exception: an HRESULT-style code.
#pragma once

#include <windows.h>
#include <exception>

class XZEL : public std::exception {
public:
    explicit XZEL(HRESULT code) : code_(static_cast<unsigned long>(code)) {}

    unsigned long Code() const { return code_; }
    const char* what() const noexcept override { return "XZEL"; }

private:
    unsigned long code_;
};

// A failed COM or system call, carrying its result.
class XHResult : public XZEL {
public:
    explicit XHResult(HRESULT code) : XZEL(code) {}
};
