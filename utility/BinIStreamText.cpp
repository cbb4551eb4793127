// The text records of the binary input stream.
#include "utility/BinIStream.h"

#include "utility/String.h"
#include "utility/XZEL.h"

namespace ZEL {

unsigned long BinIStream::ReadLength(unsigned long bound) {
    unsigned long length = Read32();
    if (length > bound)
        throw XZEL(BinBadRecordCode);
    return length;
}

void BinIStream::ReadString(String& text) {
    unsigned long length = 0;
    bool wide = false;
    if (version_ < BinCheckedStringVersion) {
        length = ReadLength(BinMaxOldStringLength);
    } else {
        long kind = static_cast<long>(Read32());
        length = Read32();
        unsigned long check = Read32();
        if (static_cast<unsigned long>(length + check) != 0 || length > BinMaxRecordLength)
            throw XZEL(BinBadRecordCode);
        wide = kind < 0;
    }
    if (!Good()) {
        text.Clear();
        return;
    }
    if (wide)
        ReadWideText(text, length);
    else
        ReadNarrowText(text, length);
}

// The units are read into the String's own body; a text that does not end in NUL gets one after the units
// that arrived. NUL units before the last belong to the text.
void BinIStream::ReadWideText(String& text, unsigned long units) {
    wchar_t* chars = text.GetBuffer(static_cast<int>(units));
    std::size_t got = ReadSome(chars, 2 * static_cast<std::size_t>(units)) / 2;
    if (got > 0 && chars[got - 1] == L'\0')
        --got;
    text.ReleaseBuffer(static_cast<int>(got));
}

void BinIStream::ReadNarrowText(String& text, unsigned long bytes) {
    auto narrow = std::make_unique_for_overwrite<char[]>(bytes + 1);
    std::size_t got = ReadSome(narrow.get(), bytes);
    if (got == 0 || narrow[got - 1] != '\0')
        narrow[got++] = '\0';
    int count = static_cast<int>(got);
    int units = MultiByteToWideChar(CP_THREAD_ACP, 0, narrow.get(), count, nullptr, 0);
    if (units <= 0) {
        text.Clear();
        return;
    }
    wchar_t* chars = text.GetBuffer(units - 1);
    MultiByteToWideChar(CP_THREAD_ACP, 0, narrow.get(), count, chars, units);
    text.ReleaseBuffer();
}

void BinIStream::ReadNarrow(std::string& text) {
    unsigned long length = ReadLength(BinMaxRecordLength);
    text.resize(length);
    text.resize(ReadSome(text.data(), length));
}

std::unique_ptr<char[]> BinIStream::ReadCText() {
    unsigned long length = Read32();
    if (length == BinNullTextLength)
        return nullptr;
    if (length > BinMaxRecordLength)
        throw XZEL(BinBadRecordCode);
    auto text = std::make_unique_for_overwrite<char[]>(length + 1);
    text[ReadSome(text.get(), length)] = '\0';
    return text;
}

char* BinIStream::ReadCText(char* buffer, unsigned size) {
    unsigned long length = Read32();
    if (length == BinNullTextLength)
        return nullptr;
    if (!buffer || length >= size) {
        SetFail();
        return nullptr;
    }
    buffer[ReadSome(buffer, length)] = '\0';
    return buffer;
}

} // namespace ZEL
