#include "utility/PathBuffer.h"

#include <cwchar>
#include <iterator>

namespace ZEL {

namespace {

// Appends text to a buffer of size units holding a terminated text, cut to fit.
void AppendCut(wchar_t* buffer, std::size_t size, const wchar_t* text) {
    std::size_t used = wcslen(buffer);
    while (used + 1 < size && *text != L'\0') {
        buffer[used++] = *text++;
    }
    buffer[used] = L'\0';
}

} // namespace

PathBuffer::PathBuffer(const wchar_t* text) : text_() {
    AppendCut(text_, std::size(text_), text);
}

PathBuffer& PathBuffer::operator+=(const wchar_t* text) {
    AppendCut(text_, std::size(text_), text);
    return *this;
}

RootBuffer::RootBuffer(const wchar_t* text) : text_() {
    AppendCut(text_, std::size(text_), text);
}

} // namespace ZEL
