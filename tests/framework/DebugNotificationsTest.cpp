// Object life-cycle events, debug events, traces and the stopwatch.
#include "framework/COMDebugClass.h"
#include "framework/DebugEvents.h"
#include "framework/DebugTrace.h"
#include "framework/FrameworkAccess.h"
#include "tests/framework/TestObserver.h"
#include "tests/support/ChildProcess.h"
#include "utility/Clock.h"
#include "utility/TraceStream.h"

#include <gtest/gtest.h>

namespace {

// The least that makes COMDebugClass usable. The reference counts are constant and Release deletes
// nothing, so objects can live on the stack; a test changes the text member to change what the
// object says of itself.
class Described : public COMDebugClass {
public:
    const char* text = "Unamed object";

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    const char* STDMETHODCALLTYPE GetObjectText() override { return text; }
};

// An event's data is an array of event words; for the life-cycle events the first one is the
// object's address.
KYREventWord FirstValue(const TestObserver::Event& event) {
    return static_cast<const KYREventWord*>(event.data)[0];
}

TEST(DebugNotifications, ObjectsAnnounceTheirCreationAndDestruction) {
    IKYRObservable* events = ZELGetDebugService();
    ASSERT_NE(events, nullptr);
    TestObserver observer;
    std::vector<KYREventWord> objects;
    // The value is copied out during the notification, so nothing depends on the event's data
    // afterwards.
    observer.onNotify = [&](const TestObserver::Event& event) { objects.push_back(FirstValue(event)); };
    events->AddObserver(&observer, KYR::ObjectCreatedEvent, 0);
    events->AddObserver(&observer, KYR::ObjectDestroyedEvent, 0);

    // Declared outside the block so that the address outlasts the object. It is only compared, not
    // used to reach the object, which is gone by then.
    IObjInfo* info = nullptr;
    {
        Described object;
        info = &object;
    }
    EXPECT_EQ(observer.Keys(), (std::vector<ULONG>{KYR::ObjectCreatedEvent, KYR::ObjectDestroyedEvent}));
    EXPECT_EQ(objects, (std::vector<KYREventWord>(2, reinterpret_cast<KYREventWord>(info))));
    // The observer is a local object, so it must be taken off the service before it goes out of
    // scope.
    events->RemoveObserver(&observer);
}

TEST(DebugNotifications, TheObjectNameIsTheObjectText) {
    Described object;
    // The qualified call passes over the override in Described and reaches the base class's own
    // text.
    EXPECT_STREQ(static_cast<COMDebugClass&>(object).COMDebugClass::GetObjectText(), "Unamed object");
    BSTR name = SysAllocString(L"old");
    // The variable already holds a string, and the call must replace it with the object's text.
    EXPECT_EQ(object.GetObjectName(&name), S_OK);
    EXPECT_STREQ(name, L"Unamed object");
    object.text = "";
    // An empty text gives a null name, not an empty string. A null pointer for the result is
    // accepted as well and still returns S_OK.
    EXPECT_EQ(object.GetObjectName(&name), S_OK);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(object.GetObjectName(nullptr), S_OK);
}

TEST(DebugNotifications, DebugEventsCarryTheirValues) {
    IKYRObservable* events = ZELGetDebugService();
    TestObserver observer;
    std::vector<std::vector<KYREventWord>> values;
    observer.onNotify = [&](const TestObserver::Event& event) {
        const KYREventWord* v = static_cast<const KYREventWord*>(event.data);
        // The event with the key 0x80030006 carries one value, so reading a second word would go
        // past its data. The others carry two.
        values.push_back(event.key == 0x80030006 ? std::vector<KYREventWord>{v[0]}
                                                 : std::vector<KYREventWord>{v[0], v[1]});
    };
    for (ULONG key : {0x80030001u, 0x80030005u, 0x80030006u, 0x80030007u})
        events->AddObserver(&observer, key, 0);
    ZELDebugEvent1(1, 2);
    ZELDebugEvent5(3, 4);
    // Event 7 is sent before event 6, so the lists below follow the order of sending, not of the
    // keys.
    ZELDebugEvent7(5, 6);
    ZELDebugEvent6(7);
    EXPECT_EQ(observer.Keys(), (std::vector<ULONG>{0x80030001, 0x80030005, 0x80030007, 0x80030006}));
    EXPECT_EQ(values, (std::vector<std::vector<KYREventWord>>{{1, 2}, {3, 4}, {5, 6}, {7}}));
    events->RemoveObserver(&observer);
}

unsigned long long fakeTicks;

// Only the tick count is replaced; every other reading still comes from the system clock. A test
// that installs this must put the previous function back, as the setting outlasts the test.
bool FakeClock(ZEL::ClockReading reading, ZEL::ClockValue& value) {
    if (reading != ZEL::ClockReading::TickCount)
        return ZEL::SystemClock(reading, value);
    value.count = fakeTicks;
    return true;
}

TEST(DebugNotifications, TheStopwatchCountsAcrossTheTickCountersWrap) {
    ZEL::ClockFunction previous = ZEL::SetClockFunction(FakeClock);
    // Six ticks before the 32-bit counter wraps. From 0xFFFFFFFA to 0 is 6 and on to 4 makes 10,
    // which unsigned subtraction gives directly. The later reading of 0xFFFFFFFF is 5 after the
    // start, so reading the stopwatch does not restart it.
    fakeTicks = 0xFFFFFFFA;
    ZELStopwatchStart();
    fakeTicks = 4;
    EXPECT_EQ(ZELStopwatchElapsed(), 10u);
    fakeTicks = 0xFFFFFFFF;
    EXPECT_EQ(ZELStopwatchElapsed(), 5u);
    ZEL::SetClockFunction(previous);
}

TEST(DebugNotifications, ResettingTheTraceStreamMakesItWritableFromTheStart) {
    std::wostream& stream = ZELDebugTraceReset();
    // More than the trace buffer takes, so the stream goes into its failed state, in which further
    // output would be dropped.
    stream << std::wstring(70000, L'x');
    EXPECT_TRUE(stream.fail());
    // The reset has to clear the failure as well as the position. std::ends writes the terminator,
    // without which the buffer would run on into the old x characters.
    ZELDebugTraceReset() << L"again" << std::ends;
    EXPECT_FALSE(stream.fail());
    EXPECT_STREQ(ZELDebugTraceBuffer(), L"again");
}

TEST(DebugNotifications, MillisecondsSinceLoadCountFromTheModulesStart) {
    ZEL::ClockFunction previous = ZEL::SetClockFunction(FakeClock);
    fakeTicks = TraceStartTick + 1234;
    EXPECT_EQ(ZELMillisecondsSinceLoad(), 1234u);
    // One tick before the start, the unsigned difference wraps to the largest 32-bit value instead
    // of going negative.
    fakeTicks = TraceStartTick - 1;
    EXPECT_EQ(ZELMillisecondsSinceLoad(), 0xFFFFFFFFu);
    ZEL::SetClockFunction(previous);
}

// The traces are written by a separate program, so the test sees what really arrives on its
// output. The two bytes at the end of the second line are the UTF-8 form of a German umlaut. The
// quiet run must write nothing and still exit with 0.
TEST(DebugNotifications, TracesReachTheHostsTraceSink) {
    ChildResult printing = RunChild(L"\"" + BinPath(L"trace_probe.exe") + L"\" print");
    ASSERT_TRUE(printing.started);
    EXPECT_EQ(printing.output, "trace: first line\ntrace: zweite Zeile \xC3\xA4\n");
    ChildResult quiet = RunChild(L"\"" + BinPath(L"trace_probe.exe") + L"\" quiet");
    EXPECT_EQ(quiet.output, "");
    EXPECT_EQ(quiet.exitCode, 0u);
}

} // namespace
