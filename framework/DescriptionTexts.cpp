/*
 * Turns a message's description, a comma-separated list of type, names and text for each
 * parameter, into signature and help texts. SplitProtected cuts the list into elements, and the
 * builders take these three at a time, so a count that is no multiple of three is treated as
 * malformed. Build drives both signature forms and differs only in the callback that adds a plain
 * parameter; safearray and rect parameters go through ExpandParameterGroup first. The results are
 * handed to the describer, with the caller's cookie passed along unchanged.
 */
#include "framework/DescriptionTexts.h"
#include "framework/MessageClassObject.h"
#include "framework/interfaces/ZELString.h"
#include "utility/StringOutArg.h"

#include <cwchar>

namespace {

constexpr const wchar_t* Open = L"{{";
constexpr const wchar_t* Close = L"}}";

// An empty part counts as not found, so empty markers protect nothing.
int Find(const ZEL::String& text, const wchar_t* part, int start) {
    return *part ? text.Find(part, start) : -1;
}

// A separator at position at is protected when an open marker before it is not closed before it.
bool IsProtected(const ZEL::String& text, int at, const wchar_t* open, const wchar_t* close) {
    // In "a,{{b,c}}" the comma at 1 lies before the marker at 2 and is free; the comma at 5 lies
    // between the markers at 2 and 7 and is protected.
    for (int opened = Find(text, open, 0); opened != -1 && opened < at;) {
        int closed = Find(text, close, opened);
        if (closed == -1 || closed >= at)
            return true;
        opened = Find(text, open, closed);
    }
    return false;
}

// Several names share one element and are separated by semicolons, as a comma would split the
// element: "x;y" becomes "x,y".
ZEL::String Names(ZEL::String names) {
    names.Replace(L';', L',');
    return names;
}

// Taken by value because the text is lowered in place; "Rect" gives 4.
LONG LowerTypeCode(ZEL::String type) {
    type.MakeLower();
    return ZEL::ParamTypeCode(type);
}

// The codes of safearray and rect, whose values consist of several elements.
bool IsGroup(LONG code) {
    return code == 3 || code == 4;
}

// The object name of the describer and the object's message name; false when either is empty.
bool SignatureNames(const ZEL::MsgIdMessageClassObjectRootImpl& object, IKYRMessageDescriber* describer,
                    ZEL::String& objectName, HRESULT& answer) {
    answer = describer->GetObjectName(0, ZEL::StringOut(objectName));
    return !object.messageName.IsEmpty() && !objectName.IsEmpty();
}

ZEL::String TextOf(IKYRSignature* signature) {
    ZEL::String text;
    signature->GetText(ZEL::StringOut(text));
    return text;
}

} // namespace

namespace ZEL {

LONG ParamTypeCode(const String& typeName) {
    struct Type {
        const wchar_t* name;
        LONG code;
    };
    for (Type type : {Type{L"string", 2}, Type{L"safearray", 3}, Type{L"rect", 4}, Type{L"bool", 5}})
        if (typeName == String(type.name))
            return type.code;
    // Any other type name gets 0 and is still added as a plain parameter.
    return 0;
}

} // namespace ZEL

std::vector<ZEL::String> SplitProtected(const ZEL::String& text, wchar_t separator, const wchar_t* open,
                                        const wchar_t* close) {
    std::vector<ZEL::String> elements;
    if (text.IsEmpty())
        return elements;
    const wchar_t separatorText[2] = {separator, L'\0'};
    const int openLength = static_cast<int>(std::wcslen(open));
    const int closeLength = static_cast<int>(std::wcslen(close));
    bool inside = false;
    ZEL::String element;
    // For "a,{{b,c}}" the first round stores "a", the second opens an element with "b", and the
    // third joins "c" and stores "b, c". An element without a separator inside, such as "{{b}}",
    // keeps its markers. A separator at the very end adds an empty element.
    for (int position = 0;;) {
        int found = text.Find(separatorText, position);
        bool atEnd = found == -1;
        int at = atEnd ? text.Length() : found;
        ZEL::String piece = text.Mid(position, at - position);
        bool protectedHere = IsProtected(text, at, open, close);
        if (protectedHere) {
            // The first piece loses the open marker; later pieces get back the separator that
            // split them, written as a comma and a blank.
            if (!inside)
                element = text.Mid(position + openLength, at - position - openLength);
            else
                element.Append(L", ").Append(piece);
            inside = true;
        } else if (inside) {
            if (Find(piece, close, 0) != -1)
                element.Append(L", ");
            // The last piece ends with the close marker, which is cut off here.
            element.Append(piece.Mid(0, piece.Length() - closeLength));
            elements.push_back(element);
            inside = false;
        } else {
            elements.push_back(piece);
        }
        if (atEnd)
            break;
        position = at + 1;
    }
    return elements;
}

// defaults goes in as the list of element values and comes back as the group's default text, which
// the caller then uses as the parameter's text.
HRESULT ExpandParameterGroup(IKYRMessageDescriber* describer, const ZEL::String& names, ZEL::String& defaults,
                             LONG_PTR cookie) {
    IKYRParameterGroup* group = nullptr;
    HRESULT answer = describer->CreateParameterGroup(0, &group);
    // Without a group defaults stays unchanged, and the caller adds the parameter with its
    // original text.
    if (!group)
        return answer;
    group->SetNames(names.Interface());
    for (ZEL::String element : SplitProtected(defaults, L',', L"", L"")) {
        // An element that is just the two markers stands for no value and is added as 0.
        if (element == ZEL::String(L"{{}}"))
            element = L"0";
        answer = group->AddElement(element.Interface());
    }
    ZEL::String text;
    group->GetText(ZEL::StringOut(text));
    describer->AddText(text.c_str(), cookie);
    group->GetDefault(ZEL::StringOut(defaults));
    group->Release();
    return answer;
}

namespace {

// The signature builder; each parameter is added by addParameter, and a wrong element count either
// stops the builder (stopOnCount) or only skips the parameters.
template <class AddParameter>
HRESULT Build(const ZEL::MsgIdMessageClassObjectRootImpl& object, const ZEL::String& description,
              IKYRMessageDescriber* describer, LONG_PTR cookie, bool stopOnCount, AddParameter addParameter) {
    ZEL::String objectName;
    HRESULT answer = S_OK;
    // An empty object or message name ends the work before anything is created; the describer's
    // own answer is returned.
    if (!SignatureNames(object, describer, objectName, answer))
        return answer;
    IKYRSignature* signature = nullptr;
    answer = describer->CreateSignature(0, &signature);
    if (!signature)
        return answer;
    answer = signature->SetNames(objectName.Interface(), object.messageName.Interface());
    std::vector<ZEL::String> elements = SplitProtected(description, L',', Open, Close);
    // An empty description has no elements and passes: it gives a signature without parameters.
    bool wellFormed = elements.size() % 3 == 0;
    // BuildSignature stops here and writes no text; BuildParameterSignature goes on and writes the
    // signature without parameters.
    if (!wellFormed && stopOnCount) {
        signature->Release();
        return answer;
    }
    for (size_t i = 0; wellFormed && i < elements.size(); i += 3) {
        ZEL::String names = Names(elements[i + 1]);
        ZEL::String parameterText = elements[i + 2];
        LONG code = LowerTypeCode(elements[i]);
        if (IsGroup(code)) {
            // This call rewrites parameterText, so it has to come before AddParameter.
            ExpandParameterGroup(describer, names, parameterText, cookie);
            signature->AddParameter(names.Interface(), parameterText.Interface(), code);
        } else {
            addParameter(signature, names, parameterText, code);
        }
    }
    // Added after the loop, so the texts of groups and parameters come before the signature line.
    answer = describer->AddText(TextOf(signature).c_str(), cookie);
    signature->Release();
    return answer;
}

} // namespace

HRESULT BuildSignature(const ZEL::MsgIdMessageClassObjectRootImpl& object, const ZEL::String& description,
                       IKYRMessageDescriber* describer, LONG_PTR cookie) {
    return Build(object, description, describer, cookie, true,
                 [](IKYRSignature* signature, const ZEL::String& names, const ZEL::String& text, LONG code) {
                     signature->AddParameter(names.Interface(), text.Interface(), code);
                 });
}

HRESULT BuildParameterSignature(const ZEL::MsgIdMessageClassObjectRootImpl& object,
                                const ZEL::String& description, IKYRMessageDescriber* describer,
                                LONG_PTR cookie) {
    return Build(object, description, describer, cookie, false,
                 [&](IKYRSignature* signature, const ZEL::String& names, const ZEL::String& text, LONG code) {
                     IKYRParameter* parameter = nullptr;
                     describer->CreateParameter(0, &parameter);
                     // Without a parameter object the parameter is left out of the signature too.
                     if (!parameter)
                         return;
                     // The short name ends at the first blank: "count of items" gives "count".
                     int blank = names.Find(L" ");
                     ZEL::String shortName = blank == -1 ? names : names.Mid(0, blank);
                     parameter->SetName(0, shortName.Interface());
                     parameter->SetDescription(0, text.Interface(), code);
                     ZEL::String parameterText;
                     parameter->GetText(0, ZEL::StringOut(parameterText));
                     describer->AddText(parameterText.c_str(), cookie);
                     // The signature shows the short name in place of the parameter's text, with
                     // code 1 instead of the type's code; text and type code went to the parameter
                     // object above.
                     signature->AddParameter(names.Interface(), shortName.Interface(), 1);
                     parameter->Release();
                 });
}

HRESULT WriteHelpText(const ZEL::MsgIdMessageClassObjectRootImpl& object, const ZEL::String& description,
                      IKYRMessageDescriber* describer, LONG_PTR cookie) {
    if (object.messageName.IsEmpty() || !describer)
        return S_OK;
    // The labels are all 13 characters wide, so the values line up. The result returned at the end
    // is that of the last line written.
    auto line = [&](const wchar_t* label, const ZEL::String& value) {
        ZEL::String text(label);
        text.Append(value);
        return describer->AddHelpLine(text.c_str(), cookie);
    };
    HRESULT answer = line(L"Name:        ", object.messageName);
    if (!object.description.IsEmpty())
        answer = line(L"Description: ", object.description);
    if (description.IsEmpty())
        return answer;
    // A malformed list still leaves the name and description lines in place; just the parameter
    // lines are left out.
    std::vector<ZEL::String> elements = SplitProtected(description, L',', Open, Close);
    if (elements.empty() || elements.size() % 3 != 0)
        return answer;
    for (size_t i = 0; i < elements.size(); i += 3) {
        ZEL::String names = Names(elements[i + 1]);
        // Every parameter but the last gets a comma: with six elements, i = 0 gives 3 < 6 and a
        // comma, i = 3 gives 6 < 6 and none.
        if (i + 3 < elements.size())
            names.Append(L",");
        answer = line(i == 0 ? L"Parameters:  " : L"             ", names);
    }
    return answer;
}
