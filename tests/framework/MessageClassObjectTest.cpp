// Message-class objects: their texts, the messages they make from automation arguments, their
// signatures and help.
#include "framework/FrameworkAccess.h"
#include "framework/MessageClassObject.h"
#include "tests/framework/Describer.h"
#include "utility/StringOutArg.h"

#include <gtest/gtest.h>

namespace {

// Exercises three static message-class objects, two for one message of a test family and one for
// another. A class object answers its own texts, turns automation arguments into a framework
// message, and writes a signature or help to a describer. TestDescriber records the calls it gets
// as lines of text, which the tests compare. The objects link themselves into a list as they are
// constructed, so their order here is part of what is tested.
constexpr GUID TestFamily = KYR::MakeGuid("e1bfa1aa-9757-4abd-8f8d-ef72b03124ab");
using OpenMessage = MsgIdClass<&TestFamily, 0>;
using PanelMessage = MsgIdClass<&TestFamily, 1>;

ZEL::MsgIdMessageClassObject<OpenMessage> unnamedObject(L"", L"", L"", 0, 0, L"");
ZEL::MsgIdMessageClassObject<OpenMessage> openObject(L"OpenHorolanSettingsDialog", L"VexilHorolan",
                                                     L"Open Horolan Settings Dialog", 0, 0, L"");
// Unlike the other two, this object has flags, which its messages carry, and a signature template,
// which Describe uses in place of a message.
ZEL::MsgIdMessageClassObject<PanelMessage> panelObject(L"OpenHorolanPanel", L"VexilHorolan",
                                                       L"Open Horolan Panel", 0x4, 0, L"bool,on,the flag");

IMsgIdMessageClassObject* Open() {
    return &openObject;
}

TEST(MessageClassObject, AnswersItsTexts) {
    ULONG id = 0;
    Open()->GetMessageId(0, &id);
    EXPECT_EQ(id, OpenMessage::Get());
    // The variable starts with a text so that the getter has to replace it. The category then
    // replaces the name, and just the last text is freed here.
    BSTR name = SysAllocString(L"old");
    Open()->GetMessageName(0, &name);
    EXPECT_STREQ(name, L"OpenHorolanSettingsDialog");
    Open()->GetCategory(0, &name);
    EXPECT_STREQ(name, L"VexilHorolan");
    SysFreeString(name);
    ZEL::String description;
    Open()->GetDescription(0, ZEL::StringOut(description));
    EXPECT_STREQ(description.c_str(), L"Open Horolan Settings Dialog");
    // A null out takes no reference of the object's text.
    description.Interface()->AddRef();
    // Release returns the count that is left, so a pair of AddRef and Release reads the count
    // without changing it.
    const ULONG references = description.Interface()->Release();
    EXPECT_EQ(Open()->GetDescription(0, nullptr), E_POINTER);
    description.Interface()->AddRef();
    EXPECT_EQ(description.Interface()->Release(), references);
    VARIANT_BOOL a = 0, b = 0;
    Open()->GetBoolA(0, &a);
    Open()->GetBoolB(0, &b);
    EXPECT_EQ(a, VARIANT_TRUE);
    EXPECT_EQ(b, VARIANT_TRUE);

    name = SysAllocString(L"old");
    EXPECT_EQ(unnamedObject.GetMessageName(0, &name), S_OK);
    EXPECT_EQ(name, nullptr);
}

TEST(MessageClassObject, ReleasingToZeroLeavesTheObjectUsable) {
    // The count of a static object starts at 0, so one Release takes it to -1, which reads as the
    // largest ULONG, and AddRef brings it back to 0. The object must not delete itself on the way.
    EXPECT_EQ(Open()->Release(), static_cast<ULONG>(-1));
    EXPECT_EQ(Open()->AddRef(), 0u);
    IUnknown* same = nullptr;
    EXPECT_EQ(Open()->QueryInterface(KYR::IidOf<IMsgIdMessageClassObject>(), reinterpret_cast<void**>(&same)),
              S_OK);
    EXPECT_EQ(same, static_cast<IUnknown*>(Open()));
    same->Release();
    EXPECT_EQ(Open()->QueryInterface(KYR::IidOf<IKYRMessage>(), reinterpret_cast<void**>(&same)),
              E_NOINTERFACE);
}

TEST(MessageClassObject, TheObjectsAreLinkedNewestFirst) {
    // The expected order is the reverse of the definitions above. A class object constructed later
    // in this program would stand in front of them and break this test.
    ZEL::LinkedClassObject* first = ZEL::LinkedClassObject::First();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetClassObject(), static_cast<IMsgIdMessageClassObject*>(&panelObject));
    EXPECT_EQ(first->Next()->GetClassObject(), Open());
    EXPECT_EQ(first->Next()->Next()->GetClassObject(),
              static_cast<IMsgIdMessageClassObject*>(&unnamedObject));
}

// Automation arguments whose DISPPARAMS points into the object itself; a copy would still point at
// the values of the original, so pass it by reference to params.
struct Arguments {
    VARIANT values[2];
    DISPID named = 0;
    DISPPARAMS params{values, nullptr, 0, 0};
    Arguments(UINT count, UINT namedCount = 0) {
        // Both slots get the number 42 whatever the count is, so the counts alone decide how many
        // arguments the callee sees.
        for (VARIANT& value : values) {
            VariantInit(&value);
            value.vt = VT_I4;
            value.lVal = 42;
        }
        params.cArgs = count;
        params.cNamedArgs = namedCount;
        // The single named id is given just when named arguments are counted; otherwise the
        // pointer stays null.
        params.rgdispidNamedArgs = namedCount ? &named : nullptr;
    }
};

TEST(MessageClassObject, MakesMessagesFromNoneOrOneArgument) {
    IKYRMessage* message = nullptr;
    Arguments none(0);
    EXPECT_EQ(Open()->CreateMessage(0, &none.params, &message), S_OK);
    ASSERT_NE(message, nullptr);
    // These start with values that the message should not answer, so a getter that writes nothing
    // is noticed.
    LONG_PTR value = -1, given = -1;
    ULONG id = 0, flags = 9;
    message->GetValue(0, &value);
    message->GetValue(1, &given);
    message->GetId(&id);
    message->GetFlags(&flags);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(given, 0);
    EXPECT_EQ(id, OpenMessage::Get());
    EXPECT_EQ(flags, 0u);
    // Handed over with exactly the reference the service gave.
    EXPECT_EQ(message->Release(), 0u);

    // With one argument, value 0 carries an object that holds the argument as text, here 42 as
    // "42", and value 1 tells that an argument was given; without arguments both are 0.
    Arguments one(1);
    EXPECT_EQ(panelObject.CreateMessage(0, &one.params, &message), S_OK);
    message->GetValue(0, &value);
    message->GetValue(1, &given);
    message->GetFlags(&flags);
    EXPECT_EQ(given, 1);
    EXPECT_EQ(flags, 0x4u);
    // The message stores the interface pointer as a plain number, so its release below is separate
    // from that of the message.
    IUnknown* object = reinterpret_cast<IUnknown*>(value);
    IKYRTextValue* text = nullptr;
    ASSERT_EQ(object->QueryInterface(KYR::IidOf<IKYRTextValue>(), reinterpret_cast<void**>(&text)), S_OK);
    ZEL::String valueText;
    text->GetText(ZEL::StringOut(valueText));
    EXPECT_STREQ(valueText.c_str(), L"42");
    text->Release();
    // The value object's reference came with the message.
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(message->Release(), 0u);
}

TEST(MessageClassObject, RefusesOtherArgumentCounts) {
    // A pointer that is not null and must not be used: the null checked below shows that a refused
    // call clears its out value.
    IKYRMessage* message = reinterpret_cast<IKYRMessage*>(1);
    Arguments two(2);
    EXPECT_EQ(Open()->CreateMessage(0, &two.params, &message), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(message, nullptr);
    // The total is one, which would be accepted, but that one is a named argument, and this alone
    // makes the call fail.
    Arguments named(1, 1);
    EXPECT_EQ(Open()->CreateMessage(0, &named.params, &message), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Open()->CreateMessage(0, nullptr, &message), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(message, nullptr);

    // An argument that cannot become text answers the conversion's failure.
    Arguments unconvertible(1);
    // A null object has no default value to read, so it cannot be turned into a text.
    unconvertible.values[0].vt = VT_DISPATCH;
    unconvertible.values[0].pdispVal = nullptr;
    EXPECT_TRUE(FAILED(Open()->CreateMessage(0, &unconvertible.params, &message)));
    EXPECT_EQ(message, nullptr);
}

TEST(MessageClassObject, DescribesWithItsTemplateOrItsMessage) {
    TestDescriber templated;
    // With a template the signature is a single text, and no message is made for it. The last
    // argument, 5, comes back as #5 in the recorded line.
    EXPECT_EQ(panelObject.Describe(0, &templated, 5), 0x33);
    EXPECT_EQ(templated.entries, std::vector<std::wstring>{L"AddText bool,on,the flag #5"});

    TestDescriber plain;
    // Without a template the object describes a message instead: it asks for a new signature, sets
    // its names and then adds it as text.
    EXPECT_EQ(Open()->Describe(0, &plain, 6), 0x33);
    EXPECT_EQ(plain.entries,
              (std::vector<std::wstring>{L"CreateSignature", L"SetNames Host OpenHorolanSettingsDialog",
                                         L"AddText signature #6"}));
    EXPECT_EQ(Open()->Describe(0, nullptr, 0), E_FAIL);
    EXPECT_EQ(panelObject.Describe(0, nullptr, 0), E_FAIL);
    EXPECT_EQ(Open()->DescribeMessage(0, nullptr, nullptr, 0), E_FAIL);
}

TEST(MessageClassObject, AMessageWithAViewTypeDescribesIt) {
    // A message that also offers a view type. DescribeMessage is handed the message interface and
    // has to find the other one through QueryInterface, the sole interface that answers here.
    struct Message : LoggingObject<IKYRMessage>, LoggingObject<IKYRViewTypeData> {
        std::vector<std::wstring> unused;
        Message() : LoggingObject<IKYRMessage>(unused), LoggingObject<IKYRViewTypeData>(unused) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
            *object = iid == KYR::IidOf<IKYRViewTypeData>() ? static_cast<IKYRViewTypeData*>(this) : nullptr;
            return *object ? S_OK : E_NOINTERFACE;
        }
        // The counts are fixed because the object lives on the stack and must not be deleted by a
        // Release.
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE GetId(ULONG* id) override { return *id = 0, S_OK; }
        HRESULT STDMETHODCALLTYPE GetFlags(ULONG* flags) override { return *flags = 0x40, S_OK; }
        HRESULT STDMETHODCALLTYPE GetData(const void** data) override { return *data = nullptr, S_OK; }
        HRESULT STDMETHODCALLTYPE GetValue(ULONG, LONG_PTR* value) override { return *value = 0, S_OK; }
        HRESULT STDMETHODCALLTYPE GetPoint(POINT* point) override { return *point = {}, S_OK; }
        HRESULT STDMETHODCALLTYPE SetSender(const void*) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE IsFromSender(const void*, VARIANT_BOOL* r) override { return *r = 0, S_OK; }
        // This overload belongs to the view type interface; the one with an index above belongs to
        // the message.
        HRESULT STDMETHODCALLTYPE GetValue(KYRViewType* value) override {
            *value = {0x8001000C, 0};
            return S_OK;
        }
    } message;
    TestDescriber describer;
    EXPECT_EQ(Open()->DescribeMessage(0, static_cast<IKYRMessage*>(&message), &describer, 1), 0x33);
    // The third recorded call holds both parts of the view type set above: 0x8001000C as a quoted
    // hexadecimal text, then 0.
    EXPECT_EQ(describer.entries[2], L"AddParameter ViewType|\"0x8001000C\"|0");
}

TEST(MessageClassObject, HelpHasTheNameAndDescriptionLines) {
    TestDescriber describer;
    EXPECT_EQ(panelObject.WriteHelp(0, &describer, 0), 0x44);
    EXPECT_EQ(describer.entries, (std::vector<std::wstring>{L"Name:        OpenHorolanPanel",
                                                            L"Description: Open Horolan Panel"}));
    // Help without a describer is no error, whereas Describe answers E_FAIL for it.
    EXPECT_EQ(panelObject.WriteHelp(0, nullptr, 0), S_OK);
}

} // namespace
