#include "utility/StringStream.h"

#include <cwctype>
#include <locale>

namespace ZEL {

OStringStream::OStringStream() : std::basic_ostream<wchar_t, std::char_traits<wchar_t>>(nullptr) {
    init(&buffer_);
}

String OStringStream::str() {
    return buffer_.CommitToString();
}

namespace Automation {
ClassicOStringStream::ClassicOStringStream() {
    imbue(std::locale::classic());
}
} // namespace Automation

std::wistream& operator>>(std::wistream& in, String& word) {
    word.Clear();
    const std::wistream::sentry ready(in);
    if (!ready)
        return in;
    using Traits = std::wistream::traits_type;
    const auto& types = std::use_facet<std::ctype<wchar_t>>(in.getloc());
    std::wstreambuf* source = in.rdbuf();
    bool anyRead = false;
    for (;;) {
        StringRep* body = StringRep::FromInterface(word.Interface());
        // As the standard extraction with the field width set to the free units: at most one unit less,
        // which leaves room for the terminator.
        const LONG room = body->Capacity() - body->Used() - 1;
        wchar_t* next = body->Chars() + body->Used() - 1;
        LONG taken = 0;
        Traits::int_type c = source->sgetc();
        while (taken < room && !Traits::eq_int_type(c, Traits::eof()) &&
               !types.is(std::ctype_base::space, Traits::to_char_type(c))) {
            next[taken++] = Traits::to_char_type(c);
            c = source->snextc();
        }
        body->SetUsed(body->Used() + taken);
        anyRead = anyRead || taken > 0;
        if (Traits::eq_int_type(c, Traits::eof())) {
            in.setstate(std::ios_base::eofbit);
            break;
        }
        if (std::iswspace(Traits::to_char_type(c)) ||
            types.is(std::ctype_base::space, Traits::to_char_type(c)))
            break;
        // The word was cut by the width: twice the room, and on.
        word.Reserve(2 * body->Capacity());
    }
    if (!anyRead)
        in.setstate(std::ios_base::failbit);
    in.width(0);
    return in;
}

std::wostream& operator<<(std::wostream& out, const String& text) {
    return out << text.c_str();
}

} // namespace ZEL
