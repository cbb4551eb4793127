// Plain handler objects and the proxies that the host holds for them.
#include "framework/EventMap.h"
#include "framework/MessageData.h"
#include "framework/MessageHandler.h"
#include "framework/ProxyEventHandler.h"
#include "tests/framework/TestObjects.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tests a plain handler object together with the counted proxy that stands for it. Calls enter
// through the proxy's interfaces, are matched in the handler's event map and leave a text in a
// shared list, which the tests compare as a whole. Once the handler is deleted or given another
// proxy, the old proxy is detached: it can still be called but no longer reaches the handler.
// Listener plays a handler in the tree around the proxy, as its child or as the root above it.
constexpr GUID TestFamily = KYR::MakeGuid("39ff74d9-0e6a-4eb7-a7ce-e50be7c61f48");
using PingMessage = MsgIdClass<&TestFamily, 1>;

// Shared by all tests here, so a test that compares it has to clear it first.
std::vector<std::string> calls;

class Subpane : public KYRCppEventHandler {
public:
    void OnRun() { calls.push_back("run"); }
    void QueryRun(IKYRCommandState*& state) { KYRSetCommandEnabled(state, true); }
    // Returns its first value, so the answer of ExecuteEx shows that the values arrived: 5 goes in
    // and 5 comes back.
    LONG OnExtended(KYRId, LONG_PTR a, LONG_PTR) {
        calls.push_back("extended");
        return static_cast<LONG>(a);
    }
    void OnEvent(LONG value) { calls.push_back("event " + std::to_string(value)); }
    LONG OnPing(IKYRMessage*) {
        calls.push_back("subpane ping");
        return 0;
    }
    KYR_DECLARE_EVENT_MAP(Subpane);
};

// Key 7 has a state and a command entry, key 8 an extended command; key 9, which a test executes,
// has no entry and gives S_FALSE.
KYR_BEGIN_EVENT_MAP(Subpane)
KYR_COMMAND_STATE(KYR_KEY(7), QueryRun)
KYR_COMMAND(KYR_KEY(7), OnRun)
KYR_COMMAND_EX(KYREntryCommandEx, KYR_KEY(8), OnExtended)
KYR_OBSERVER(KYR_KEY(0x80000001), KYRAdaptWord, OnEvent)
KYR_MESSAGE(KYR_ID(TestFamily, 1), 0xFFFF, OnPing)
KYR_END_EVENT_MAP()

// A handler of the host's tree that takes pings as well.
class Listener : public MessageHandler {
public:
    using MessageHandler::MessageHandler;
    LONG OnPing(IKYRMessage*) {
        calls.push_back("listener ping");
        return 0;
    }
    KYR_DECLARE_EVENT_MAP(Listener);
};

KYR_BEGIN_EVENT_MAP(Listener)
KYR_MESSAGE(KYR_ID(TestFamily, 1), 0xFFFF, OnPing)
KYR_END_EVENT_MAP()

IKYRCommandHandler* Commands(IUnknown* object) {
    // The reference from QueryInterface passes to the caller, who has to release it; an object
    // without the interface leaves null.
    IKYRCommandHandler* commands = nullptr;
    object->QueryInterface(KYR::IidOf<IKYRCommandHandler>(), reinterpret_cast<void**>(&commands));
    return commands;
}

IMessageHandler* Messages(IUnknown* object) {
    IMessageHandler* messages = nullptr;
    object->QueryInterface(KYR::IidOf<IMessageHandler>(), reinterpret_cast<void**>(&messages));
    return messages;
}

// Sends a ping as the host would, through the dispatcher and without a plain handler as its
// sender. The message is released after the dispatch, which returns 1 where a handler took it.
HRESULT DispatchFromHost(IMessageHandler* target) {
    IKYRMessage* message = nullptr;
    KYRGetMessageService()->CreateMessage(PingMessage::Get(), 0, 0, 0, 0, nullptr, &message);
    HRESULT result = KYRGetMessageDispatcher()->Dispatch(message, target);
    message->Release();
    return result;
}

TEST(Proxy, ThePlainHandlerHoldsTheOnlyReference) {
    Subpane subpane;
    IObserver* proxy = subpane.Proxy();
    // The answer of 2 means that one reference was there before, the one of the handler.
    EXPECT_EQ(proxy->AddRef(), 2u);
    EXPECT_EQ(proxy->Release(), 1u);
}

TEST(Proxy, ForwardsEveryCallToThePlainHandler) {
    calls.clear();
    Subpane subpane;
    IObserver* proxy = subpane.Proxy();
    IKYRCommandHandler* commands = Commands(proxy);
    EXPECT_EQ(commands->Execute(7), S_OK);
    EXPECT_EQ(commands->Execute(9), S_FALSE);
    TestStateSink sink;
    EXPECT_EQ(commands->QueryState(7, &sink), S_OK);
    EXPECT_EQ(commands->ExecuteEx(8, KYREntryCommandEx, 5, 0), 5);

    TestObservable source;
    EXPECT_EQ(proxy->Subscribe(&source), S_OK);
    ASSERT_EQ(source.registrations.size(), 1u);
    // The source gets to know the proxy as its observer, not the plain handler, which has no
    // counted life of its own.
    EXPECT_EQ(source.registrations[0].observer, proxy);
    // The map's adapter unpacks the word, so OnEvent gets the number 3.
    KYRWordEvent event{3};
    EXPECT_EQ(proxy->Notify(nullptr, 0x80000001, 0, &event), S_OK);

    IMessageHandler* messages = Messages(proxy);
    EXPECT_EQ(DispatchFromHost(messages), 1);
    // The unknown key 9 and the state query leave no text, so just these four calls are listed, in
    // the order they were made.
    EXPECT_EQ(calls, (std::vector<std::string>{"run", "extended", "event 3", "subpane ping"}));
    EXPECT_EQ(sink.states, (std::vector<VARIANT_BOOL>{VARIANT_TRUE}));
    messages->Release();
    commands->Release();
}

TEST(Proxy, ADetachedProxyAnswersWithoutEffect) {
    calls.clear();
    // Made on the heap so that it can be deleted while the references to its proxy are still held.
    Subpane* subpane = new Subpane;
    IObserver* proxy = subpane->Proxy();
    proxy->AddRef(); // the host's reference
    IKYRCommandHandler* commands = Commands(proxy);
    IMessageHandler* messages = Messages(proxy);
    Listener* child = new Listener(messages);
    // Detaches the proxy, which lives on through the references taken above; the calls below would
    // otherwise reach a deleted object.
    delete subpane;

    EXPECT_EQ(commands->Execute(7), S_FALSE);
    TestStateSink sink;
    EXPECT_EQ(commands->QueryState(7, &sink), S_FALSE);
    EXPECT_EQ(commands->ExecuteEx(8, KYREntryCommandEx, 5, 0), S_FALSE);
    TestObservable source;
    EXPECT_EQ(proxy->Subscribe(&source), S_FALSE);
    KYRWordEvent event{3};
    // A notification without a handler still answers S_OK, unlike the commands and the
    // subscription, which answer S_FALSE.
    EXPECT_EQ(proxy->Notify(nullptr, 0x80000001, 0, &event), S_OK);
    EXPECT_TRUE(source.registrations.empty());
    EXPECT_TRUE(sink.states.empty());
    // Messages reach only the proxy's own children.
    EXPECT_EQ(DispatchFromHost(messages), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"listener ping"}));
    EXPECT_EQ(child->Parent(), messages);

    messages->Release();
    commands->Release();
    // The handler gave up its reference when it was deleted, so this is the last one. The child
    // that is still attached does not count as a reference.
    EXPECT_EQ(proxy->Release(), 0u);
}

TEST(Proxy, AMessageThePlainHandlerSentNotToReturnIsRefused) {
    calls.clear();
    Subpane subpane;
    IMessageHandler* messages = Messages(subpane.Proxy());
    new Listener(messages);
    MsgData0<PingMessage> ping;
    EXPECT_EQ(subpane.Target(), messages);
    // With this flag neither the sender nor the child listener gets the ping, and the answer is 0.
    // Without it the sender's own handler takes the message before the child sees it.
    EXPECT_EQ(KYRSendToTarget(subpane, ping, KYRMessageNotToSender), 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(KYRSendToTarget(subpane, ping, 0), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"subpane ping"}));
    messages->Release();
}

TEST(Proxy, AProxyInAParentsTreeMakesThePlainHandlerSendInTheRootsName) {
    calls.clear();
    Listener* root = new Listener;
    root->AddRef();
    IMessageHandler* rootMessages = root;
    Subpane subpane;
    IObserver* first = subpane.Proxy();
    // Keeps the first proxy alive past its replacement, so that its count can be checked
    // afterwards.
    first->AddRef();
    subpane.AttachProxy(new KYRProxyEventHandler(rootMessages));
    // The first proxy is detached and alone; the new one lives in the root's tree.
    EXPECT_EQ(first->Release(), 0u);
    // The target is now the root and no longer the handler's own proxy, so the ping below runs the
    // root's OnPing and not that of the subpane.
    EXPECT_EQ(subpane.Target(), rootMessages);
    MsgData0<PingMessage> ping;
    EXPECT_EQ(KYRSendToTarget(subpane, ping, 0), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"listener ping"}));
    root->Release();
}

} // namespace
