/*
 * Reads VBScript with plain character scans, without a full parser. NextScriptToken is a small
 * state machine: the caller feeds back the kind and next position of each token until it gets
 * NoToken. ResolveScriptCall drives it over a call statement and, through Resolved, looks up the
 * latest assignment of each argument in the script document. The header and assignment tests work
 * on a single line and share the skipping helpers. No state is kept between calls.
 */
#include "framework/ScriptTexts.h"
#include "framework/DescriptionTexts.h"
#include "framework/FrameworkAccess.h"
#include "framework/interfaces/ZELString.h"
#include "utility/StringOutArg.h"

#include <algorithm>
#include <cwctype>

namespace KYRScript {

namespace {

bool IsNameChar(wchar_t c) {
    return IsIdentChar(c) || c == L'_';
}

ZEL::String Lower(ZEL::String text) {
    text.MakeLower();
    return text;
}

bool StartsNoCase(const ZEL::String& text, const ZEL::String& start) {
    return text.Length() >= start.Length() && text.Mid(0, start.Length()).EqualsNoCase(start);
}

// The leading run of name characters (letters, digits, "_").
ZEL::String LeadingName(const ZEL::String& text) {
    int length = 0;
    while (length < text.Length() && IsNameChar(text[length]))
        ++length;
    return text.Mid(0, length);
}

ZEL::String SourceText(IKYRScriptTextSource* source) {
    ZEL::String text;
    if (source)
        source->GetSourceText(ZEL::BstrOut(text));
    return text;
}

// The value assigned to name on the nearest qualifying line at or before lineNumber; false when none.
bool AssignedValue(const std::vector<ZEL::String>& lines, const ZEL::String& name, int lineNumber,
                   ZEL::String& value) {
    // lineNumber counts from 1, so 3 starts the search at index 2, the line itself; a number past
    // the end starts at the last line.
    int last = std::min(lineNumber, static_cast<int>(lines.size())) - 1;
    for (int index = last; index >= 0; --index) {
        const ZEL::String& line = lines[index];
        ZEL::String rest = SkipBlanks(line).rest;
        if (line.Find(name.c_str()) == -1 || rest.IsEmpty() || rest[0] == L'\'' || !StartsNoCase(rest, name))
            continue;
        ZEL::String afterName = SkipBlanks(rest.Mid(name.Length())).rest;
        // Only blanks may stand between the name and "=". This also turns away longer names: for
        // "ab", the line "abc = 1" leaves "c = 1".
        if (afterName.IsEmpty() || afterName[0] != L'=')
            continue;
        ZEL::String assigned = SkipBlanks(afterName.Mid(1)).rest;
        int length = 0;
        // The value ends at the first character that is neither alphanumeric nor a double quote:
        // "x = 12 + y" gives "12".
        while (length < assigned.Length() && (std::iswalnum(assigned[length]) || assigned[length] == L'"'))
            ++length;
        value = assigned.Mid(0, length);
        return true;
    }
    return false;
}

ZEL::String Resolved(IUnknown* script, const ZEL::String& name, int lineNumber) {
    IKYRScriptDocument* document = nullptr;
    if (script)
        script->QueryInterface(KYR::IidOf<IKYRScriptDocument>(), reinterpret_cast<void**>(&document));
    if (!document)
        return name;
    ZEL::String text, value, resolved = name;
    document->GetScriptText(ZEL::BstrOut(text));
    if (lineNumber > 0 && AssignedValue(SplitLines(text), name, lineNumber, value)) {
        // Once an assignment is found the name is no longer the fallback: the result is what
        // ResolveValue writes, or empty.
        resolved = ZEL::String();
        document->ResolveValue(0, name.Interface(), value.Interface(), ZEL::StringOut(resolved));
    }
    document->Release();
    return resolved;
}

} // namespace

bool IsIdentChar(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

bool IsBlank(wchar_t c) {
    return c == L'\t' || c == L'\n' || c == L' ' || c == L'\r';
}

bool IsNotDelimiter(wchar_t c) {
    return !IsBlank(c) && c != L'(' && c != L')';
}

Skipped SkipBlanks(const ZEL::String& text) {
    int count = 0;
    while (count < text.Length() && IsBlank(text[count]))
        ++count;
    return {text.Mid(count), count};
}

Skipped SkipToIdentifier(const ZEL::String& text) {
    int count = 0;
    while (count < text.Length() && !IsIdentChar(text[count]))
        ++count;
    return {text.Mid(count), count};
}

bool ContainsNoCase(const ZEL::String& text, const ZEL::String& part) {
    return Lower(text).Find(Lower(part).c_str()) != -1;
}

bool StartsWithKeyword(const ZEL::String& line, const wchar_t* keyword, const ZEL::String& name) {
    ZEL::String text = SkipBlanks(line).rest;
    ZEL::String word(keyword);
    if (!StartsNoCase(text, word))
        return false;
    Skipped after = SkipBlanks(text.Mid(word.Length()));
    // "Sub Foo(x)" leaves "Foo(x)" after one blank, with "(" behind the name, and passes. "Subway"
    // has no blank after the keyword and "Sub Food" goes on with a letter, so both fail.
    if (after.count == 0 || !ContainsNoCase(after.rest, name))
        return false;
    return after.rest.Length() == name.Length() ||
           (after.rest.Length() > name.Length() && !IsIdentChar(after.rest[name.Length()]));
}

bool IsProcedureHeader(const ZEL::String& line, const ZEL::String& name) {
    return StartsWithKeyword(line, L"sub", name) || StartsWithKeyword(line, L"function", name);
}

bool AssignedVariable(const ZEL::String& line, ZEL::String& name) {
    ZEL::String text = SkipBlanks(line).rest;
    int equals = text.Find(L"=");
    if (equals == -1)
        return false;
    ZEL::String identifier = LeadingName(text.Mid(0, equals));
    // In "if x = 1" the "=" is a comparison, and in "f(1) = 2" a parenthesis follows the name;
    // both leave the caller's name untouched.
    if (identifier.IsEmpty() || identifier.EqualsNoCase(ZEL::String(L"if")) ||
        (identifier.Length() < equals && text[identifier.Length()] == L'('))
        return false;
    name = identifier;
    return true;
}

std::vector<ZEL::String> SplitLines(const ZEL::String& text) {
    std::vector<ZEL::String> lines = SplitProtected(text, L'\n', L"", L"");
    std::erase_if(lines, [](const ZEL::String& line) { return line.IsEmpty(); });
    return lines;
}

// In "Call obj.Run(a, b)" the word at 0 is passed over and the search restarts at 4; "obj" ends at
// 8 before a ".", so next is 9; "Run" ends at 12 and is the method; "a" ends at 14 and next is 15,
// past the comma.
ScriptToken NextScriptToken(const ZEL::String& line, const ZEL::String&, LONG state, LONG position) {
    Skipped skipped = SkipToIdentifier(line.Mid(position));
    ZEL::String name = LeadingName(skipped.rest);
    LONG after = position + skipped.count + name.Length();
    if (name.IsEmpty())
        return {};
    switch (state) {
    case NoToken:
    case ObjectToken:
        if (name.EqualsNoCase(ZEL::String(L"Call")))
            return NextScriptToken(line, name, NoToken, after);
        if (after < line.Length() && line[after] == L'.')
            return {name, ObjectToken, after + 1};
        return {name, MethodToken, after};
    case MethodToken:
    case ArgumentToken:
        // Steps over the character behind the argument, so next can lie one past the line's length
        // when the argument ends the line.
        return {name, ArgumentToken, after + 1};
    default:
        return {};
    }
}

void FindMemberReference(const ZEL::String& member, IKYRScriptObject* script, IKYRScriptTextSource* source,
                         VARIANT_BOOL* found, LONG* start, LONG* end) {
    *found = VARIANT_FALSE;
    ZEL::String language;
    if (script)
        script->GetLanguageName(ZEL::BstrOut(language));
    if (!(language == ZEL::String(L"VBScript")) || member.IsEmpty())
        return;
    ZEL::String line = SourceText(source);
    int at = Lower(line).Find(Lower(member).c_str());
    int after = at + member.Length();
    // A position of 0 or less means no match or nothing before it, and must be tested first
    // because line[at - 1] is read next. In "obj.Run(1)" the member "Run" is at 4, with "." at 3
    // and "(" at 7, so start is 4 and end is 7.
    if (at <= 0 || line[at - 1] != L'.' || (after < line.Length() && IsIdentChar(line[after])) ||
        line.Mid(0, at).Find(L"'") != -1)
        return;
    *found = VARIANT_TRUE;
    *start = at;
    *end = after;
}

LONG DeliverMessage(KYRId id, IUnknown* target) {
    IKYRMessage* message = nullptr;
    if (IKYRMessageService* service = KYRGetMessageService())
        service->CreateEmptyMessage(id, 1, 0, 0, 0, &message);
    IMessageHandler* handler = nullptr;
    if (target)
        target->QueryInterface(KYR::IidOf<IMessageHandler>(), reinterpret_cast<void**>(&handler));
    // HandleMessage is called directly, not through the dispatcher, and its result is dropped; a
    // missing message or handler also ends in 1.
    if (handler) {
        if (message)
            handler->HandleMessage(message);
        handler->Release();
    }
    if (message)
        message->Release();
    return 1;
}

ZEL::String ResolveScriptCall(IKYRScriptTextSource* source, bool resolve, IUnknown* script, int lineNumber) {
    ZEL::String expression = SourceText(source);
    // For "obj.Run(a, b)" the first token is the object, which is left out; the second, "Run",
    // opens the result.
    ScriptToken first = NextScriptToken(expression, ZEL::String(), NoToken, 0);
    ScriptToken current = NextScriptToken(expression, first.text, first.kind, first.next);
    ZEL::String written = current.text;
    for (;;) {
        ScriptToken token = NextScriptToken(expression, current.text, current.kind, current.next);
        if (token.kind == NoToken)
            break;
        // Without resolve the arguments are only walked over and the result is the method name
        // alone; with it each one adds ";" and its resolved text.
        if (token.kind == ArgumentToken && resolve)
            written.Append(L";").Append(Resolved(script, token.text, lineNumber));
        current = token;
    }
    return written;
}

} // namespace KYRScript
