// Handler objects in the stand-in framework (Kyr.dll, loaded in-process by the fallback loader): host
// commands, state queries, observed events and messages reach their event maps through the framework's
// event source, message service and dispatcher, and they send framework messages in their own name.
#include "framework/EventMap.h"
#include "framework/MessageData.h"
#include "framework/MessageHandler.h"
#include "tests/framework/TestObjects.h"
#include "utility/ComObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

namespace {
// While set, every allocation of the program fails.
bool allocationsFail;
} // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (!allocationsFail)
        if (void* block = std::malloc(size ? size : 1))
            return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

constexpr GUID TestFamily = KYR::MakeGuid("95550552-8bac-4ec6-a102-26cbfd1c84b9");
using RunCommand = KYRCommandId<&TestFamily, 1>;
using PingMessage = MsgIdClass<&TestFamily, 2>;
using ValuesMessage = MsgIdClass<&TestFamily, 3>;

int destroyed;

// A handler as the windows embed them, with a map of every entry kind.
class Handler : public MessageHandler {
public:
    using MessageHandler::MessageHandler;

    std::vector<std::string> calls;
    bool enabled = true;
    LONG pingAnswer = 0;
    IKYRMessage* keptMessage = nullptr;
    LONG_PTR values[3] = {};
    POINT point = {};

    void OnRun() { calls.push_back("run"); }
    void QueryRun(IKYRCommandState*& state) { KYRSetCommandEnabled(state, enabled); }
    void OnOpened(IUnknown* a, IUnknown* b) { calls.push_back(a == b ? "opened same" : "opened other"); }
    LONG OnPing(IKYRMessage* message) {
        calls.push_back("ping");
        if (!keptMessage) {
            keptMessage = message;
            message->AddRef();
        }
        return pingAnswer;
    }
    LONG OnValues(IKYRMessage* message) {
        for (ULONG i = 0; i < 3; ++i)
            message->GetValue(i, &values[i]);
        message->GetPoint(&point);
        return 0;
    }

    IObserver* Observer() { return this; }
    IMessageHandler* Messages() { return this; }

    KYR_DECLARE_EVENT_MAP(Handler);

protected:
    ~Handler() override {
        ++destroyed;
        // A reference taken and dropped while the object dies does not destroy it again.
        AddRef();
        Release();
        if (keptMessage)
            keptMessage->Release();
    }
};

KYR_BEGIN_EVENT_MAP(Handler)
KYR_COMMAND_STATE(KYR_COMMAND_ID(TestFamily, 1), QueryRun)
KYR_COMMAND(KYR_COMMAND_ID(TestFamily, 1), OnRun)
KYR_OBSERVER(KYR_KEY(0x80000000), KYRAdaptTwoWords, OnOpened)
KYR_MESSAGE(KYR_ID(TestFamily, 2), 0xFFFF, OnPing)
KYR_MESSAGE(KYR_ID(TestFamily, 3), 0xFFFF, OnValues)
KYR_END_EVENT_MAP()

// A handler that keeps its own count, as documents and document classes do, and refuses the messages it
// sent itself when they ask for it.
class RefusingHandler
    : public ZEL::ComObject<ZEL::OwnedLifetime<1>, KYRHandlerInterfaces, KYREventHandlerT<1>> {
public:
    int pings = 0;
    LONG OnPing(IKYRMessage*) {
        ++pings;
        return 0;
    }
    ~RefusingHandler() override {
        LeaveParent();
        ReleaseAllHandlers();
    }
    KYR_DECLARE_EVENT_MAP(RefusingHandler);
};

KYR_BEGIN_EVENT_MAP(RefusingHandler)
KYR_MESSAGE(KYR_ID(TestFamily, 2), 0xFFFF, OnPing)
KYR_END_EVENT_MAP()

// A message of the framework's message service.
IKYRMessage* NewMessage(KYRId id, ULONG flags = 0) {
    IKYRMessage* message = nullptr;
    KYRGetMessageService()->CreateMessage(id, flags, 0, 0, 0, nullptr, &message);
    return message;
}

HRESULT DispatchFromHost(KYRId id, IMessageHandler* target, ULONG flags = 0) {
    IKYRMessage* message = NewMessage(id, flags);
    HRESULT result = KYRGetMessageDispatcher()->Dispatch(message, target);
    message->Release();
    return result;
}

LONG CountOf(IUnknown* object) {
    object->AddRef();
    return static_cast<LONG>(object->Release());
}

TEST(Handler, ExecutesHostCommandsAndAnswersStateQueries) {
    Handler* handler = new Handler;
    IKYRCommandHandler* commands = nullptr;
    ASSERT_EQ(handler->QueryInterface(KYR::IidOf<IKYRCommandHandler>(), reinterpret_cast<void**>(&commands)),
              S_OK);
    EXPECT_EQ(commands->Execute(RunCommand::Get()), S_OK);
    EXPECT_EQ(commands->Execute(RunCommand::Get() + 1), S_FALSE);
    TestStateSink sink;
    EXPECT_EQ(commands->QueryState(RunCommand::Get(), &sink), S_OK);
    handler->enabled = false;
    EXPECT_EQ(commands->QueryState(RunCommand::Get(), &sink), S_OK);
    EXPECT_EQ(commands->QueryState(RunCommand::Get() + 1, &sink), S_FALSE);
    EXPECT_EQ(sink.states, (std::vector<VARIANT_BOOL>{VARIANT_TRUE, VARIANT_FALSE}));
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"run"}));
    EXPECT_EQ(commands->Release(), 0u);
}

TEST(Handler, ReceivesObservedEventsUntilItIsDestroyed) {
    IKYRObservable* framework = ZELGetDebugService();
    ASSERT_NE(framework, nullptr);
    Handler* subscribed = new Handler;
    Handler* attached = new Handler;
    subscribed->AddRef();
    attached->AddRef();
    EXPECT_EQ(subscribed->Observer()->Subscribe(framework), S_OK);
    EXPECT_EQ(framework->AttachObserver(attached->Observer()), S_OK);

    TestStateSink document;
    KYREventWord same = reinterpret_cast<KYREventWord>(static_cast<IUnknown*>(&document));
    KYRTwoWordsEvent opened{same, same}, other{same, 0};
    framework->Fire(0x80000000, &opened);
    framework->Fire(0x80000001, &opened);
    EXPECT_EQ(subscribed->calls, (std::vector<std::string>{"opened same"}));

    // The destroyed handler is off the framework's source; the other still hears the event.
    subscribed->Release();
    framework->Fire(0x80000000, &other);
    EXPECT_EQ(attached->calls, (std::vector<std::string>{"opened same", "opened other"}));
    attached->Release();
    framework->Fire(0x80000000, &other);
}

TEST(Handler, HandlesMessagesOfTheHost) {
    Handler* handler = new Handler;
    handler->AddRef();
    EXPECT_EQ(DispatchFromHost(PingMessage::Get(), handler->Messages()), 1);
    handler->pingAnswer = 1;
    EXPECT_EQ(DispatchFromHost(PingMessage::Get(), handler->Messages()), 0);
    EXPECT_EQ(DispatchFromHost(PingMessage::Get() + 0x10, handler->Messages()), 0);
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"ping", "ping"}));
    handler->Release();
}

TEST(Handler, SendsMessagesInItsOwnName) {
    Handler* handler = new Handler;
    handler->AddRef();
    MsgData0<PingMessage> ping;
    EXPECT_EQ(KYRSendToTarget(*handler, ping, 0), 1);

    LONG_PTR third = 33;
    MsgData0<ValuesMessage> values;
    EXPECT_EQ(values.SendWithValues(*handler, handler->Target(), &third, 0), 1);
    EXPECT_EQ((std::vector<LONG_PTR>(handler->values, handler->values + 3)),
              (std::vector<LONG_PTR>{0, 0, 33}));
    EXPECT_EQ(values.SendWithTwoValues(*handler, handler->Target(), 11, 22, 0), 1);
    EXPECT_EQ((std::vector<LONG_PTR>(handler->values, handler->values + 3)),
              (std::vector<LONG_PTR>{11, 22, 0}));
    EXPECT_EQ(KYRSendNewMessageWithValues(*handler, handler->Target(), ValuesMessage::Get(), 5, 6, 0), 1);
    EXPECT_EQ(handler->point.x, 5);
    EXPECT_EQ(handler->point.y, 6);
    EXPECT_EQ(KYRSendNewMessage(*handler, handler->Target(), PingMessage::Get(), 0), 1);

    handler->Disable();
    EXPECT_EQ(KYRSendToTarget(*handler, ping, 0), E_FAIL);
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"ping", "ping"}));
    handler->SetEnabled(true);
    EXPECT_EQ(SendCreated(*handler, nullptr, handler->Target()), E_FAIL);

    // The senders handed over exactly the reference the service gave: the kept message is now alone.
    IKYRMessage* kept = handler->keptMessage;
    handler->keptMessage = nullptr;
    EXPECT_EQ(kept->Release(), 0u);
    handler->Release();
}

TEST(Handler, AMessageAskedNotToReturnSkipsOnlyTheSendersOwnTable) {
    Handler* parent = new Handler;
    parent->AddRef();
    Handler* child = new Handler(parent->Messages());
    MsgData0<PingMessage> ping;
    EXPECT_EQ(KYRSendToTarget(*parent, ping, KYRMessageNotToSender), 1);
    EXPECT_EQ(parent->calls, std::vector<std::string>{});
    EXPECT_EQ(child->calls, (std::vector<std::string>{"ping"}));
    // Without the flag the parent's own table takes it first.
    EXPECT_EQ(KYRSendToTarget(*parent, ping, 0), 1);
    EXPECT_EQ(parent->calls, (std::vector<std::string>{"ping"}));
    EXPECT_EQ(child->calls.size(), 1u);
    parent->Release();
}

TEST(Handler, AHandlerThatAcceptsNotItsOwnReturnsRefusesThemWholly) {
    RefusingHandler refusing;
    Handler* child = new Handler(&refusing);
    MsgData0<PingMessage> ping;
    EXPECT_EQ(KYRSendToTarget(refusing, ping, KYRMessageNotToSender), 0);
    EXPECT_EQ(refusing.pings, 0);
    EXPECT_TRUE(child->calls.empty());
    EXPECT_EQ(KYRSendToTarget(refusing, ping, 0), 1);
    EXPECT_EQ(refusing.pings, 1);
    // A message from the host with the flag is not the handler's own: it is accepted.
    EXPECT_EQ(DispatchFromHost(PingMessage::Get(), &refusing, KYRMessageNotToSender), 1);
    EXPECT_EQ(refusing.pings, 2);
}

TEST(Handler, ChildrenSendInTheNameOfTheRootTheirParentReported) {
    Handler* root = new Handler;
    root->AddRef();
    Handler* parent = new Handler(root->Messages());
    LONG rootCount = CountOf(root->Messages());
    LONG parentCount = CountOf(parent->Messages());
    // The parent's sender target is the root: the child holds a reference on the root, none on the parent.
    Handler* child = new Handler(parent->Messages());
    EXPECT_EQ(child->Target(), root->Messages());
    EXPECT_EQ(CountOf(root->Messages()), rootCount + 1);
    EXPECT_EQ(CountOf(parent->Messages()), parentCount);

    // Under a parent whose target is the parent itself, the child holds no reference on it.
    Handler* single = new Handler;
    single->AddRef();
    LONG singleCount = CountOf(single->Messages());
    Handler* under = new Handler(single->Messages());
    EXPECT_EQ(under->Target(), single->Messages());
    EXPECT_EQ(CountOf(single->Messages()), singleCount);

    // A message sent by the child reaches the root, which offers it down the tree.
    MsgData0<PingMessage> ping;
    EXPECT_EQ(KYRSendToTarget(*child, ping, 0), 1);
    EXPECT_EQ(root->calls, (std::vector<std::string>{"ping"}));
    single->Release();
    root->Release();
}

TEST(Handler, ChildrenAreAskedInOrderUntilOneHandlesTheMessage) {
    Handler* parent = new Handler;
    parent->AddRef();
    Handler* first = new Handler(parent->Messages());
    Handler* second = new Handler(parent->Messages());
    Handler* third = new Handler(parent->Messages());
    // The parent's own entry does not handle it: the children are offered the message in order.
    parent->pingAnswer = 1;
    first->pingAnswer = 1;
    EXPECT_EQ(DispatchFromHost(PingMessage::Get(), parent->Messages()), 1);
    EXPECT_EQ(parent->calls.size(), 1u);
    EXPECT_EQ(first->calls.size(), 1u);
    EXPECT_EQ(second->calls.size(), 1u);
    EXPECT_TRUE(third->calls.empty());
    EXPECT_EQ(parent->Handlers().GetCount(), 3u);
    parent->Release();
}

TEST(Handler, RemovingHandlers) {
    Handler* parent = new Handler;
    parent->AddRef();
    Handler* child = new Handler(parent->Messages());
    child->AddRef();
    Handler* stranger = new Handler;
    stranger->AddRef();
    stranger->SetParent(parent->Messages());

    EXPECT_EQ(parent->RemoveHandler(nullptr), S_FALSE);
    EXPECT_EQ(parent->RemoveHandler(stranger->Messages()), E_FAIL);
    EXPECT_EQ(stranger->Parent(), nullptr);
    EXPECT_EQ(stranger->Target(), stranger->Messages());
    EXPECT_EQ(parent->RemoveHandler(child->Messages()), S_OK);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(parent->Handlers().GetCount(), 0u);
    EXPECT_EQ(child->Release(), 0u);
    stranger->Release();
    parent->Release();
}

TEST(Handler, AddingNoChildOrAChildWithoutRoomChangesNothing) {
    Handler* parent = new Handler;
    parent->AddRef();
    EXPECT_EQ(parent->AddHandler(nullptr), E_POINTER);
    for (int i = 0; i < 8; ++i)
        new Handler(parent->Messages());
    ASSERT_EQ(parent->Handlers().GetCount(), 8u);

    // The list is full: the ninth child needs room that cannot be had.
    Handler* child = new Handler;
    child->AddRef();
    allocationsFail = true;
    const HRESULT added = parent->AddHandler(child->Messages());
    allocationsFail = false;
    EXPECT_EQ(added, E_OUTOFMEMORY);
    EXPECT_EQ(parent->Handlers().GetCount(), 8u);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(child->Release(), 0u) << "no reference was taken";
    parent->Release();
}

TEST(Handler, ReleaseDeletesOnceAndAppHandlersStayAlive) {
    destroyed = 0;
    Handler* handler = new Handler;
    handler->AddRef();
    EXPECT_EQ(handler->Release(), 0u);
    EXPECT_EQ(destroyed, 1);

    AppMessageHandler app;
    EXPECT_EQ(app.Release(), 0u);
    EXPECT_EQ(app.AddRef(), 1u);
    EXPECT_EQ(app.Execute(1), S_FALSE);
}

TEST(Handler, AppHandlersLeaveTheirParentWhenTheWindowDestroysThem) {
    Handler* parent = new Handler;
    parent->AddRef();
    {
        AppMessageHandler app(parent->Messages());
        EXPECT_EQ(parent->Handlers().GetCount(), 1u);
        app.Release();
    }
    EXPECT_EQ(parent->Handlers().GetCount(), 0u);
    parent->Release();
}

} // namespace
