// ZEL::String: the system's text type, one pointer to the characters of a shared copy-on-write body.
//
// A String is never null: an empty String points at the one shared empty body. Copies share the body;
// every change first gives the String a body of its own when the body is shared.
#pragma once

#include "utility/StringRep.h"

#include <climits>

namespace ZEL {

class String {
public:
    String();
    String(const wchar_t* text);
    // At most count units, stopping early at a NUL; a negative count throws bad_alloc.
    String(const wchar_t* text, int count);
    // Text in the thread's ANSI code page.
    explicit String(const char* text);
    // Shares a body of this library, copies any other implementation; the caller keeps its reference.
    explicit String(IZELString* text);
    // A string-table text of the module (null: the process's executable), looked up for the current
    // application's language first; substitute passes it through the brand substitution.
    String(HINSTANCE module, UINT id, bool substitute);
    String(const String& other);
    ~String() { ReleaseBody(); }

    String& operator=(const String& other);
    String& operator=(const wchar_t* text);
    String& operator=(IZELString* text);

    int Length() const { return Rep()->Used() - 1; }
    bool IsEmpty() const { return chars_[0] == L'\0'; }
    // Units the body holds, terminator included.
    int Capacity() const { return Rep()->Capacity(); }
    wchar_t operator[](int index) const { return chars_[index]; }
    const wchar_t* c_str() const { return chars_; }

    bool operator<(const String& other) const;
    bool EqualsNoCase(const String& other) const;
    // Index of the first occurrence of text at or after start, or -1.
    int Find(const wchar_t* text, int start = 0) const;

    String& Append(const String& text);
    String& Append(const wchar_t* text);
    String& Append(wchar_t unit);
    // Replaces count units at start; a start at or past the length appends.
    void Replace(unsigned start, unsigned count, const String& with);
    // Removes the units from start up to end (exclusive); an end at or past the length cuts at start.
    void Erase(unsigned start, unsigned end);
    void Remove(unsigned start, unsigned count);
    // Gives the String a body of its own of the requested capacity (never below the length, at least 16).
    void Reserve(int capacity);

    // Searches for units of a set, from start onwards or (the Last forms) backwards from start; a start
    // at or past the length gives -1 forwards and begins at the last unit backwards. -1 when none is found.
    int FindOneOf(const wchar_t* set, int start = 0) const;
    int FindOneOf(const String& set, int start = 0) const;
    int FindFirstNotOf(const wchar_t* set, int start = 0) const;
    int FindLastOf(const wchar_t* set, int start = INT_MAX) const;
    int FindLastNotOf(const wchar_t* set, int start = INT_MAX) const;
    // At most count units from start, or the rest for a negative count; empty when start is at or past
    // the length.
    String Mid(int start, int count = INT_MAX) const;
    // At most count units of text, stopping at its NUL.
    String& Append(const wchar_t* text, unsigned count);
    // At most count units of text from start.
    String& Append(const String& text, unsigned start, unsigned count);
    // Every from becomes to; nothing at all happens when the two are equal.
    void Replace(wchar_t from, wchar_t to);
    void MakeLower();
    // Without leading and trailing white space.
    String Trim() const;
    // The text becomes n units: a longer text is filled with fill, a shorter one is cut.
    void Resize(int n, wchar_t fill);
    // An empty body of its own with room for n units and a terminator, for the caller to fill;
    // ReleaseBuffer then takes the text up to its first NUL.
    wchar_t* GetBuffer(int n);
    void ReleaseBuffer();
    // The same with the text's length given: NUL units within it belong to the text.
    void ReleaseBuffer(int length);
    // Drops the text for a new empty body of capacity n (at least 16).
    void AllocBuffer(int n);
    // Empties the text, keeping a body of its own of the same capacity.
    void Clear();
    // Breaks lines longer than width units after blanks and punctuation.
    void WordWrap(int width);

    // The text in the thread's ANSI code page, owned by the body and valid until the text changes.
    const char* NarrowText() const;
    // Frees a BSTR already in *text; an empty text leaves null.
    HRESULT ToBSTR(BSTR* text) const;
    // The body with a new reference for the caller.
    IZELString* GetInterface() const;
    // The body for an interface in-parameter, without a reference.
    IZELString* Interface() const { return Rep(); }

    // Out-parameters: the String's own pointer is the slot. ClearForOutArg releases the body and nulls the
    // slot for a BSTR out-parameter, AdoptBSTR turns the BSTR stored there into the String's text and frees
    // it. OutArg does the same for an interface out-parameter, EndOutArg adopts a body of this library
    // with the reference it carries and copies (and releases) any other implementation. Between the two
    // steps the String must not be used otherwise; StringOutArg.h keeps the pairs together.
    BSTR* ClearForOutArg();
    void AdoptBSTR();
    IZELString** OutArg();
    void EndOutArg();

    friend bool operator==(const String& a, const String& b);

private:
    StringRep* Rep() const { return StringRep::FromChars(chars_); }
    void ReleaseBody();
    // Takes over the body's reference in place of the current body.
    void Adopt(StringRep* body);
    void MakeUnshared();
    // Replaces the body by a copy of the given capacity.
    void Reallocate(long long capacity);
    void AppendUnits(const wchar_t* units, long long count);

    wchar_t* chars_;
};

bool operator==(const String& a, const String& b);

} // namespace ZEL
