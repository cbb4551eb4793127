/*
 * Implements the counted body: its creation and end, the interface methods that read or replace
 * its text, and the cached 8-bit copy. The Create overloads allocate header and characters as one
 * block with a count of 1, and ReleaseRef ends it through Destroy. Text stored here goes through
 * SetUsed, which keeps length and terminator in step and marks the narrow copy stale, so that
 * NarrowChars converts again on its next call. The creating functions throw bad_alloc, which
 * CreateNew turns into a result code.
 */
#include "utility/StringRep.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <new>

namespace ZEL {

namespace {
// A count that reached zero is parked here, so that releases while the body dies cannot delete it twice.
constexpr LONG DyingCount = static_cast<LONG>(0xC0000001);

HRESULT Bool(bool value, VARIANT_BOOL* out) {
    if (!out)
        return E_POINTER;
    *out = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}
} // namespace

StringRep::StringRep(LONG capacity) : capacity_(capacity) {
    Chars()[0] = L'\0';
}

StringRep::~StringRep() {
    FreeNarrow();
}

StringRep* StringRep::Create(long long capacity) {
    capacity = std::max<long long>(capacity, StringMinCapacity);
    // The limit is tested while the value is still a long long, before the cast to LONG could cut
    // it. A request for 5 units has become 16 by now and takes 32 + 2 * 16 = 64 bytes.
    if (capacity > LONG_MAX)
        throw std::bad_alloc();
    void* block = ::operator new(StringHeaderSize + 2 * static_cast<std::size_t>(capacity));
    return new (block) StringRep(static_cast<LONG>(capacity));
}

StringRep* StringRep::Create(long long capacity, const wchar_t* text, LONG count) {
    StringRep* body = Create(std::max<long long>(capacity, count + 1LL));
    std::wmemcpy(body->Chars(), text, count);
    body->SetUsed(count + 1);
    return body;
}

StringRep* StringRep::InitFilled(LONG n, wchar_t unit) {
    StringRep* body = Create(n + 1LL);
    if (unit != L'\0' && n > 0) {
        std::wmemset(body->Chars(), unit, n);
        body->SetUsed(n + 1);
    }
    return body;
}

StringRep* StringRep::FromNarrow(const char* text) {
    if (!text)
        return nullptr;
    int units = MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, nullptr, 0);
    // With a source length of -1 the result counts the NUL, so 0 means failure and 1 an empty
    // text. Both return null, and the callers put the shared empty body in its place.
    if (units <= 1)
        return nullptr;
    StringRep* body = Create(units);
    MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, body->Chars(), units);
    body->SetUsed(units);
    return body;
}

StringRep* StringRep::InitDefault() {
    class DefaultStringRep : public StringRep {
    public:
        DefaultStringRep() : StringRep(StringMinCapacity) {}
    };
    // The body sits in static storage and holds one reference of its own for the whole process;
    // at exit only its narrow copy is freed.
    struct Holder {
        alignas(DefaultStringRep) unsigned char block[StringHeaderSize + 2 * StringMinCapacity];
        DefaultStringRep* body = new (block) DefaultStringRep;
        ~Holder() { body->FreeNarrow(); }
    };
    // The language runs this initialisation once even when several threads arrive together, so
    // every caller gets the same body.
    static Holder holder;
    return holder.body;
}

LONG StringRep::ReleaseRef() {
    // The result comes from the decrement itself, since refs_ must not be read once Destroy has
    // freed the body.
    LONG left = InterlockedDecrement(&refs_);
    if (left == 0) {
        refs_ = DyingCount;
        Destroy();
    }
    return left;
}

void StringRep::FreeNarrow() {
    delete[] narrow_;
    narrow_ = nullptr;
    narrowValid_ = 0;
}

bool StringRep::EqualsBSTR(BSTR text) {
    // A null BSTR stands for an empty text, the form in which GetBSTR hands one out.
    if (!text || length_ <= 1)
        return !text && length_ <= 1;
    const UINT count = SysStringLen(text);
    return static_cast<LONG>(count) == length_ - 1 && std::wmemcmp(Chars(), text, count) == 0;
}

HRESULT STDMETHODCALLTYPE StringRep::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == KYR::IidOf<IAutoZELString>() || iid == KYR::IidOf<IZELString>()) {
        *object = static_cast<IZELString*>(this);
        Retain();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE StringRep::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
}

ULONG STDMETHODCALLTYPE StringRep::Release() {
    return static_cast<ULONG>(ReleaseRef());
}

HRESULT STDMETHODCALLTYPE StringRep::SetText(BSTR text) {
    // Writing in place would change the text of every other holder, so a shared body refuses.
    if (refs_ > 1)
        return E_FAIL;
    if (!text) {
        SetUsed(1);
        return S_OK;
    }
    const UINT count = SysStringLen(text);
    // An equal count is refused as well, because the terminator needs a unit: a capacity of 16
    // takes at most 15 units of text.
    if (count >= static_cast<UINT>(capacity_))
        return E_FAIL;
    // The BSTR's length is authoritative: units after an embedded NUL are kept, never left stale.
    std::wmemcpy(Chars(), text, count);
    SetUsed(static_cast<LONG>(count) + 1);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StringRep::GetBSTR(BSTR* text) {
    if (!text)
        return E_FAIL;
    // On entry *text must be null or a BSTR that may be freed; an uninitialised slot would go
    // straight to SysFreeString.
    SysFreeString(*text);
    *text = nullptr;
    if (length_ <= 1)
        return S_OK;
    const UINT bytes = 2 * static_cast<UINT>(length_ - 1);
    *text = SysAllocStringByteLen(reinterpret_cast<const char*>(Chars()), bytes);
    return *text ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE StringRep::IsEmpty(VARIANT_BOOL* empty) {
    return Bool(length_ <= 1, empty);
}

HRESULT STDMETHODCALLTYPE StringRep::GetLength(long* length) {
    if (!length)
        return E_POINTER;
    *length = length_ - 1;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StringRep::IsEqual(IZELString* other, VARIANT_BOOL* equal) {
    if (!other || !equal)
        return E_POINTER;
    if (other == this)
        return Bool(true, equal);
    if (other->Kind() == StringKindZEL)
        return Bool(std::wcscmp(Chars(), other->WideChars()) == 0, equal);
    // Starts out null because GetBSTR may free what it finds in the slot, as the implementation
    // here does.
    BSTR text = nullptr;
    const HRESULT got = other->GetBSTR(&text);
    const bool same = EqualsBSTR(text);
    SysFreeString(text);
    if (FAILED(got))
        return got;
    return Bool(same, equal);
}

HRESULT STDMETHODCALLTYPE StringRep::IsShared(VARIANT_BOOL* shared) {
    return Bool(refs_ > 1, shared);
}

LONG STDMETHODCALLTYPE StringRep::Kind() {
    return StringKindZEL;
}

HRESULT STDMETHODCALLTYPE StringRep::CopyChars(long byteCount, void* dest) {
    // The size is in bytes and covers the terminator, so "abc" needs 8. Widening to long long
    // keeps the doubling from overflowing.
    if (byteCount < 2 * static_cast<long long>(length_))
        return E_FAIL;
    if (!dest)
        return E_POINTER;
    std::wmemcpy(static_cast<wchar_t*>(dest), Chars(), length_);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StringRep::GetLengthAndKind(long* length, long* kind) {
    if (!length || !kind)
        return E_POINTER;
    *length = length_ - 1;
    *kind = StringTextUtf16;
    return S_OK;
}

// Reports room for text without the terminator, 15 for a body of minimum capacity; CreateNew
// counts the same way and adds the unit back.
HRESULT STDMETHODCALLTYPE StringRep::GetCapacity(long* capacity) {
    if (!capacity)
        return E_POINTER;
    *capacity = capacity_ - 1;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StringRep::CreateNew(long n, IZELString** created) {
    if (!created)
        return E_POINTER;
    *created = nullptr;
    if (n < 0)
        return E_INVALIDARG;
    // The exception is caught here so that it does not cross the interface. The reference the new
    // body starts with belongs to the caller.
    try {
        *created = Create(n + 1LL);
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE StringRep::GetVariant(VARIANT* value) {
    if (!value)
        return E_POINTER;
    // The old content is overwritten without being cleared, so the VARIANT should own nothing on
    // entry. An empty text gives VT_BSTR with a null pointer.
    value->vt = VT_BSTR;
    value->bstrVal = nullptr;
    if (length_ <= 1)
        return S_OK;
    value->bstrVal = SysAllocStringLen(Chars(), static_cast<UINT>(length_ - 1));
    return value->bstrVal ? S_OK : E_OUTOFMEMORY;
}

LONG STDMETHODCALLTYPE StringRep::Length() {
    return length_ - 1;
}

void STDMETHODCALLTYPE StringRep::Destroy() {
    delete this;
}

// The first conversion call measures and the second fills; passing length_ converts the terminator
// too. A failed conversion is cached as an empty text, while a failed allocation returns null and
// leaves the flag clear, so the next call tries again.
const char* STDMETHODCALLTYPE StringRep::NarrowChars() {
    if (narrowValid_)
        return narrow_;
    FreeNarrow();
    const int bytes = WideCharToMultiByte(CP_THREAD_ACP, 0, Chars(), length_, nullptr, 0, nullptr, nullptr);
    narrow_ = new (std::nothrow) char[bytes > 0 ? bytes : 1];
    if (!narrow_)
        return nullptr;
    if (bytes <= 0 ||
        !WideCharToMultiByte(CP_THREAD_ACP, 0, Chars(), length_, narrow_, bytes, nullptr, nullptr))
        narrow_[0] = '\0';
    narrowValid_ = 1;
    return narrow_;
}

wchar_t* STDMETHODCALLTYPE StringRep::WideChars() {
    return Chars();
}

} // namespace ZEL
