// The framework client with a framework that offers no message registry at first, no services and no
// dispatcher: ids stay in family 0, sending fails, and handlers still leave the event service.
#include "framework/EventMap.h"
#include "framework/HostMessageFactory.h"
#include "framework/MessageData.h"
#include "framework/MessageHandler.h"
#include "framework/ProxyEventHandler.h"
#include "tests/framework/CountingFramework.h"
#include "tests/framework/TestObjects.h"
#include "utility/ComObject.h"

#include <gtest/gtest.h>

namespace {

constexpr GUID EarlyFamily = KYR::MakeGuid("84b96035-e3b9-4d35-8eee-362aca58141a");
constexpr GUID LateFamily = KYR::MakeGuid("064a2306-ebde-477b-8ec4-92ed83047f3d");
// Only the sending checks use it: whichever test runs first, the families above are still unresolved.
constexpr GUID SendingFamily = KYR::MakeGuid("5d0f4f1e-7a43-4c35-9a8e-0b6f2d3c9e21");

CountingFramework& Framework() {
    static CountingFramework* framework = new CountingFramework;
    return *framework;
}

class Handler : public MessageHandler {};

class StaticHandler
    : public ZEL::ComObject<ZEL::StaticLifetime<2, 1>, KYRHandlerInterfaces, KYREventHandlerT<0>> {};

TEST(FrameworkUnavailable, IdsComputedWithoutARegistryStayInFamilyZero) {
    Framework().answersMessageRegistry = false;
    EXPECT_EQ((MsgIdClass<&EarlyFamily, 5>::Get()), 5u);
    EXPECT_EQ(MsgClassWord<&EarlyFamily>(), 0);
    EXPECT_EQ((KYRCommandId<&EarlyFamily, 2>::Get()), 2u);
    EXPECT_EQ(KYRId(EarlyFamily, 3), 3u);
    KYRId fixed;
    EXPECT_EQ(*KYRFixedKey<0x8001000C>(&fixed), 0x8001000Cu);

    Framework().answersMessageRegistry = true;
    EXPECT_EQ(KYRLookupFamily(EarlyFamily), CountingFramework::Family);
    EXPECT_EQ((MsgIdClass<&EarlyFamily, 5>::Get()), 5u);
    EXPECT_EQ(MsgClassWord<&EarlyFamily>(), 0);
    EXPECT_EQ((KYRCommandId<&EarlyFamily, 2>::Get()), 2u);
    // A getter used for the first time now finds the registry.
    EXPECT_EQ((MsgIdClass<&LateFamily, 0x31>::Get()), 0x43210031u);
    EXPECT_EQ((MsgIdClass<&EarlyFamily, 6>::Get()), 6u);

    // The host state service is asked for under its family's number 0. Once the registry has been found
    // it stays found for the process, so this runs here, after the checks without it.
    Framework().serviceKeys.clear();
    EXPECT_EQ(KYRGetHostStateService(), nullptr);
    EXPECT_EQ(KYRGetHostStateService(), nullptr);
    EXPECT_EQ(Framework().serviceKeys, (std::vector<ULONG>(2, ULONG(CountingFramework::Family) << 16)));
}

TEST(FrameworkUnavailable, SendingFailsWithoutServiceOrDispatcher) {
    Framework();
    EXPECT_EQ(KYRGetMessageService(), nullptr);
    EXPECT_EQ(KYRGetMessageService(), nullptr);
    Handler* handler = new Handler;
    handler->AddRef();
    TestMessage message(1);
    EXPECT_EQ(handler->Send(handler->Target(), &message), E_FAIL);
    EXPECT_EQ(message.references, 1);

    struct Data : MsgData0<MsgIdClass<&SendingFamily, 1>> {
    } data;
    LONG_PTR value = 1;
    EXPECT_EQ(KYRSendToTarget(*handler, data, 0), E_FAIL);
    EXPECT_EQ(KYRSendWithValuesToTarget(*handler, data, &value, 0), E_FAIL);
    EXPECT_EQ(data.SendWithTwoValues(*handler, handler->Target(), 1, 2, 0), E_FAIL);
    EXPECT_EQ(KYRSendNewMessage(*handler, handler->Target(), 1, 0), E_FAIL);
    EXPECT_EQ(KYRSendNewMessageWithValues(*handler, handler->Target(), 1, 2, 3, 0), E_FAIL);
    handler->Release();
}

TEST(FrameworkUnavailable, DestroyedHandlersLeaveTheEventServiceOnce) {
    Framework().removedObservers.clear();
    Handler* handler = new Handler;
    handler->AddRef();
    IObserver* observer = handler;
    handler->Release();
    EXPECT_EQ(Framework().removedObservers, std::vector<IObserver*>{observer});

    Framework().removedObservers.clear();
    auto* plain = new KYRCppEventHandler;
    IObserver* proxy = plain->Proxy();
    delete plain;
    EXPECT_EQ(Framework().removedObservers, std::vector<IObserver*>{proxy});

    // The static form unsubscribes itself and leaves the event service alone.
    Framework().removedObservers.clear();
    { StaticHandler staticHandler; }
    EXPECT_TRUE(Framework().removedObservers.empty());
}

TEST(FrameworkUnavailable, HostMessagesWithoutFactoryAreNull) {
    Framework();
    EXPECT_EQ(HostMessageFactory::Instance(), nullptr);
    IKYRHostMessage* message = reinterpret_cast<IKYRHostMessage*>(1);
    CreateHostMessage(&message, 0x80010016, 1, 2);
    EXPECT_EQ(message, nullptr);
    message = reinterpret_cast<IKYRHostMessage*>(1);
    CreatePairMessage(&message, 1, 2);
    EXPECT_EQ(message, nullptr);
    message = reinterpret_cast<IKYRHostMessage*>(1);
    CreateTripleMessage(&message, 1, 2, 3);
    EXPECT_EQ(message, nullptr);
}

} // namespace
