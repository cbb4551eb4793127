// Parameter descriptions: splitting, type codes, signatures and help lines, by table.
#include "framework/DescriptionTexts.h"
#include "framework/MessageClassObject.h"
#include "tests/framework/Describer.h"

#include <gtest/gtest.h>

namespace {

// Splits at commas and turns the elements into plain strings, so that a whole result can be
// compared at once.
std::vector<std::wstring> Split(const wchar_t* text, const wchar_t* open = L"{{",
                                const wchar_t* close = L"}}") {
    std::vector<std::wstring> elements;
    for (const ZEL::String& element : SplitProtected(text, L',', open, close))
        elements.push_back(element.c_str());
    return elements;
}

using Lines = std::vector<std::wstring>;

// A protected comma stays in its element, which loses its markers and gets a blank after the
// comma: {{a,b}} becomes a, b. Markers around a text without a comma are kept. A trailing comma
// adds an empty last element, while an empty text or a marker that is not closed gives no elements
// at all.
TEST(DescriptionTexts, SplittingKeepsProtectedSeparatorsInTheirElement) {
    struct Case {
        const wchar_t* text;
        Lines elements;
    } cases[] = {
        {L"{{a,b}},x", {L"a, b", L"x"}},      {L"{{a}},x", {L"{{a}}", L"x"}},
        {L"a,b,", {L"a", L"b", L""}},         {L"", {}},
        {L"x,{{a,b}}", {L"x", L"a, b"}},      {L"{{a,b", {}},
        {L"{{a,b,c}},d", {L"a, b, c", L"d"}}, {L"a", {L"a"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split(c.text), c.elements) << std::wstring(c.text).size();
    // Empty markers switch the protection off, so the braces are ordinary text and the comma
    // between them separates.
    EXPECT_EQ(Split(L"{{a,b}}", L"", L""), (Lines{L"{{a", L"b}}"}));
}

TEST(DescriptionTexts, TypeCodesCompareTheWholeNameExactly) {
    struct Case {
        const wchar_t* name;
        LONG code;
    } cases[] = {{L"string", 2}, {L"safearray", 3}, {L"rect", 4},    {L"bool", 5},
                 {L"Bool", 0},   {L"KYRId", 0},     {L"strings", 0}, {L"", 0}};
    // Case and length both matter, so Bool and strings are unknown, and an unknown name gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(ZEL::ParamTypeCode(c.name), c.code) << c.name;
}

// Only the name and the description matter to these tests; the other arguments are fixed.
ZEL::MsgIdMessageClassObjectRootImpl Object(const wchar_t* name, const wchar_t* description = L"") {
    return ZEL::MsgIdMessageClassObjectRootImpl(0x00120000, name, L"Category", description, 0, L"");
}

TEST(DescriptionTexts, SignaturesOfSimpleAndGroupParameters) {
    // The elements come in threes: type, names, text. Bool is logged with the code 5 although the
    // exact lookup gives 0 for it, so the type name is adapted before the lookup. The result is
    // that of the last AddText.
    TestDescriber describer;
    EXPECT_EQ(BuildSignature(Object(L"Open"), L"Bool,on;off,the flag,safearray,items,{{x,y}}", &describer, 7),
              0x33);
    // Semicolons between names become commas. The protected x,y first becomes x, y and is then
    // split again for the group, which is why the second element starts with a blank. The group's
    // default text then stands as the parameter's text.
    EXPECT_EQ(describer.entries, (Lines{
                                     L"CreateSignature",
                                     L"SetNames Host Open",
                                     L"AddParameter on,off|the flag|5",
                                     L"Group items",
                                     L"AddElement x",
                                     L"AddElement  y",
                                     L"AddText group #7",
                                     L"AddParameter items|defaults|3",
                                     L"AddText signature #7",
                                 }));
}

TEST(DescriptionTexts, GroupElementsOfOnlyMarkersBecomeZero) {
    TestDescriber describer;
    ZEL::String defaults(L"{{}},b,{{}}");
    // The result is that of AddElement, 0x22, and not that of the AddText that follows. The
    // defaults are also an output: the list passed in is replaced by the group's own default text.
    EXPECT_EQ(ExpandParameterGroup(&describer, L"rect", defaults, 3), 0x22);
    EXPECT_EQ(describer.entries,
              (Lines{L"Group rect", L"AddElement 0", L"AddElement b", L"AddElement 0", L"AddText group #3"}));
    EXPECT_STREQ(defaults.c_str(), L"defaults");
}

TEST(DescriptionTexts, AWrongElementCountGivesNoSignature) {
    TestDescriber describer;
    // Four elements do not divide into threes, so it stops after SetNames and returns that call's
    // result.
    EXPECT_EQ(BuildSignature(Object(L"Open"), L"bool,a,b,c", &describer, 0), 0x11);
    EXPECT_EQ(describer.entries, (Lines{L"CreateSignature", L"SetNames Host Open"}));

    // Without a message name or an object name nothing is built.
    TestDescriber unnamed;
    // The 0x55 shows that the object name is asked for even when the message has no name.
    EXPECT_EQ(BuildSignature(Object(L""), L"", &unnamed, 0), 0x55);
    unnamed.objectName.clear();
    EXPECT_EQ(BuildSignature(Object(L"Open"), L"", &unnamed, 0), 0x55);
    EXPECT_TRUE(unnamed.entries.empty());
}

TEST(DescriptionTexts, ParameterSignaturesMakeAParameterObjectPerSimpleParameter) {
    TestDescriber describer;
    EXPECT_EQ(BuildParameterSignature(Object(L"Open"), L"string,name;first second,the name", &describer, 1),
              0x33);
    // SetName gets the second name only up to its first blank, so first second is cut to first.
    // AddParameter gets the full names, with the short form as its text and 1 in place of the type
    // code 2, which goes to SetDescription.
    EXPECT_EQ(describer.entries, (Lines{
                                     L"CreateSignature",
                                     L"SetNames Host Open",
                                     L"SetName name,first",
                                     L"SetDescription the name|2",
                                     L"AddText parameter #1",
                                     L"AddParameter name,first second|name,first|1",
                                     L"AddText signature #1",
                                 }));
    // A wrong element count skips the parameters but not the signature's text.
    TestDescriber wrong;
    // Here the result comes from AddText, where BuildSignature returns that of SetNames for the
    // same elements.
    EXPECT_EQ(BuildParameterSignature(Object(L"Open"), L"bool,a,b,c", &wrong, 2), 0x33);
    EXPECT_EQ(wrong.entries, (Lines{L"CreateSignature", L"SetNames Host Open", L"AddText signature #2"}));
}

// Of each three elements only the names are shown. A comma ends a parameter's line when another
// follows, and the next line is indented by 13 blanks to stand under the first. Four elements give
// no parameter line at all, but the name is still written.
TEST(DescriptionTexts, HelpLines) {
    struct Case {
        const wchar_t* description;
        const wchar_t* parameters;
        Lines lines;
    } cases[] = {
        {L"", L"", {L"Name:        Open"}},
        {L"Opens it", L"", {L"Name:        Open", L"Description: Opens it"}},
        {L"",
         L"bool,on,{{x}},string,text,y",
         {L"Name:        Open", L"Parameters:  on,", L"             text"}},
        {L"", L"bool,a;b,c", {L"Name:        Open", L"Parameters:  a,b"}},
        {L"", L"bool,a,b,c", {L"Name:        Open"}},
    };
    for (const Case& c : cases) {
        // A new describer for each row, since the log would otherwise carry over the lines of the
        // row before.
        TestDescriber describer;
        EXPECT_EQ(WriteHelpText(Object(L"Open", c.description), c.parameters, &describer, 0), 0x44);
        EXPECT_EQ(describer.entries, c.lines);
    }
    TestDescriber describer;
    // Without a message name or without a describer there is nothing to write, and that counts as
    // success.
    EXPECT_EQ(WriteHelpText(Object(L""), L"bool,a,b", &describer, 0), S_OK);
    EXPECT_TRUE(describer.entries.empty());
    EXPECT_EQ(WriteHelpText(Object(L"Open"), L"", nullptr, 0), S_OK);
}

} // namespace
