// Event maps: entry kinds, matching, first match, key resolution, adapters and the table operations.
#include "framework/EventMap.h"
#include "framework/interfaces/KyrFamilies.h"
#include "tests/framework/TestObjects.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Shared by every Counted key getter in all the tables of this file, so a test that reads it must
// reset it first.
int keyGetterCalls;

// Works as a key getter for the tables: it writes the key into the caller's place and returns that
// place. Since it is a function, the table learns the key only by calling it, and the counter
// shows when that happens.
template <ULONG Key> KYRId* Counted(KYRId* place) {
    ++keyGetterCalls;
    *place = Key;
    return place;
}

// Each member either logs its name or stores its arguments, so a test can tell which entry was
// chosen and what the adapter passed on.
class TableOwner : public KYREventHandlerBase {
public:
    std::vector<std::string> calls;
    // What the message members return. Zero counts as handled and turns into 1 from
    // DispatchMessage; any other value used here turns into 0.
    LONG messageAnswer = 0;
    IUnknown* seenObject = nullptr;
    std::vector<LONG_PTR> seenValues;
    KYRRecord36 seenRecord{};
    double seenDouble = 0;

    void OnRange() { calls.push_back("range"); }
    void OnFirst() { calls.push_back("first"); }
    void OnSecond() { calls.push_back("second"); }
    // Reports the command as disabled, the opposite of what a plain command entry reports, so a
    // test can see which entry answered.
    void QueryDisabled(IKYRCommandState*& state) {
        calls.push_back("state");
        KYRSetCommandEnabled(state, false);
    }
    void OnStated() { calls.push_back("stated"); }
    void OnCommandOnly() { calls.push_back("command only"); }
    // The sum makes the result depend on both caller values: 2 and 3 must give 5. The id is logged
    // in decimal, so 0x400 appears as 1024.
    LONG OnExtended(KYRId id, LONG_PTR a, LONG_PTR b) {
        calls.push_back("extended " + std::to_string(id.Number()));
        return static_cast<LONG>(a + b);
    }
    void OnObjectAndWord(IUnknown* object, ULONG word) {
        seenObject = object;
        seenValues = {static_cast<LONG_PTR>(word)};
        calls.push_back("two words");
    }
    // Shares its key with OnObjectAndWord but stands after it in the table, so its name must not
    // turn up in calls.
    void OnSameKeyLater(LONG_PTR, LONG_PTR) { calls.push_back("same key later"); }
    void OnRecord(KYRRecord36 record) {
        seenRecord = record;
        calls.push_back("record");
    }
    void OnThree(LONG_PTR a, LONG_PTR b, LONG_PTR c) {
        seenValues = {a, b, c};
        calls.push_back("three");
    }
    // Stores the values without logging a name, as OnDouble, OnWordAndFlag and OnWord do; these
    // members are therefore absent from the expected call lists.
    void OnFive(LONG_PTR a, LONG_PTR b, LONG_PTR c, LONG_PTR d, LONG_PTR e) { seenValues = {a, b, c, d, e}; }
    void OnNothing() { calls.push_back("nothing"); }
    void OnFlag(bool flag) { calls.push_back(flag ? "flag on" : "flag off"); }
    void OnDouble(double value) { seenDouble = value; }
    void OnWordAndFlag(ULONG word, bool flag) { seenValues = {static_cast<LONG_PTR>(word), flag ? 1 : 0}; }
    void OnWord(LONG word) { seenValues = {word}; }
    LONG OnExactMessage(IKYRMessage*) {
        calls.push_back("exact message");
        return messageAnswer;
    }
    LONG OnFamilyMessage(IKYRMessage*) {
        calls.push_back("family message");
        return messageAnswer;
    }
    LONG OnMessageWords(LONG_PTR a, LONG_PTR b) {
        seenValues = {a, b};
        return messageAnswer;
    }
    void OnMessageWithoutData() { calls.push_back("message without data"); }

    KYR_DECLARE_EVENT_MAP(TableOwner);
};

// The order of the entries matters. The keys 0x200 and 0x80000000 each occur twice to test the
// first match, and 0x300 has a state entry ahead of its command entry. Adding or moving an entry
// also changes the counts and key lists expected further down.
KYR_BEGIN_EVENT_MAP(TableOwner)
KYR_COMMAND_RANGE(&Counted<0x100>, &Counted<0x105>, OnRange)
KYR_COMMAND(&Counted<0x200>, OnFirst)
KYR_COMMAND(&Counted<0x200>, OnSecond)
KYR_COMMAND_STATE(&Counted<0x300>, QueryDisabled)
KYR_COMMAND(&Counted<0x300>, OnStated)
KYR_COMMAND(&Counted<0x301>, OnCommandOnly)
KYR_COMMAND_EX(KYREntryCommandEx, &Counted<0x400>, OnExtended)
KYR_OBSERVER(KYR_KEY(0x80000000), KYRAdaptTwoWords, OnObjectAndWord)
KYR_OBSERVER(KYR_KEY(0x80000000), KYRAdaptTwoWords, OnSameKeyLater)
KYR_OBSERVER(KYR_KEY(0x80010005), KYRAdaptRecord36, OnRecord)
KYR_OBSERVER(KYR_KEY(0x8001000C), KYRAdaptThreeWords, OnThree)
KYR_OBSERVER(KYR_KEY(0x80050002), KYRAdaptFiveWords, OnFive)
KYR_OBSERVER(KYR_KEY(0x00050000), KYRAdaptNone, OnNothing)
KYR_OBSERVER(KYR_KEY(0x00050001), KYRAdaptBool, OnFlag)
KYR_OBSERVER(KYR_KEY(0x00050002), KYRAdaptBool, IgnoreEvent)
KYR_OBSERVER(KYR_KEY(0x00050003), KYRAdaptDouble, OnDouble)
KYR_OBSERVER(KYR_KEY(0x00050004), KYRAdaptWordBool, OnWordAndFlag)
KYR_OBSERVER(KYR_KEY(0x00050005), KYRAdaptWord, OnWord)
KYR_MESSAGE(KYR_KEY(0x01230005), 0xFFFF, OnExactMessage)
KYR_MESSAGE(KYR_KEY(0x04560000), 0, OnFamilyMessage)
KYR_MESSAGE_DATA(KYR_KEY(0x07890001), 0xFFFF, KYRAdaptTwoWords, OnMessageWords)
KYR_MESSAGE_DATA(KYR_KEY(0x07890002), 0xFFFF, KYRAdaptNone, OnMessageWithoutData)
KYR_END_EVENT_MAP()

TEST(EventMap, RangeEntriesServeFromTheKeyUpToButNotIncludingTheEnd) {
    // The range runs from 0x100 to 0x105 with the end left out, so 0x104 is the last id served.
    // 0xFFFF0102 has a low word inside the range but another high word, and must be refused
    // because the whole id is compared.
    struct Case {
        ULONG id;
        HRESULT result;
    } cases[] = {{0xFF, S_FALSE}, {0x100, S_OK}, {0x104, S_OK}, {0x105, S_FALSE}, {0xFFFF0102, S_FALSE}};
    for (const Case& c : cases) {
        // A fresh owner for each row keeps the calls of one case out of the next.
        TableOwner owner;
        EXPECT_EQ(KYREventTable::ExecuteCommand(owner, c.id), c.result) << std::hex << c.id;
        EXPECT_EQ(owner.calls.size(), c.result == S_OK ? 1u : 0u) << std::hex << c.id;
    }
}

TEST(EventMap, TheFirstMatchingEntryWins) {
    TableOwner owner;
    EXPECT_EQ(KYREventTable::ExecuteCommand(owner, 0x200), S_OK);
    // The zero words become a null object and a zero value, which OnObjectAndWord merely stores,
    // so no real object is needed here.
    KYRTwoWordsEvent record{0, 0};
    KYREventTable::NotifyObserver(owner, nullptr, 0x80000000, &record);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"first", "two words"}));
}

TEST(EventMap, StateQueriesUseTheStateEntryThenFallBackToTheCommandEntry) {
    TableOwner owner;
    TestStateSink sink;
    // For 0x300 the state member answers disabled. 0x301 has only a command entry, which is enough
    // to report the command as enabled without running it, so state is the single call logged.
    EXPECT_EQ(KYREventTable::QueryCommandState(owner, 0x300, &sink), S_OK);
    EXPECT_EQ(KYREventTable::QueryCommandState(owner, 0x301, &sink), S_OK);
    EXPECT_EQ(sink.states, (std::vector<VARIANT_BOOL>{VARIANT_FALSE, VARIANT_TRUE}));
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"state"}));

    TestStateSink untouched;
    // Without any entry the sink must not be touched; the S_FALSE leaves the question open for
    // another handler.
    EXPECT_EQ(KYREventTable::QueryCommandState(owner, 0x302, &untouched), S_FALSE);
    EXPECT_TRUE(untouched.states.empty());
}

TEST(EventMap, ExtendedCommandsAnswerTheMembersResult) {
    TableOwner owner;
    EXPECT_EQ(KYREventTable::ExecuteCommandEx(owner, KYREntryCommandEx, 0x400, 2, 3), 5);
    // The key is the same as before but the kind differs, and no such entry is in the table, so
    // kind and key must both match.
    EXPECT_EQ(KYREventTable::ExecuteCommandEx(owner, KYREntryCommandEx2, 0x400, 2, 3), S_FALSE);
    // A plain command can be reached this way as well. Its member takes no values, so 2 and 3 are
    // dropped and the answer is S_OK.
    EXPECT_EQ(KYREventTable::ExecuteCommandEx(owner, KYREntryCommand, 0x200, 2, 3), S_OK);
    // Kinds of other entry forms find nothing, even where a key is equal.
    EXPECT_EQ(KYREventTable::ExecuteCommandEx(owner, KYREntryObserver, 0x80000000, 0, 0), S_FALSE);
    EXPECT_EQ(KYREventTable::ExecuteCommandEx(owner, KYREntryState, 0x300, 0, 0), S_FALSE);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"extended 1024", "first"}));
}

TEST(EventMap, MessageMasksAndMemberResults) {
    // Each row gives the message id, the member's answer, the expected result and the member
    // called. A mask of 0xFFFF compares the low word, so 0x01230006 misses 0x01230005; a mask of 0
    // ignores it, so 0x0456FFFF still reaches the entry for 0x04560000, while 0x04570000 does not.
    // The last two rows have a member that runs but declines.
    struct Case {
        ULONG id;
        LONG answer;
        LONG handled;
        const char* call;
    } cases[] = {
        {0x01230005, 0, 1, "exact message"},
        {0x01230006, 0, 0, nullptr},
        {0x04560000, 0, 1, "family message"},
        {0x0456FFFF, 0, 1, "family message"},
        {0x04570000, 0, 0, nullptr},
        {0x01230005, 1, 0, "exact message"},
        {0x04560031, S_FALSE, 0, "family message"},
    };
    for (const Case& c : cases) {
        TableOwner owner;
        owner.messageAnswer = c.answer;
        TestMessage message(c.id, 0x28);
        EXPECT_EQ(KYREventTable::DispatchMessage(owner, &message), c.handled) << std::hex << c.id;
        EXPECT_EQ(owner.calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
        // The message's flags must be copied to the owner even in the rows where no entry matches.
        EXPECT_EQ(owner.currentFlags, 0x28u);
    }
}

TEST(EventMap, MessageDataEntriesReadThePayload) {
    TableOwner owner;
    KYRTwoWordsEvent payload{11, 22};
    TestMessage withData(0x07890001, 0, &payload);
    EXPECT_EQ(KYREventTable::DispatchMessage(owner, &withData), 1);
    EXPECT_EQ(owner.seenValues, (std::vector<LONG_PTR>{11, 22}));

    // An adapter that unpacks two words has nothing to read here, so the member must be skipped
    // and the message left unhandled. The entry with KYRAdaptNone below does not need a payload
    // and ignores the one it gets.
    TestMessage withoutPayload(0x07890001);
    owner.seenValues.clear();
    EXPECT_EQ(KYREventTable::DispatchMessage(owner, &withoutPayload), 0);
    EXPECT_TRUE(owner.seenValues.empty());

    TestMessage noData(0x07890002, 0, &payload);
    EXPECT_EQ(KYREventTable::DispatchMessage(owner, &noData), 1);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"message without data"}));
}

// Members of the other forms: extended commands taking fewer values, a message member taking nothing, the
// raw message data, and messages served by an interface they answer.
class FormsOwner : public KYREventHandlerBase {
public:
    std::vector<std::string> calls;
    LONG answer = 0;
    const void* seenData = nullptr;
    IKYRMessage* seenMessage = nullptr;
    LONG referencesDuringCall = 0;

    // The return values 10 and 11 differ from the usual result codes, so the test can see that the
    // member's own answer was passed through.
    LONG NoValues() {
        calls.push_back("none");
        return 10;
    }
    LONG OneValue(LONG_PTR a) {
        calls.push_back("one " + std::to_string(a));
        return 11;
    }
    // Returns nothing, so the table has to supply S_OK as the answer.
    void TwoValues(LONG_PTR a, LONG_PTR b) {
        calls.push_back("two " + std::to_string(a) + "," + std::to_string(b));
    }
    LONG NoMessage() {
        calls.push_back("no message");
        return answer;
    }
    void RawData(const void* data) {
        seenData = data;
        calls.push_back("data");
    }
    // Reads the reference count while the call is running, which is the only moment the query's
    // extra reference can be seen. The cast down is valid because the tests send TestMessage
    // objects here.
    LONG ByInterface(IKYRMessage* message) {
        seenMessage = message;
        ULONG id = 0;
        message->GetId(&id);
        referencesDuringCall = static_cast<TestMessage*>(message)->references;
        calls.push_back("interface " + std::to_string(id & 0xFFFF));
        return answer;
    }
    // The test message does not answer IObserver, so this must not run. Its zero would count as
    // handled, so a wrong call would show in the result too.
    LONG ByMissingInterface(IObserver*) {
        calls.push_back("missing interface");
        return 0;
    }

    KYR_DECLARE_EVENT_MAP(FormsOwner);
};

KYR_BEGIN_EVENT_MAP(FormsOwner)
KYR_COMMAND_EX(KYREntryCommandEx, KYR_KEY(0x10), NoValues)
KYR_COMMAND_EX(KYREntryCommandEx, KYR_KEY(0x11), OneValue)
KYR_COMMAND_EX(KYREntryCommandEx2, KYR_KEY(0x12), TwoValues)
KYR_MESSAGE(KYR_KEY(0x07890010), 0xFFFF, NoMessage)
KYR_MESSAGE_DATA(KYR_KEY(0x07890011), 0xFFFF, KYRAdaptData, RawData)
KYR_MESSAGE_INTERFACE(KYR_KEY(0x07890012), 0xFFFF, IKYRMessage, ByInterface)
KYR_MESSAGE_INTERFACE(KYR_KEY(0x07890013), 0xFFFF, IObserver, ByMissingInterface)
KYR_END_EVENT_MAP()

TEST(EventMap, ExtendedMembersTakeAsManyCallerValuesAsTheyDeclare) {
    // The caller passes 7 and 8 in every row: a member with one parameter gets the 7, one with two
    // gets both. The last row asks for 0x12 under the wrong kind and finds nothing.
    const struct {
        LONG kind;
        ULONG id;
        HRESULT result;
        const char* call;
    } cases[] = {
        {KYREntryCommandEx, 0x10, 10, "none"},
        {KYREntryCommandEx, 0x11, 11, "one 7"},
        {KYREntryCommandEx2, 0x12, S_OK, "two 7,8"},
        {KYREntryCommandEx, 0x12, S_FALSE, nullptr},
    };
    for (const auto& c : cases) {
        FormsOwner owner;
        EXPECT_EQ(KYREventTable::ExecuteCommandEx(owner, c.kind, c.id, 7, 8), c.result) << c.id;
        EXPECT_EQ(owner.calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    }
}

TEST(EventMap, MessageMembersWithoutArgumentsAndWithTheRawData) {
    FormsOwner owner;
    TestMessage bare(0x07890010);
    EXPECT_EQ(KYREventTable::DispatchMessage(owner, &bare), 1);
    owner.answer = 1;
    EXPECT_EQ(KYREventTable::DispatchMessage(owner, &bare), 0) << "a non-zero answer is not handled";

    const int payload = 5;
    TestMessage withData(0x07890011, 0, &payload);
    EXPECT_EQ(KYREventTable::DispatchMessage(owner, &withData), 1);
    // The address is compared, so the member must receive the sender's own data and not a copy.
    EXPECT_EQ(owner.seenData, &payload);
    // A raw data entry calls its member even without a payload and passes null. That differs from
    // the unpacking adapters, which skip the call, so such members must check the pointer.
    TestMessage withoutData(0x07890011);
    EXPECT_EQ(KYREventTable::DispatchMessage(owner, &withoutData), 1);
    EXPECT_EQ(owner.seenData, nullptr);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"no message", "no message", "data", "data"}));
}

TEST(EventMap, InterfaceEntriesCallTheMemberWithTheInterfaceTheMessageAnswers) {
    FormsOwner owner;
    TestMessage message(0x07890012);
    EXPECT_EQ(KYREventTable::DispatchMessage(owner, &message), 1);
    EXPECT_EQ(owner.seenMessage, &message);
    EXPECT_EQ(owner.referencesDuringCall, 2) << "the member sees the interface with the query's reference";
    EXPECT_EQ(message.references, 1) << "and it is released after the call";

    owner.answer = 1;
    EXPECT_EQ(KYREventTable::DispatchMessage(owner, &message), 0);

    // A message without the interface is not handled, so it travels on, and the member is not called.
    TestMessage without(0x07890013);
    EXPECT_EQ(KYREventTable::DispatchMessage(owner, &without), 0);
    // The number 18 is the low word 0x12 in decimal. Two entries stand for the two dispatches of
    // the first message; the second message added none.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"interface 18", "interface 18"}));
    EXPECT_EQ(without.references, 1);
}

TEST(EventMap, ObserverAdaptersPassTheRecordsValuesInOrder) {
    TableOwner owner;
    TestStateSink object;
    // The object is cast to IUnknown before it becomes a word, because the adapter turns the word
    // straight back into an IUnknown pointer. Storing the address of another base would give a
    // wrong pointer.
    KYRTwoWordsEvent two{reinterpret_cast<KYREventWord>(static_cast<IUnknown*>(&object)), 7};
    KYREventTable::NotifyObserver(owner, nullptr, 0x80000000, &two);
    EXPECT_EQ(owner.seenObject, static_cast<IUnknown*>(&object));
    EXPECT_EQ(owner.seenValues, (std::vector<LONG_PTR>{7}));

    KYRThreeWordsEvent three{1, 2, 3};
    KYREventTable::NotifyObserver(owner, nullptr, 0x8001000C, &three);
    EXPECT_EQ(owner.seenValues, (std::vector<LONG_PTR>{1, 2, 3}));

    // The values count down so that an adapter that reversed or sorted them would be caught.
    KYRFiveWordsEvent five{{5, 4, 3, 2, 1}};
    KYREventTable::NotifyObserver(owner, nullptr, 0x80050002, &five);
    EXPECT_EQ(owner.seenValues, (std::vector<LONG_PTR>{5, 4, 3, 2, 1}));

    // Nine values of four bytes make up the 36 bytes. The fifth has its top bit set and the ninth
    // is the last, which checks that large values survive and that the record is passed whole.
    KYRRecord36 record{{1, 2, 3, 4, 0x800B0004, 6, 7, 8, 9}};
    KYREventTable::NotifyObserver(owner, nullptr, 0x80010005, &record);
    EXPECT_EQ(owner.seenRecord.values[4], 0x800B0004u);
    EXPECT_EQ(owner.seenRecord.values[8], 9u);

    KYRDoubleEvent real{2.5};
    KYREventTable::NotifyObserver(owner, nullptr, 0x00050003, &real);
    EXPECT_EQ(owner.seenDouble, 2.5);

    KYRWordBoolEvent wordAndFlag{42, 1};
    KYREventTable::NotifyObserver(owner, nullptr, 0x00050004, &wordAndFlag);
    EXPECT_EQ(owner.seenValues, (std::vector<LONG_PTR>{42, 1}));

    // A negative value shows that the sign is kept when the word is widened to LONG_PTR.
    KYRWordEvent word{-3};
    KYREventTable::NotifyObserver(owner, nullptr, 0x00050005, &word);
    EXPECT_EQ(owner.seenValues, (std::vector<LONG_PTR>{-3}));

    KYRBoolEvent on{1}, off{0};
    KYREventTable::NotifyObserver(owner, nullptr, 0x00050001, &on);
    KYREventTable::NotifyObserver(owner, nullptr, 0x00050001, &off);
    // This key leads to IgnoreEvent, which consumes the event without a trace in calls. The next
    // line passes no record at all, which is allowed for an entry with KYRAdaptNone.
    KYREventTable::NotifyObserver(owner, nullptr, 0x00050002, &on);
    KYREventTable::NotifyObserver(owner, nullptr, 0x00050000, nullptr);
    EXPECT_EQ(owner.calls,
              (std::vector<std::string>{"two words", "three", "record", "flag on", "flag off", "nothing"}));
}

TEST(EventMap, EventsWithoutEntryOrRecordCallNothing) {
    TableOwner owner;
    EXPECT_EQ(KYREventTable::NotifyObserver(owner, nullptr, 0x80000002, nullptr), S_OK);
    // An entry exists for this key, but its adapter needs a record, so the member is not called.
    // The answer is S_OK all the same, so a caller cannot learn from it whether anyone listened.
    EXPECT_EQ(KYREventTable::NotifyObserver(owner, nullptr, 0x80000000, nullptr), S_OK);
    EXPECT_TRUE(owner.calls.empty());
}

TEST(EventMap, RegisteringWalksTheHeaderButRegistersObserverEntriesOnly) {
    // Tallies entries by kind. The header is visited as well, so an action used with ForEachEntry
    // has to look at the kind before it treats an entry as a command or an observer.
    struct Counting : TableEntryAction {
        std::map<BYTE, int> kinds;
        void operator()(const KYREventEntry& entry) override { ++kinds[entry.kind]; }
    } counting;
    TableOwner owner;
    owner.ForEachEntry(counting);
    // The five commands include the range entry, which has no kind of its own.
    EXPECT_EQ(counting.kinds, (std::map<BYTE, int>{{KYREntryHeader, 1},
                                                   {KYREntryCommand, 5},
                                                   {KYREntryState, 1},
                                                   {KYREntryCommandEx, 1},
                                                   {KYREntryObserver, 11},
                                                   {KYREntryMessage, 4}}));

    TestObservable source;
    TestStateSink observerObject;
    // The pointer serves as a mere token to be compared with the registrations; no IObserver
    // method may be called through it.
    IObserver* observer = reinterpret_cast<IObserver*>(&observerObject);
    KYREventTable::RegisterObservers(owner, &source, observer);
    std::vector<ULONG> keys;
    for (const auto& registration : source.registrations) {
        keys.push_back(registration.key);
        EXPECT_EQ(registration.observer, observer);
        EXPECT_EQ(registration.reserved, 0);
    }
    // One registration is made per entry, in table order. The key 0x80000000 appears twice because
    // it has two entries; duplicates are not merged.
    EXPECT_EQ(keys,
              (std::vector<ULONG>{0x80000000, 0x80000000, 0x80010005, 0x8001000C, 0x80050002, 0x00050000,
                                  0x00050001, 0x00050002, 0x00050003, 0x00050004, 0x00050005}));
}

TEST(EventMap, TheIteratorVisitsOneKindInTableOrder) {
    std::vector<ULONG> keys;
    for (KYREntryIterator entry(TableOwner::eventMap_, KYREntryCommand); entry.IsValid(); ++entry)
        keys.push_back((*entry).key);
    // The range entry is listed by its first key, 0x100, and both entries for 0x200 are visited,
    // although a search would stop at the first.
    EXPECT_EQ(keys, (std::vector<ULONG>{0x100, 0x200, 0x200, 0x300, 0x301}));
    EXPECT_FALSE(KYREntryIterator(TableOwner::eventMap_, KYREntryCommandEx2).IsValid());
}

// A table of its own, searched for the first time by the test below.
class LazyOwner : public KYREventHandlerBase {
public:
    void OnCommand() {}
    void OnRange() {}
    void OnEvent() {}
    LONG OnMessage(IKYRMessage*) { return 0; }
    KYR_DECLARE_EVENT_MAP(LazyOwner);
};

// These entries hold five key getters: one each for the command, the observer and the message, and
// two for the range, which needs a start and an end.
KYR_BEGIN_EVENT_MAP(LazyOwner)
KYR_COMMAND(&Counted<0x10>, OnCommand)
KYR_COMMAND_RANGE(&Counted<0x20>, &Counted<0x30>, OnRange)
KYR_OBSERVER(&Counted<0x40>, KYRAdaptNone, OnEvent)
KYR_MESSAGE(&Counted<0x50>, 0xFFFF, OnMessage)
KYR_END_EVENT_MAP()

TEST(EventMap, KeysAreResolvedOnceAtTheFirstSearch) {
    keyGetterCalls = 0;
    EXPECT_TRUE(LazyOwner::eventMap_[0].flags & KYRTableUnresolved);
    LazyOwner owner;
    // The search for 0x25 resolves the entire table and not just the entries up to the match,
    // hence five getter calls. The later searches use the stored keys and leave the counter at 5.
    EXPECT_EQ(KYREventTable::ExecuteCommand(owner, 0x25), S_OK);
    EXPECT_EQ(keyGetterCalls, 5);
    EXPECT_FALSE(LazyOwner::eventMap_[0].flags & KYRTableUnresolved);
    EXPECT_EQ(KYREventTable::ExecuteCommand(owner, 0x10), S_OK);
    TestMessage message(0x50);
    EXPECT_EQ(KYREventTable::DispatchMessage(owner, &message), 1);
    EXPECT_EQ(keyGetterCalls, 5);
}

// Has its own table because rebasing rewrites the shared static entries, which would upset other
// tests that use the same keys.
class RebasedOwner : public KYREventHandlerBase {
public:
    int ranges = 0;
    void OnRange() { ++ranges; }
    LONG OnMessage(IKYRMessage*) { return 0; }
    void OnOther() {}
    KYR_DECLARE_EVENT_MAP(RebasedOwner);
};

KYR_BEGIN_EVENT_MAP(RebasedOwner)
KYR_COMMAND_RANGE(KYR_KEY(0x00110100), KYR_KEY(0x00110105), OnRange)
KYR_MESSAGE(KYR_KEY(0x00110007), 0xFFFF, OnMessage)
KYR_COMMAND(KYR_KEY(0x00220001), OnOther)
KYR_END_EVENT_MAP()

TEST(EventMap, RebasingAFamilyMovesKeysAndRangeEnds) {
    // Replaces the high word 0x0011 with 0x0033 and keeps the low word, so 0x00110100 becomes
    // 0x00330100. The range end has to move too: 0x00330104 is still served and 0x00330105 is not.
    KYREventTable::RebaseFamily(RebasedOwner::eventMap_, 0x11, 0x33);
    RebasedOwner owner;
    EXPECT_EQ(KYREventTable::ExecuteCommand(owner, 0x00330100), S_OK);
    EXPECT_EQ(KYREventTable::ExecuteCommand(owner, 0x00330104), S_OK);
    EXPECT_EQ(KYREventTable::ExecuteCommand(owner, 0x00330105), S_FALSE);
    // The old ids must stop working, so the keys are moved and not duplicated. The last check
    // shows that an entry of the family 0x22 is left as it was.
    EXPECT_EQ(KYREventTable::ExecuteCommand(owner, 0x00110100), S_FALSE);
    EXPECT_EQ(owner.ranges, 2);
    TestMessage moved(0x00330007), old(0x00110007);
    EXPECT_EQ(KYREventTable::DispatchMessage(owner, &moved), 1);
    EXPECT_EQ(KYREventTable::DispatchMessage(owner, &old), 0);
    EXPECT_EQ(KYREventTable::ExecuteCommand(owner, 0x00220001), S_OK);
}

// Members reached through a virtual base, and virtual members, are called on the right object.
struct Recorder {
    std::vector<std::string> calls;
    void OnThroughVirtualBase() { calls.push_back("virtual base"); }
};

// A member of a virtual base cannot be reached by a fixed offset from the owner, so the table's
// way of calling members has to cope with a base whose position depends on the complete object.
class VirtualOwner : public KYREventHandlerBase, public virtual Recorder {
public:
    virtual void OnOverridable() { calls.push_back("owner"); }
    KYR_DECLARE_EVENT_MAP(VirtualOwner);
};

KYR_BEGIN_EVENT_MAP(VirtualOwner)
KYR_COMMAND(KYR_KEY(1), OnThroughVirtualBase)
KYR_COMMAND(KYR_KEY(2), OnOverridable)
KYR_END_EVENT_MAP()

struct Padding {
    char bytes[24] = {};
};

class OverridingOwner : public Padding, public virtual Recorder, public VirtualOwner {
public:
    void OnOverridable() override { calls.push_back("override"); }
};

TEST(EventMap, MembersThroughVirtualBasesAndVirtualMembers) {
    OverridingOwner owner;
    EXPECT_EQ(KYREventTable::ExecuteCommand(owner, 1), S_OK);
    EXPECT_EQ(KYREventTable::ExecuteCommand(owner, 2), S_OK);
    // The first entry reaches the Recorder shared by both bases, and the second goes to the
    // override although the map names the member of VirtualOwner.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"virtual base", "override"}));
}

class BaseOwner : public KYREventHandlerBase {
public:
    std::vector<std::string> calls;
    void OnBase() { calls.push_back("base"); }
    void OnBaseOnly() { calls.push_back("base only"); }
    KYR_DECLARE_EVENT_MAP(BaseOwner);
};

KYR_BEGIN_EVENT_MAP(BaseOwner)
KYR_COMMAND(KYR_KEY(0x500), OnBase)
KYR_COMMAND(KYR_KEY(0x501), OnBaseOnly)
KYR_END_EVENT_MAP()

class DerivedOwner : public Padding, public BaseOwner {
public:
    void OnDerived() { calls.push_back("derived"); }
    KYR_DECLARE_EVENT_MAP(DerivedOwner);
};

KYR_BEGIN_EVENT_MAP_CHAINED(DerivedOwner, BaseOwner)
KYR_COMMAND(KYR_KEY(0x500), OnDerived)
KYR_END_EVENT_MAP()

TEST(EventMap, AChainedMapIsSearchedBeforeItsBasesMap) {
    DerivedOwner owner;
    EXPECT_EQ(KYREventTable::ExecuteCommand(owner, 0x500), S_OK);
    // 0x500 is in both maps and the derived entry hides the other one. 0x501 is missing from the
    // derived map, so the search goes on into the base's map.
    EXPECT_EQ(KYREventTable::ExecuteCommand(owner, 0x501), S_OK);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"derived", "base only"}));
    struct Counting : TableEntryAction {
        int commands = 0;
        // The comparison adds 1 for a command and 0 otherwise. The total of 3 is one derived and
        // two base entries, so the walk covers the chain and also visits the hidden entry for
        // 0x500.
        void operator()(const KYREventEntry& entry) override { commands += entry.kind == KYREntryCommand; }
    } counting;
    owner.ForEachEntry(counting);
    EXPECT_EQ(counting.commands, 3);
}

// A container of stored objects: keyed objects, enumerated by family.
class TestContainer : public IKYRObjectContainer, public IEnumUnknown {
public:
    std::map<ULONG, IUnknown*> objects;
    USHORT enumeratedFamily = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // A found object is returned with a reference for the caller; an unknown key gives null and a
    // failure code.
    HRESULT STDMETHODCALLTYPE GetObject(ULONG key, IUnknown** object) override {
        auto found = objects.find(key);
        *object = found == objects.end() ? nullptr : found->second;
        if (*object)
            (*object)->AddRef();
        return *object ? S_OK : E_FAIL;
    }
    // Notes the requested family but does not filter by it, so every stored object is enumerated.
    // The container serves as its own enumerator with a single position, so two enumerations
    // cannot run at the same time.
    HRESULT STDMETHODCALLTYPE EnumObjects(USHORT family, IEnumUnknown** enumerator) override {
        enumeratedFamily = family;
        next_ = objects.begin();
        *enumerator = this;
        return S_OK;
    }
    // Hands out one object per call and ignores both the requested number and the fetched count,
    // so it suits a caller that asks for one at a time and goes by the result code.
    HRESULT STDMETHODCALLTYPE Next(ULONG, IUnknown** object, ULONG*) override {
        if (next_ == objects.end())
            return S_FALSE;
        *object = (next_++)->second;
        (*object)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reset() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IEnumUnknown**) override { return E_NOTIMPL; }

private:
    std::map<ULONG, IUnknown*>::iterator next_;
};

class StoredOwner : public TableOwner {
public:
    int virtualDispatches = 0;
    // Counts the deliveries that go through the virtual method and then searches the table as
    // usual, so the count tells the two delivery paths apart.
    LONG DispatchMessage(IKYRMessage* message) override {
        ++virtualDispatches;
        return KYREventTable::DispatchMessage(*this, message);
    }
};

TEST(EventMap, StoredMessagesAreDeliveredFromTheirContainer) {
    TestMessage exact(0x01230005), family(0x04560001);
    TestStateSink notAMessage;
    TestContainer container;
    container.objects = {{1, &exact}, {2, &family}, {3, &notAMessage}};

    StoredOwner owner;
    // The last argument chooses the path: false searches the table directly, true goes through the
    // virtual DispatchMessage. Only key 2 raises the count, since key 3 is no message and key 4
    // does not exist.
    EXPECT_EQ(KYREventTable::DeliverStoredMessage(owner, &container, 1, false), 0);
    EXPECT_EQ(KYREventTable::DeliverStoredMessage(owner, &container, 2, true), 0);
    EXPECT_EQ(KYREventTable::DeliverStoredMessage(owner, &container, 3, true), 0);
    // A key that the container does not know is the one case here that answers 1. An object that
    // is not a message is passed over quietly with 0.
    EXPECT_EQ(KYREventTable::DeliverStoredMessage(owner, &container, 4, true), 1);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"exact message", "family message"}));
    EXPECT_EQ(owner.virtualDispatches, 1);

    owner.calls.clear();
    KYREventTable::DeliverStoredMessages(owner, &container, KYRHostEventsGUID, true);
    EXPECT_EQ(container.enumeratedFamily, KYRLookupFamily(KYRHostEventsGUID));
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"exact message", "family message"}));
    // One earlier delivery plus the two messages of this enumeration make 3; the object that is
    // not a message is not dispatched.
    EXPECT_EQ(owner.virtualDispatches, 3);
    // Both the container and the query for the message interface hand out references, and a count
    // back at 1 shows that each was released.
    EXPECT_EQ(exact.references, 1);
    EXPECT_EQ(family.references, 1);
}

} // namespace
