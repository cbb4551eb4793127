/*
 * Copies each traced text into a UTF-8 transcript line when printing is on; a null text is refused
 * either way.
 */
#include "host/vexil/TraceSink.h"
#include "framework/interfaces/ZELString.h"
#include "host/vexil/Transcript.h"
#include "utility/String.h"

HRESULT STDMETHODCALLTYPE TraceSink::Trace(ZEL::IZELString* text) {
    if (!text)
        return E_POINTER;
    if (!print_)
        return S_OK;
    // No C++ exception may cross the COM boundary.
    try {
        ZEL::String copy(text);
        Transcript::Line("trace: " + Utf8(std::wstring(copy.c_str(), static_cast<size_t>(copy.Length()))));
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}
