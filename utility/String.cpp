/*
 * Builds, edits, searches and hands over text through one pointer to the characters of a counted
 * body. Constructors and assignments obtain a body that already carries a reference, and Adopt
 * puts it in place of the old one without counting again. Edits made by AppendUnits, Replace and
 * Erase first ensure that this String alone holds the body, then write and set the new length with
 * SetUsed. Out-parameter calls lend the pointer itself as the slot and afterwards rebuild a body
 * from what the callee stored.
 */
#include "utility/String.h"
#include "utility/ComRef.h"
#include "utility/ScopeExit.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

namespace ZEL {

namespace {
class StringSizeTooBig : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "ZEL::String size too big"; }
};

// The caller owns one reference to the result in either case. The count excludes the terminator
// and stays below LONG_MAX so that count + 1 still fits a LONG; "abc" gives 4 units used in a body
// of capacity 16.
StringRep* BodyOf(const wchar_t* text, std::size_t count) {
    if (count == 0)
        return StringRep::SharedEmpty();
    if (count >= LONG_MAX)
        throw std::bad_alloc();
    return StringRep::Create(0, text, static_cast<LONG>(count));
}

// The text of an implementation that is not a body of this library.
StringRep* CopyForeign(IZELString* text) {
    long count = 0;
    long kind = 0;
    if (FAILED(text->GetLengthAndKind(&count, &kind)) || count <= 0)
        return StringRep::SharedEmpty();
    // CopyChars takes its byte count as a long, so 2 * (count + 1) must not overflow: the largest
    // count let through, 1073741822, asks for 2147483646 bytes.
    if (count >= LONG_MAX / 2)
        throw std::bad_alloc();
    if (kind == StringTextUtf16) {
        StringRep* body = StringRep::Create(count + 1LL);
        if (SUCCEEDED(text->CopyChars(2 * (count + 1), body->Chars()))) {
            body->SetUsed(count + 1);
            return body;
        }
        // A refused wide copy is not final: the text is requested again below as 8-bit characters.
        body->ReleaseRef();
    }
    auto narrow = std::make_unique_for_overwrite<char[]>(count + 1);
    if (FAILED(text->CopyChars(count + 1, narrow.get())))
        return StringRep::SharedEmpty();
    narrow[count] = '\0';
    StringRep* body = StringRep::FromNarrow(narrow.get());
    return body ? body : StringRep::SharedEmpty();
}

StringRep* BodyOf(IZELString* text) {
    if (!text)
        return StringRep::SharedEmpty();
    if (text->Kind() == StringKindZEL) {
        StringRep* body = StringRep::FromInterface(text);
        body->Retain();
        return body;
    }
    return CopyForeign(text);
}
} // namespace

String::String() : chars_(StringRep::SharedEmpty()->Chars()) {}

String::String(const wchar_t* text) : chars_(BodyOf(text, text ? std::wcslen(text) : 0)->Chars()) {}

String::String(const wchar_t* text, int count) {
    // Tested before count becomes an unsigned size, where -1 would turn into a huge limit.
    if (count < 0)
        throw StringSizeTooBig();
    chars_ = BodyOf(text, text ? wcsnlen(text, count) : 0)->Chars();
}

String::String(const char* text) {
    StringRep* body = StringRep::FromNarrow(text);
    chars_ = (body ? body : StringRep::SharedEmpty())->Chars();
}

// A copy, whatever the implementation; assignment shares the library's own bodies instead.
String::String(IZELString* text) : chars_((text ? CopyForeign(text) : StringRep::SharedEmpty())->Chars()) {}

String::String(const String& other) : chars_(other.chars_) {
    Rep()->Retain();
}

String& String::operator=(const String& other) {
    // Retaining first keeps self-assignment working: a count of 1 goes to 2 and back to 1, where
    // releasing first would destroy the body.
    other.Rep()->Retain();
    Adopt(other.Rep());
    return *this;
}

String& String::operator=(const wchar_t* text) {
    // The new body is complete before the old one is released, so text may point into this String.
    Adopt(BodyOf(text, text ? std::wcslen(text) : 0));
    return *this;
}

String& String::operator=(IZELString* text) {
    Adopt(BodyOf(text));
    return *this;
}

void String::ReleaseBody() {
    if (chars_)
        Rep()->ReleaseRef();
}

void String::Adopt(StringRep* body) {
    ReleaseBody();
    chars_ = body->Chars();
}

// Afterwards the body may be written in place. The shared empty body never passes as unshared,
// because its permanent reference and this String's make at least 2. Body pointers fetched earlier
// must be fetched again, since the body may have been replaced.
void String::MakeUnshared() {
    StringRep* body = Rep();
    if (body->Refs() > 1)
        Reallocate(body->Capacity());
    else
        body->TextChanged();
}

void String::Reallocate(long long capacity) {
    StringRep* old = Rep();
    StringRep* copy = StringRep::Create(capacity, old->Chars(), old->Used() - 1);
    chars_ = copy->Chars();
    old->ReleaseRef();
}

// Every unit counts, NUL units inside a text included.
bool operator==(const String& a, const String& b) {
    return a.chars_ == b.chars_ ||
           (a.Length() == b.Length() && std::wmemcmp(a.chars_, b.chars_, a.Length()) == 0);
}

bool String::operator<(const String& other) const {
    return std::wcscmp(chars_, other.chars_) < 0;
}

bool String::EqualsNoCase(const String& other) const {
    return Length() == other.Length() && _wcsnicmp(chars_, other.chars_, Length()) == 0;
}

int String::Find(const wchar_t* text, int start) const {
    // A start equal to the length points at the terminator, where only an empty text matches:
    // searching "abc" for "" from 3 gives 3.
    if (!text || start < 0 || start > Length())
        return -1;
    const wchar_t* hit = std::wcsstr(chars_ + start, text);
    return hit ? static_cast<int>(hit - chars_) : -1;
}

void String::AppendUnits(const wchar_t* units, long long count) {
    if (count <= 0)
        return;
    StringRep* body = Rep();
    // Used counts the terminator, so needed does too: appending 5 units to 14 gives 15 + 5 = 20,
    // which exceeds a capacity of 16 and leads to a new one of 30.
    const long long needed = body->Used() + count;
    if (needed > LONG_MAX)
        throw std::bad_alloc();
    if (needed > body->Capacity()) {
        // Half again of what is needed, so that a run of appends regrows only a few times. The units may
        // lie inside the old body, which therefore lives until they are copied.
        const double grown = std::min(1.5 * static_cast<double>(needed), static_cast<double>(LONG_MAX));
        StringRep* copy = StringRep::Create(static_cast<long long>(grown), body->Chars(), body->Used() - 1);
        std::wmemcpy(copy->Chars() + body->Used() - 1, units, count);
        copy->SetUsed(static_cast<LONG>(needed));
        chars_ = copy->Chars();
        body->ReleaseRef();
        return;
    }
    // A shared body stays alive through its other holders, so units inside it survive the unsharing.
    MakeUnshared();
    body = Rep();
    std::wmemmove(body->Chars() + body->Used() - 1, units, count);
    body->SetUsed(static_cast<LONG>(needed));
}

String& String::Append(const String& text) {
    AppendUnits(text.chars_, text.Length());
    return *this;
}

String& String::Append(const wchar_t* text) {
    if (text)
        AppendUnits(text, std::wcslen(text));
    return *this;
}

String& String::Append(wchar_t unit) {
    AppendUnits(&unit, 1);
    return *this;
}

void String::Replace(unsigned start, unsigned count, const String& with) {
    // Holding the insertion makes a body shared with this String get copied before it changes.
    const String insertion(with);
    const unsigned length = Length();
    if (start >= length) {
        Append(insertion);
        return;
    }
    // The minimum keeps start + count from wrapping around: removing 4294967295 units at 2 from
    // "hello" becomes Erase(2, 5).
    Erase(start, start + std::min(count, length - start));
    const LONG inserted = insertion.Length();
    if (inserted == 0)
        return;
    const long long needed = Rep()->Used() + static_cast<long long>(inserted);
    if (needed > LONG_MAX)
        throw std::bad_alloc();
    if (needed > Rep()->Capacity())
        Reallocate(needed);
    else
        MakeUnshared();
    StringRep* body = Rep();
    wchar_t* chars = body->Chars();
    // The tail moves together with its terminator. Replacing 2 units at 1 in "hello" by "ippo" has
    // left "hlo"; 3 units now move from 1 to 5 and the gap is filled, giving "hippolo".
    std::wmemmove(chars + start + inserted, chars + start, body->Used() - start);
    std::wmemcpy(chars + start, insertion.chars_, inserted);
    body->SetUsed(static_cast<LONG>(needed));
}

void String::Erase(unsigned start, unsigned end) {
    const unsigned length = Length();
    if (end <= start || start >= length)
        return;
    MakeUnshared();
    StringRep* body = Rep();
    if (end >= length) {
        body->SetUsed(static_cast<LONG>(start) + 1);
        return;
    }
    wchar_t* chars = body->Chars();
    // Erasing 1 to 3 in "hello" moves 6 - 3 = 3 units, the terminator among them, and leaves 4 in
    // use.
    std::wmemmove(chars + start, chars + end, body->Used() - end);
    body->SetUsed(body->Used() - static_cast<LONG>(end - start));
}

void String::Remove(unsigned start, unsigned count) {
    Replace(start, count, String());
}

void String::Reserve(int capacity) {
    StringRep* body = Rep();
    if (body->Refs() == 1 && capacity == body->Capacity())
        return;
    Reallocate(std::max<long long>(capacity, body->Used()));
}

const char* String::NarrowText() const {
    return Rep()->NarrowChars();
}

HRESULT String::ToBSTR(BSTR* text) const {
    return text ? Rep()->GetBSTR(text) : E_POINTER;
}

IZELString* String::GetInterface() const {
    Rep()->Retain();
    return Rep();
}

BSTR* String::ClearForOutArg() {
    ReleaseBody();
    chars_ = nullptr;
    return &chars_;
}

IZELString** String::OutArg() {
    return reinterpret_cast<IZELString**>(ClearForOutArg());
}

void String::EndOutArg() {
    IZELString* received;
    std::memcpy(&received, &chars_, sizeof received);
    if (received && received->Kind() == StringKindZEL) {
        // The slot holds the start of the body and is moved on to its characters. There is no
        // Retain, because the callee's reference passes to this String.
        chars_ = StringRep::FromInterface(received)->Chars();
        return;
    }
    // The String is made whole before CopyForeign, which can throw when memory runs out.
    chars_ = StringRep::SharedEmpty()->Chars();
    if (!received)
        return;
    ComRef<IZELString> release(received);
    Adopt(CopyForeign(received));
}

void String::AdoptBSTR() {
    const BSTR received = chars_;
    chars_ = StringRep::SharedEmpty()->Chars();
    if (!received)
        return;
    ScopeExit release([received] { SysFreeString(received); });
    // The BSTR's own terminator serves when its last unit is not already a NUL.
    UINT used = SysStringLen(received);
    // A BSTR "ab" of length 2 gives 3 units used; one of length 3 whose last unit is a NUL stays
    // at 3. Both become a text of length 2.
    if (used == 0 || received[used - 1] != L'\0')
        ++used;
    if (used >= LONG_MAX)
        throw std::bad_alloc();
    Adopt(StringRep::Create(used, received, static_cast<LONG>(used) - 1));
}

} // namespace ZEL
