// Reading call statements and assignments of VBScript text.
#include "framework/EventMap.h"
#include "framework/MessageHandler.h"
#include "framework/ScriptTexts.h"
#include "framework/interfaces/ZELString.h"
#include "tests/framework/Describer.h"
#include "tests/framework/TestObjects.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace KYRScript;

// Tests a small reader of VBScript text from the bottom up: helpers for one line, a reader that
// walks a call statement token by token, and ResolveScriptCall, which joins a method and its
// arguments with semicolons and can replace arguments by values assigned earlier in the script.
// Source plays the script host: it hands out the texts and logs which values it is asked to
// resolve. The last test stands apart and delivers a message straight to an object.
TEST(ScriptTexts, AssignedVariables) {
    struct Case {
        const wchar_t* line;
        const wchar_t* name; // null: no assignment
    } cases[] = {{L"  x = 1", L"x"},     {L"total_2=x", L"total_2"}, {L"If a = b", nullptr},
                 {L"f(1) = 2", nullptr}, {L"= 3", nullptr},          {L"x", nullptr},
                 {L"\tif= 1", nullptr}};
    for (const Case& c : cases) {
        // Starts with a text of its own, so that a line without an assignment is shown to leave
        // the name alone.
        ZEL::String name(L"unchanged");
        EXPECT_EQ(AssignedVariable(c.line, name), c.name != nullptr) << c.line;
        EXPECT_STREQ(name.c_str(), c.name ? c.name : L"unchanged");
    }
}

TEST(ScriptTexts, ProcedureHeadersAndKeywords) {
    // Keyword and name match in any case and the parentheses may be missing, but the name has to
    // match as a whole.
    EXPECT_TRUE(IsProcedureHeader(L"  Sub Start()", L"start"));
    EXPECT_TRUE(IsProcedureHeader(L"function Start", L"Start"));
    EXPECT_FALSE(IsProcedureHeader(L"Sub Started()", L"Start"));
    EXPECT_FALSE(IsProcedureHeader(L"SubStart()", L"Start"));
    EXPECT_FALSE(IsProcedureHeader(L"Dim Start", L"Start"));
    EXPECT_TRUE(ContainsNoCase(L"Call OBJ.Run", L"obj.run"));
    EXPECT_EQ(SkipBlanks(L"").count, 0);
    // The count is the number of characters passed over: blank, tab, carriage return and line feed
    // make 4.
    EXPECT_EQ(SkipBlanks(L" \t\r\nx").count, 4);
    EXPECT_EQ(SkipToIdentifier(L"(, x").count, 3);
    EXPECT_FALSE(IsNotDelimiter(L'('));
    EXPECT_TRUE(IsNotDelimiter(L'x'));
    // The underscore does not count here, although AssignedVariable reads total_2 as one name.
    EXPECT_FALSE(IsIdentChar(L'_'));
    // Empty lines are dropped, which leaves "a" and "b"; this also shifts the line numbers used
    // for calls further down.
    EXPECT_EQ(SplitLines(L"a\n\nb\n").size(), 2u);
}

std::vector<std::pair<std::wstring, LONG>> Tokens(const wchar_t* line) {
    std::vector<std::pair<std::wstring, LONG>> tokens;
    ScriptToken token = NextScriptToken(line, L"", NoToken, 0);
    // Text, kind and end position of one token are the input for the next. The guard stops the
    // loop after 20 tokens should the reader fail to move on.
    for (int guard = 0; token.kind != NoToken && guard < 20; ++guard) {
        tokens.emplace_back(token.text.c_str(), token.kind);
        token = NextScriptToken(line, token.text, token.kind, token.next);
    }
    return tokens;
}

TEST(ScriptTexts, TokensOfCallStatements) {
    using Tokens_ = std::vector<std::pair<std::wstring, LONG>>;
    EXPECT_EQ(
        Tokens(L"Call obj.Run a, b"),
        (Tokens_{
            {L"obj", ObjectToken}, {L"Run", MethodToken}, {L"a", ArgumentToken}, {L"b", ArgumentToken}}));
    // The word Call is skipped in any case and gives no token of its own.
    EXPECT_EQ(Tokens(L"CALL obj.Run a"),
              (Tokens_{{L"obj", ObjectToken}, {L"Run", MethodToken}, {L"a", ArgumentToken}}));
    // A name of one character reads like any other.
    EXPECT_EQ(Tokens(L"x.Run"), (Tokens_{{L"x", ObjectToken}, {L"Run", MethodToken}}));
    EXPECT_TRUE(Tokens(L"  ").empty());
    // With 7 as the kind of the previous token the reading ends at once, though there is text
    // left.
    EXPECT_EQ(NextScriptToken(L"a", L"", 7, 0).kind, NoToken);
}

// One object plays the text source, the script object and the document. QueryInterface answers for
// the document alone, which is how the resolver gets from the plain IUnknown to the script text.
struct Source : LoggingObject<IKYRScriptTextSource>,
                LoggingObject<IKYRScriptObject>,
                LoggingObject<IKYRScriptDocument> {
    std::vector<std::wstring> log;
    std::wstring text, language = L"VBScript", script;
    std::map<std::wstring, std::wstring> values;
    Source(const wchar_t* line)
        : LoggingObject<IKYRScriptTextSource>(log), LoggingObject<IKYRScriptObject>(log),
          LoggingObject<IKYRScriptDocument>(log), text(line) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = iid == KYR::IidOf<IKYRScriptDocument>() ? static_cast<IKYRScriptDocument*>(this) : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // Fixed counts, since the object lives on the stack and must not be deleted by a Release.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetSourceText(BSTR* out) override {
        *out = SysAllocString(text.c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetLanguageName(BSTR* out) override {
        *out = SysAllocString(language.c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetScriptText(BSTR* out) override {
        *out = SysAllocString(script.c_str());
        return S_OK;
    }
    // Logs the request as name=value and answers the value in angle brackets, so a resolved
    // argument, <5>, can be told from one taken over as written.
    HRESULT STDMETHODCALLTYPE ResolveValue(LONG, ZEL::IZELString* name, ZEL::IZELString* value,
                                           ZEL::IZELString** resolved) override {
        log.push_back(LogText(name) + L"=" + LogText(value));
        *resolved = ZEL::String((L"<" + LogText(value) + L">").c_str()).GetInterface();
        return S_OK;
    }
    IKYRScriptTextSource* AsSource() { return this; }
    IKYRScriptObject* AsScript() { return this; }
    IUnknown* AsUnknown() { return static_cast<IKYRScriptDocument*>(this); }
};

TEST(ScriptTexts, MemberReferences) {
    struct Case {
        const wchar_t* line;
        const wchar_t* language;
        bool found;
        // Zero-based positions, with the end just past the name: in "obj.Start" the name begins at
        // 4 and, being five characters long, ends at 9.
        LONG start, end;
    } cases[] = {
        {L"obj.Start", L"VBScript", true, 4, 9},    {L"x = obj.start()", L"VBScript", true, 8, 13},
        {L"' obj.Start", L"VBScript", false, 0, 0}, {L"obj.Started", L"VBScript", false, 0, 0},
        {L"Start", L"VBScript", false, 0, 0},       {L"obj.Start", L"JScript", false, 0, 0},
    };
    for (const Case& c : cases) {
        Source source(c.line);
        source.language = c.language;
        // Starts as true, so the lines without a match show that the function writes the false
        // itself.
        VARIANT_BOOL found = VARIANT_TRUE;
        LONG start = 0, end = 0;
        FindMemberReference(L"Start", source.AsScript(), source.AsSource(), &found, &start, &end);
        EXPECT_EQ(found != VARIANT_FALSE, c.found) << c.line;
        // Positions are compared just for lines with a match; a comment, a longer name, a missing
        // object and another language give none.
        if (c.found) {
            EXPECT_EQ(start, c.start) << c.line;
            EXPECT_EQ(end, c.end) << c.line;
        }
    }
}

TEST(ScriptTexts, CallsWithArgumentsResolvedFromEarlierAssignments) {
    struct Case {
        const wchar_t* script;
        // Without resolving, the answer is the method name alone, with no arguments.
        bool resolve;
        int line;
        // Variable names must match in case, so "A = 5" does not resolve a. An assigned value ends
        // at the first blank, so "x y" gives just the part up to the x.
        const wchar_t* text;
        // The search goes up from the call and stops at the nearest assignment: after a = 1 and a
        // = 2 just a=2 is looked up. An argument without an assignment, such as b, causes no
        // lookup.
        std::vector<std::wstring> lookups;
    } cases[] = {
        {L"a = 5\nCall obj.Run a, b", false, 2, L"Run", {}},
        {L"a = 5\nCall obj.Run a, b", true, 2, L"Run;<5>;b", {L"a=5"}},
        {L"a = 5\n\nCall obj.Run a, b", true, 2, L"Run;<5>;b", {L"a=5"}},
        {L"' a = 5\nCall obj.Run a, b", true, 2, L"Run;a;b", {}},
        {L"A = 5\nCall obj.Run a, b", true, 2, L"Run;a;b", {}},
        {L"a = \"x y\"\nCall obj.Run a, b", true, 2, L"Run;<\"x>;b", {L"a=\"x"}},
        {L"a = 1\na = 2\nCall obj.Run a", true, 3, L"Run;<2>", {L"a=2"}},
        {L"a = 5\nCall obj.Run a, b", true, 0, L"Run;a;b", {}},
        // A line number beyond the script counts from its last line.
        {L"a = 5\nCall obj.Run a", true, 9, L"Run;<5>", {L"a=5"}},
    };
    for (const Case& c : cases) {
        Source source(L"Call obj.Run a, b");
        // The call statement is handed over apart from the script, so it has to be shortened for
        // scripts whose call has a single argument.
        if (std::wstring(c.script).find(L"Run a, b") == std::wstring::npos)
            source.text = L"Call obj.Run a";
        source.script = c.script;
        ZEL::String text = ResolveScriptCall(source.AsSource(), c.resolve, source.AsUnknown(), c.line);
        EXPECT_STREQ(text.c_str(), c.text) << c.script;
        EXPECT_EQ(source.log, c.lookups) << c.script;
    }
}

class Receiver : public MessageHandler {
public:
    ULONG flags = 0;
    LONG OnMessage(IKYRMessage* message) {
        message->GetFlags(&flags);
        return 0;
    }
    KYR_DECLARE_EVENT_MAP(Receiver);
};

KYR_BEGIN_EVENT_MAP(Receiver)
KYR_MESSAGE(KYR_KEY(0x00440001), 0xFFFF, OnMessage)
KYR_END_EVENT_MAP()

TEST(ScriptTexts, MessagesAreDeliveredStraightToTheTarget) {
    Receiver* receiver = new Receiver;
    // Keeps the receiver alive after the delivery, so that its recorded flags can still be read.
    receiver->AddRef();
    EXPECT_EQ(DeliverMessage(0x00440001, static_cast<IMessageHandler*>(receiver)), 1);
    // The field started at 0, so the 1 shows that the handler ran and that the message was sent
    // with flag 1.
    EXPECT_EQ(receiver->flags, 1u);
    TestStateSink notAHandler;
    // An object that is no message handler gives 1 as well, so the answer alone does not tell
    // whether a handler got the message.
    EXPECT_EQ(DeliverMessage(0x00440001, &notAHandler), 1);
    receiver->Release();
}

} // namespace
