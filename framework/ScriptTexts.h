// Reading VBScript text for the host's scripting: tokens of call statements, assigned variables,
// procedure headers and member references, and resolving a call's arguments from earlier assignments.
#pragma once

#include "framework/MessageIds.h"
#include "framework/interfaces/KyrMessageClasses.h"
#include "utility/String.h"

#include <vector>

namespace KYRScript {

// "a"-"z", "A"-"Z", "0"-"9"; identifiers in tokens and assignments also take "_".
bool IsIdentChar(wchar_t c);
// Tab, line feed, blank and carriage return.
bool IsBlank(wchar_t c);
// False for the blanks and for "(" and ")".
bool IsNotDelimiter(wchar_t c);

struct Skipped {
    ZEL::String rest;
    int count;
};
// The text without its leading blanks, and how many there were.
Skipped SkipBlanks(const ZEL::String& text);
// The text from its first identifier character on, and how many characters came before it.
Skipped SkipToIdentifier(const ZEL::String& text);

bool ContainsNoCase(const ZEL::String& text, const ZEL::String& part);
// After leading blanks the line begins with the keyword (case ignored) and at least one blank, and the
// rest holds the name (case ignored) with no identifier character right after the name's length.
bool StartsWithKeyword(const ZEL::String& line, const wchar_t* keyword, const ZEL::String& name);
// A "sub" or "function" header of the name.
bool IsProcedureHeader(const ZEL::String& line, const ZEL::String& name);
// The variable an assignment line assigns; false for a line with no "=", no identifier before it, an
// "if", or a call ("name(").
bool AssignedVariable(const ZEL::String& line, ZEL::String& name);
// The non-empty lines of a text.
std::vector<ZEL::String> SplitLines(const ZEL::String& text);

enum TokenKind : LONG { NoToken = 0, ObjectToken = 1, MethodToken = 2, ArgumentToken = 3 };
struct ScriptToken {
    ZEL::String text;
    LONG kind = NoToken;
    LONG next = 0;
};
// The next token of a call statement after position; state is the kind of the previous token. "Call" is
// passed over; a name followed by "." is an object, another name a method, names after a method its
// arguments.
ScriptToken NextScriptToken(const ZEL::String& line, const ZEL::String& previous, LONG state, LONG position);

// Finds ".member" in the source's line of a VBScript object, not in a comment and not as the start of a
// longer name; *start and *end delimit the name.
void FindMemberReference(const ZEL::String& member, IKYRScriptObject* script, IKYRScriptTextSource* source,
                         VARIANT_BOOL* found, LONG* start, LONG* end);
// Makes a message of the id with flags 1 and hands it straight to the target's HandleMessage; answers 1.
LONG DeliverMessage(KYRId id, IUnknown* target);
// "method;argument;..." of the source's call statement; with resolve, each argument that an earlier
// script line (counted among the non-empty lines up to lineNumber) assigns is replaced by the script's
// rendering of the assigned value.
ZEL::String ResolveScriptCall(IKYRScriptTextSource* source, bool resolve, IUnknown* script, int lineNumber);

} // namespace KYRScript
