/*
 * Writes characters straight into the body of a String, so that finishing a text only ends it and
 * shares that body. CommitToString leaves the put area full and sets resync_; the next overflow or
 * seek then runs Resync, which goes on in the same body or moves the text to a new one. The stream
 * pointers lead into the body of text_, so whatever replaces that body must be followed by Rebase.
 */
#include "utility/StringStreamBuf.h"

#include <climits>

namespace ZEL {

namespace {

constexpr std::streamsize ResyncReserve = 8;

StringRep* Body(const String& text) {
    return StringRep::FromInterface(text.Interface());
}

// A String that takes over the creation reference of body.
String Holding(StringRep* body) {
    String text;
    text = static_cast<IZELString*>(body); // assignment shares the library's own bodies
    body->ReleaseRef();
    return text;
}

} // namespace

const String& StringStreamBuf::CommitToString() {
    if (pptr() && pptr() > pbase()) {
        // With a full put area sputc ends in overflow, which may move the text to another body;
        // the body is therefore looked up only afterwards.
        if (pptr()[-1] != L'\0' && traits_type::eq_int_type(sputc(L'\0'), traits_type::eof()))
            return text_;
        const std::streamsize written = pptr() - pbase();
        // The used count includes the NUL: "abc" gives 4.
        Body(text_)->SetUsed(static_cast<LONG>(written));
        // The put area closes here, so that the next write takes a body of its own first.
        setp(pbase(), pbase() + written);
        pbump(static_cast<int>(written));
        resync_ = true;
    }
    return text_;
}

void StringStreamBuf::Reset() {
    text_ = Holding(StringRep::Create(StringMinCapacity));
    OpenBody();
}

void StringStreamBuf::SetString(const String& text) {
    text_ = text;
    text_.Reserve(text_.Capacity());
    OpenBody();
}

void StringStreamBuf::Clear() {
    text_.Reserve(text_.Capacity());
    Body(text_)->SetUsed(1);
    OpenBody();
}

void StringStreamBuf::OpenBody() {
    StringRep* body = Body(text_);
    wchar_t* chars = body->Chars();
    if (mode_ & std::ios_base::in)
        setg(chars, chars, chars);
    else
        setg(nullptr, nullptr, nullptr);
    setp(nullptr, nullptr);
    // Used() counts the terminator, so writing resumes on top of it.
    Rebase(chars, body->Capacity(), body->Used() - 1);
    resync_ = false;
}

void StringStreamBuf::Resync() {
    const std::streamsize written = pptr() - pbase();
    StringRep* body = Body(text_);
    std::streamsize capacity = body->Capacity();
    // With 10 units written and a capacity of 16, 18 exceeds 16 and 32 are requested; with 8
    // written the capacity stays 16.
    if (written + ResyncReserve > capacity) {
        capacity = capacity > INT_MAX / 2 ? INT_MAX : 2 * capacity;
    } else if (body->Refs() == 1) {
        // Every String handed out is gone, so the body is the buffer's alone again and has the room.
        body->TextChanged();
        Rebase(body->Chars(), capacity, written);
        resync_ = false;
        return;
    }
    // A body that a String still shares is left untouched, even if it has room: GrowBuffer copies
    // the text out of it.
    std::streamsize obtained = 0;
    if (wchar_t* buffer = GrowBuffer(capacity, obtained))
        Rebase(buffer, obtained, written);
    resync_ = false;
}

StringStreamBuf::int_type StringStreamBuf::overflow(int_type c) {
    if (resync_)
        Resync();
    return MemStreamBufBase::overflow(c);
}

StringStreamBuf::pos_type StringStreamBuf::seekoff(off_type off, std::ios_base::seekdir way,
                                                   std::ios_base::openmode which) {
    if (resync_)
        Resync();
    return MemStreamBufBase::seekoff(off, way, which);
}

wchar_t* StringStreamBuf::AcquireBuffer(std::streamsize& capacity, std::streamsize& used) {
    text_.Reserve(text_.Capacity());
    StringRep* body = Body(text_);
    body->TextChanged();
    capacity = body->Capacity();
    used = body->Used() - 1;
    return body->Chars();
}

wchar_t* StringStreamBuf::GrowBuffer(std::streamsize requested, std::streamsize& obtained) {
    const std::streamsize written = pptr() - pbase();
    if (requested <= written || requested > LONG_MAX)
        return nullptr;
    // The characters are copied before the assignment lets go of the old body, into which pbase()
    // still points until the caller rebases.
    text_ = Holding(StringRep::Create(requested, pbase(), static_cast<LONG>(written)));
    StringRep* body = Body(text_);
    obtained = body->Capacity();
    return body->Chars();
}

} // namespace ZEL
