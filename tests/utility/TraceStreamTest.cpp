// The process-wide trace stream.
#include "utility/TraceStream.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TraceStream, WritesIntoTheFixedBufferAndStopsAtItsEnd) {
    std::wostream& stream = TraceStream();
    // The stream is shared by the process, so its state may be left from earlier use; seekp does
    // nothing while the fail bit is set.
    stream.clear();
    stream.seekp(0);
    stream << L"first " << 12 << std::ends;
    EXPECT_TRUE(stream.good());
    EXPECT_EQ(std::wstring(TraceBuffer()), L"first 12");

    stream.seekp(0);
    // The x's leave one place free: y takes it and z finds none.
    stream << std::wstring(TraceBufferSize - 1, L'x') << L"yz";
    EXPECT_TRUE(stream.fail());
    EXPECT_EQ(TraceBuffer()[TraceBufferSize - 1], L'y');

    stream.clear();
    stream.seekp(0);
    stream << L"again" << std::ends;
    EXPECT_TRUE(stream.good());
    EXPECT_EQ(std::wstring(TraceBuffer()), L"again");
}

TEST(TraceStream, StartTickIsTakenAtLoad) {
    EXPECT_NE(TraceStartTick, 0u);
    // The unsigned difference stays right when the tick count wraps.
    EXPECT_LE(GetTickCount() - TraceStartTick, 60000u);
}

} // namespace
