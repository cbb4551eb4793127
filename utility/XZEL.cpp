/*
 * Turns an HRESULT into a message once, when the exception is built, and keeps both for the
 * catcher. MessageFromCode chooses the source: codes that pass IsLibraryCode index a table of host
 * string ids, and the rest go to SystemMessage. An exception built from a text skips this lookup
 * and stores the text under TextCode.
 */
#include "utility/XZEL.h"

namespace {

constexpr unsigned long LibraryBase = 0xA0048200;
constexpr unsigned long QuietTextCode = 0xA004820F;
constexpr unsigned long SilentTextCode = 0xA0048211;
constexpr unsigned long NewerVersionCode = 0xA0048205;
constexpr unsigned long OldDllCode = 0x80030105; // STG_E_OLDDLL

// Host string ids of the library's codes, by code - 0xA0048200; 0 for none.
constexpr UINT HostMessageIds[19] = {0xE001, 0xE002, 0xE003, 0xE004, 0xE005, 0xE005, 0xE008,
                                     0xE006, 0xE007, 0xE00A, 0,      0,      0,      0,
                                     0,      0,      0,      0,      0xE00E};

unsigned long Facility(unsigned long code) {
    return (code >> 16) & 0x1FFF;
}

ZEL::String SystemMessage(unsigned long code) {
    // An HRESULT that wraps a Win32 error is cut back to that error: 0x80070005 becomes 5.
    if (Facility(code) == FACILITY_WIN32)
        code &= 0xFFFF;
    wchar_t text[510];
    // No arguments are passed, so inserts such as %1 must stay as plain text.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        code, 0x400, text, 510, nullptr);
    if (length == 0)
        return ZEL::String();
    ZEL::String message(text, static_cast<int>(length));
    if (message.Length() >= 2) {
        if (message[message.Length() - 2] == L'\r' && message[message.Length() - 1] == L'\n')
            message.Erase(message.Length() - 2, message.Length());
        // The erase may have emptied the message, so that is tested before the last character is
        // read.
        if (message.IsEmpty() || message[message.Length() - 1] != L'.')
            message.Append(L'.');
    }
    return message;
}

} // namespace

XZEL::XZEL(HRESULT code) : code_(static_cast<unsigned long>(code)), message_(MessageFromCode(code)) {}

XZEL::XZEL(const ZEL::String& text) : code_(static_cast<unsigned long>(TextCode)), message_(text) {}

XZEL::XZEL(const XZEL& other) : std::exception(other), code_(other.code_), message_(other.message_) {}

XZEL::~XZEL() = default;

const char* XZEL::what() const noexcept {
    // Null only when the narrow copy could not be allocated.
    const char* text = message_.NarrowText();
    return text ? text : "";
}

ZEL::String XZEL::Message() const {
    return message_;
}

ZEL::String XZEL::MessageFromCode(HRESULT result) {
    unsigned long code = static_cast<unsigned long>(result);
    // Replaced before the family test: the facility of this code is 3, so it would otherwise get
    // the system's text instead of host string 0xE005.
    if (code == OldDllCode)
        code = NewerVersionCode;
    if (!IsLibraryCode(static_cast<HRESULT>(code)))
        return SystemMessage(code);
    if (code == static_cast<unsigned long>(TextCode) || code == SilentTextCode || code == QuietTextCode)
        return ZEL::String();
    // Unsigned, so that a code below the family's base falls past the table instead of before it.
    const unsigned long index = (code & 0xFFFF) - (LibraryBase & 0xFFFF);
    // 0xA0048201 gives index 1 and string 0xE002; 0xA004820A gives index 10, whose entry 0 means
    // no text.
    if (index >= sizeof HostMessageIds / sizeof HostMessageIds[0] || HostMessageIds[index] == 0)
        return ZEL::String();
    return ZEL::String(nullptr, HostMessageIds[index], true);
}

bool XZEL::IsLibraryCode(HRESULT result) {
    const unsigned long code = static_cast<unsigned long>(result);
    return Facility(code) == 4 && (code & 0x20008200) != 0;
}

bool XZEL::IsReportable(HRESULT result) {
    const unsigned long code = static_cast<unsigned long>(result);
    return code != QuietTextCode && code != SilentTextCode && code != static_cast<unsigned long>(E_ABORT);
}
