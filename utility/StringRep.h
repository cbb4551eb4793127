// The shared, reference-counted body behind ZEL::String.
//
// A body is one heap block: the header below, then the characters. The layout is shared with every module
// that adopts bodies by pointer arithmetic, so the field order must not change:
//
//   offset  0  interface table (the body's address is its IZELString pointer)
//   offset  8  narrow copy: heap array of 8-bit characters owned by the body, or null
//   offset 16  narrow-valid flag: nonzero while the narrow copy matches the text
//   offset 20  reference count, changed only by interlocked increment and decrement
//   offset 24  capacity in UTF-16 units, terminator included
//   offset 28  length in units, terminator included (an empty text has length 1)
//   offset 32  the characters: capacity units, NUL at index length - 1
//
// A String points at the characters, StringHeaderSize bytes past the start of its body.
#pragma once

#include "framework/interfaces/ZELString.h"

#include <cstddef>

namespace ZEL {

inline constexpr std::ptrdiff_t StringHeaderSize = 32;
// Every body holds at least this many units, terminator included.
inline constexpr LONG StringMinCapacity = 16;

class StringRep : public IZELString {
public:
    // Bodies of at least StringMinCapacity units; a capacity the block size cannot express throws bad_alloc.
    static StringRep* Create(long long capacity);
    // A body holding count units of text and a terminator, of capacity max(capacity, count + 1).
    static StringRep* Create(long long capacity, const wchar_t* text, LONG count);
    // A body holding n copies of unit (empty when unit is NUL).
    static StringRep* InitFilled(LONG n, wchar_t unit);
    // The text converted from the thread's ANSI code page up to its NUL; null when it converts to nothing.
    static StringRep* FromNarrow(const char* text);
    // The one body that every empty String shares; the count never reaches zero.
    static StringRep* InitDefault();
    // The shared empty body with a new reference for the caller.
    static StringRep* SharedEmpty() {
        StringRep* body = InitDefault();
        body->Retain();
        return body;
    }

    static StringRep* FromChars(wchar_t* chars) {
        return reinterpret_cast<StringRep*>(reinterpret_cast<char*>(chars) - StringHeaderSize);
    }
    static StringRep* FromInterface(IZELString* body) { return static_cast<StringRep*>(body); }
    wchar_t* Chars() { return reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(this) + StringHeaderSize); }

    LONG Refs() const { return refs_; }
    LONG Capacity() const { return capacity_; }
    // Units in use, terminator included.
    LONG Used() const { return length_; }
    // Sets the length and writes the terminator at its end.
    void SetUsed(LONG used) {
        length_ = used;
        Chars()[used - 1] = L'\0';
        narrowValid_ = 0;
    }
    void TextChanged() { narrowValid_ = 0; }

    void Retain() { InterlockedIncrement(&refs_); }
    // Drops one reference; the last one destroys the body through its own module's Destroy.
    LONG ReleaseRef();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IAutoZELString
    HRESULT STDMETHODCALLTYPE SetText(BSTR text) override;
    HRESULT STDMETHODCALLTYPE GetBSTR(BSTR* text) override;
    HRESULT STDMETHODCALLTYPE IsEmpty(VARIANT_BOOL* empty) override;
    HRESULT STDMETHODCALLTYPE GetLength(long* length) override;
    HRESULT STDMETHODCALLTYPE IsEqual(IZELString* other, VARIANT_BOOL* equal) override;
    HRESULT STDMETHODCALLTYPE IsShared(VARIANT_BOOL* shared) override;
    // IZELString
    LONG STDMETHODCALLTYPE Kind() override;
    HRESULT STDMETHODCALLTYPE CopyChars(long byteCount, void* dest) override;
    HRESULT STDMETHODCALLTYPE GetLengthAndKind(long* length, long* kind) override;
    HRESULT STDMETHODCALLTYPE GetCapacity(long* capacity) override;
    HRESULT STDMETHODCALLTYPE CreateNew(long n, IZELString** created) override;
    HRESULT STDMETHODCALLTYPE GetVariant(VARIANT* value) override;
    LONG STDMETHODCALLTYPE Length() override;
    void STDMETHODCALLTYPE Destroy() override;
    const char* STDMETHODCALLTYPE NarrowChars() override;
    wchar_t* STDMETHODCALLTYPE WideChars() override;

    // Frees the narrow copy.
    virtual ~StringRep();

    // The block comes from Create and is given back whole.
    static void operator delete(void* block) { ::operator delete(block); }

protected:
    // An empty text of the given capacity, with one reference for the creator, inside a block that
    // already holds the characters.
    explicit StringRep(LONG capacity);

    void FreeNarrow();

private:
    bool EqualsBSTR(BSTR text);

    char* narrow_ = nullptr;
    LONG narrowValid_ = 0;
    LONG refs_ = 1;
    LONG capacity_;
    LONG length_ = 1;
};

static_assert(sizeof(StringRep) == StringHeaderSize, "the body header is a binary contract");

} // namespace ZEL
