// The stand-in framework in Kyr.dll as the framework client reaches it: the message registry, the event
// source and event service, the dispatcher, the message service and the message factory.
#include "framework/FrameworkAccess.h"
#include "framework/HostMessageFactory.h"
#include "framework/MessageIds.h"
#include "framework/interfaces/ZELString.h"
#include "tests/framework/TestObjects.h"
#include "tests/framework/TestObserver.h"
#include "utility/StringOutArg.h"

#include <gtest/gtest.h>

namespace {

// Checks the framework through the accessor functions and wrappers its clients use, comparing what
// comes back with fixed values. A message family is a GUID for which the registry hands out a
// 16-bit number at run time, so expected ids are computed from that number instead of being
// written out. Objects the services make arrive through out-pointers with one reference, which the
// test gives back. Observers live on the stack and are registered with a source the test did not
// create, so they have to be taken off it before they go out of scope.
constexpr GUID FamilyA = KYR::MakeGuid("7ba1ff66-d6fd-414f-835f-85bfb7310227");
constexpr GUID FamilyB = KYR::MakeGuid("1e893cf1-cdfa-4025-9533-13e010eec31a");

// Copies by the string's own length instead of stopping at the first terminator, so a wrong length
// or an embedded null character shows in the comparison.
std::wstring Text(const ZEL::String& text) {
    return std::wstring(text.c_str(), size_t(text.Length()));
}

TEST(StandInFramework, FamiliesAreStableAndDistinct) {
    IKYRMessageRegistry* registry = KYRGetMessageRegistry();
    ASSERT_NE(registry, nullptr);
    // The results of the calls are not checked; starting from 0 lets the check of a1 catch a call
    // that stored nothing.
    USHORT a1 = 0, a2 = 0, b = 0;
    registry->GetFamily(FamilyA, &a1);
    registry->GetFamily(FamilyA, &a2);
    registry->GetFamily(FamilyB, &b);
    EXPECT_NE(a1, 0);
    EXPECT_EQ(a1, a2);
    EXPECT_NE(a1, b);

    // Ids of a family: the family in the high half, the number in the low half.
    EXPECT_EQ((MsgIdClass<&FamilyA, 0>::Get()), ULONG(a1) << 16);
    // If the registry gave FamilyA the number 0xC001, this id would be 0xC0010031.
    EXPECT_EQ((MsgIdClass<&FamilyA, 0x31>::Get()), (ULONG(a1) << 16) + 0x31);
    // Messages and commands share one numbering: the same family and number give the same id
    // through either template.
    EXPECT_EQ((MsgIdClass<&FamilyA, 0x31>::Get()), (KYRCommandId<&FamilyA, 0x31>::Get()));
    EXPECT_EQ(MsgClassWord<&FamilyB>(), b);
    EXPECT_EQ(KYRId(FamilyB, 7), (ULONG(b) << 16) + 7);
    // A family number that is already known can stand in for the GUID: 0x8001 shifted up by 16
    // bits plus 0x16 is 0x80010016.
    EXPECT_EQ(KYRId(0x8001, 0x16), 0x80010016u);
    EXPECT_EQ(KYRId(0x80010016).Family(), 0x8001);
}

TEST(StandInFramework, IdTextsAndTextValues) {
    IKYRMessageRegistry* registry = KYRGetMessageRegistry();
    ZEL::String text;
    // The GUID is expected in upper case and the number in decimal, so 0x31 appears as 49.
    registry->GetIdText(0, MsgIdClass<&FamilyA, 0x31>::Get(), ZEL::StringOut(text));
    EXPECT_EQ(Text(text), L"{7BA1FF66-D6FD-414F-835F-85BFB7310227}:49");
    // Here the expected text is the whole id in hexadecimal, with no GUID and no decimal number.
    registry->GetIdText(0, 0x8001000C, ZEL::StringOut(text));
    EXPECT_EQ(Text(text), L"0x8001000C");

    ZEL::String original(L"42");
    IUnknown* value = nullptr;
    EXPECT_EQ(registry->CreateTextValue(0, original.Interface(), &value), S_OK);
    IKYRTextValue* textValue = nullptr;
    // The query adds a second reference to the object, so the release of value below can report 0
    // only once textValue has been released.
    ASSERT_EQ(value->QueryInterface(KYR::IidOf<IKYRTextValue>(), reinterpret_cast<void**>(&textValue)), S_OK);
    ZEL::String back;
    textValue->GetText(ZEL::StringOut(back));
    EXPECT_EQ(Text(back), L"42");
    textValue->Release();
    EXPECT_EQ(value->Release(), 0u);
}

TEST(StandInFramework, MessagesCarryWhatTheyWereCreatedWith) {
    IKYRMessageService* service = KYRGetMessageService();
    ASSERT_NE(service, nullptr);
    int payload = 0;
    IKYRMessage* message = nullptr;
    service->CreateMessage(0x00120003, 0x100028, 1, 2, 3, &payload, &message);
    ULONG id = 0, flags = 0;
    const void* data = nullptr;
    LONG_PTR values[3] = {};
    message->GetId(&id);
    message->GetFlags(&flags);
    message->GetData(&data);
    for (ULONG i = 0; i < 3; ++i)
        message->GetValue(i, &values[i]);
    // Valid indexes are 0 to 2. Starting from 9 shows that the refused call still stores a 0.
    LONG_PTR outOfRange = 9;
    EXPECT_EQ(message->GetValue(3, &outOfRange), E_INVALIDARG);
    EXPECT_EQ(id, 0x00120003u);
    EXPECT_EQ(flags, 0x100028u);
    // Compared by address: the message hands back the caller's pointer, not a copy, so the payload
    // has to outlive its readers.
    EXPECT_EQ(data, &payload);
    EXPECT_EQ((std::vector<LONG_PTR>(values, values + 3)), (std::vector<LONG_PTR>{1, 2, 3}));
    EXPECT_EQ(outOfRange, 0);

    // The sender stamp.
    int sender = 0, other = 0;
    // Starts as true, so the first VARIANT_FALSE must have been written by the call.
    VARIANT_BOOL from = VARIANT_TRUE;
    message->IsFromSender(&sender, &from);
    EXPECT_EQ(from, VARIANT_FALSE);
    message->SetSender(&sender);
    message->IsFromSender(&sender, &from);
    EXPECT_EQ(from, VARIANT_TRUE);
    message->IsFromSender(&other, &from);
    EXPECT_EQ(from, VARIANT_FALSE);
    // Null clears the stamp. Asking for a null sender must then still answer false, or a message
    // without a sender would seem to come from null.
    message->SetSender(nullptr);
    message->IsFromSender(nullptr, &from);
    EXPECT_EQ(from, VARIANT_FALSE);
    // Handed over with one reference.
    EXPECT_EQ(message->Release(), 0u);

    // The negative x checks that the coordinates keep their sign.
    service->CreatePointMessage(5, 1, 0, 0, 0, -4, 8, &message);
    POINT point{};
    message->GetPoint(&point);
    message->GetData(&data);
    EXPECT_EQ(point.x, -4);
    EXPECT_EQ(point.y, 8);
    // The variable still held the address of payload from the first message, so the null was
    // written by GetData.
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(message->Release(), 0u);

    service->CreateEmptyMessage(6, 0, 0, 0, 0, &message);
    message->GetId(&id);
    EXPECT_EQ(id, 6u);
    EXPECT_EQ(message->Release(), 0u);
}

TEST(StandInFramework, TheDispatcherHandsTheMessageToTheTarget) {
    IKYRMessageDispatcher* dispatcher = KYRGetMessageDispatcher();
    TestMessage message(1);
    // A missing target is accepted and answers 0; a missing message is an error, even when the
    // target is missing too.
    EXPECT_EQ(dispatcher->Dispatch(&message, nullptr), 0);
    EXPECT_EQ(dispatcher->Dispatch(nullptr, nullptr), E_POINTER);
}

TEST(StandInFramework, TheEventSourceNotifiesEachRegistrationOnce) {
    IKYRObservable* source = ZELGetDebugService();
    TestObserver first, second;
    source->AddObserver(&first, 0x00AA0001, 0);
    // The same observer and key again must not add a second registration, or first would record
    // this key twice below.
    source->AddObserver(&first, 0x00AA0001, 0);
    // Another key for the same observer is a registration of its own.
    source->AddObserver(&first, 0x00AA0002, 0);
    source->AddObserver(&second, 0x00AA0001, 0);
    int record = 5;
    source->Fire(0x00AA0001, &record);
    // Nobody registered this key, so neither observer may record it.
    source->Fire(0x00AA0003, &record);
    // Stops the test on a mismatch, because events[0] is read next.
    ASSERT_EQ(first.Keys(), std::vector<ULONG>{0x00AA0001});
    EXPECT_EQ(first.events[0].data, &record);
    EXPECT_NE(first.events[0].source, nullptr);
    EXPECT_EQ(second.Keys(), std::vector<ULONG>{0x00AA0001});

    // Taken off the source by the event's first observer, the second is not notified any more.
    first.onNotify = [&](const TestObserver::Event&) { source->RemoveObserver(&second); };
    // The first observer's callback removes the second while this call is still going through the
    // observers. The removal has to count at once: second stays at one event while first gets its
    // next.
    source->Fire(0x00AA0001, &record);
    EXPECT_EQ(second.events.size(), 1u);

    // The event service takes an observer off every source.
    KYRGetEventService()->RemoveObserver(&first);
    source->Fire(0x00AA0001, &record);
    source->Fire(0x00AA0002, &record);
    // Both events come from the two earlier fires of 0x00AA0001. Had either of its keys survived,
    // one of the last two fires would have added a third.
    EXPECT_EQ(first.events.size(), 2u);

    TestObserver attached;
    // Attaching is expected to make the source call Subscribe on the observer with itself as
    // argument. TestObserver only notes that and registers for no key.
    EXPECT_EQ(source->AttachObserver(&attached), S_OK);
    EXPECT_EQ(attached.subscriptions, std::vector<IKYRObservable*>{source});
}

TEST(StandInFramework, TheMessageFactoryMakesHostMessages) {
    ASSERT_NE(HostMessageFactory::Instance(), nullptr);
    // Reads all three value slots; the expectations below show that a slot the creating call did
    // not fill reads 0.
    auto valuesOf = [](IKYRHostMessage* message) {
        std::vector<LONG> values(3);
        for (ULONG i = 0; i < 3; ++i)
            message->GetValue(i, &values[i]);
        return values;
    };
    auto textOf = [](IKYRHostMessage* message) {
        ZEL::String text;
        message->GetText(ZEL::StringOut(text));
        return Text(text);
    };

    IKYRHostMessage* message = nullptr;
    CreateHostMessage(&message, 0x80010016, 7, 9);
    ASSERT_NE(message, nullptr);
    ULONG key = 0;
    message->GetKey(&key);
    EXPECT_EQ(key, 0x80010016u);
    EXPECT_EQ(valuesOf(message), (std::vector<LONG>{7, 9, 0}));
    EXPECT_EQ(message->Release(), 0u);

    CreateTextMessage(&message, L"text", 3);
    EXPECT_EQ(textOf(message), L"text");
    EXPECT_EQ(valuesOf(message), (std::vector<LONG>{3, 0, 0}));
    // The same pointer variable receives the next message, so this one has to be released first or
    // its reference is lost.
    message->Release();
    CreateTextMessage(&message, ZEL::String(L"string"), 4);
    EXPECT_EQ(textOf(message), L"string");
    message->Release();
    CreatePairMessage(&message, 1, 2);
    EXPECT_EQ(valuesOf(message), (std::vector<LONG>{1, 2, 0}));
    EXPECT_EQ(textOf(message), L"");
    message->Release();
    CreateTripleMessage(&message, 1, 2, 3);
    EXPECT_EQ(valuesOf(message), (std::vector<LONG>{1, 2, 3}));
    message->Release();
    // The text takes no value slot, so 5 and 6 land in slots 0 and 1 although the text stands
    // between them in the call.
    CreateMixedMessage(&message, 5, ZEL::String(L"mixed"), 6);
    EXPECT_EQ(valuesOf(message), (std::vector<LONG>{5, 6, 0}));
    EXPECT_EQ(textOf(message), L"mixed");
    message->Release();

    // A keyed message asked for an interface it does not answer is not made.
    IUnknown* refused = reinterpret_cast<IUnknown*>(1);
    // The pointer starts as the non-null value 1, which is only compared and never followed, so
    // the null below must have been stored by the refused call.
    HostMessageFactory::Instance()->CreateKeyedMessage(1, 2, 3, KYR::IidOf<IKYRMessage>(),
                                                       reinterpret_cast<void**>(&refused));
    EXPECT_EQ(refused, nullptr);
}

} // namespace
