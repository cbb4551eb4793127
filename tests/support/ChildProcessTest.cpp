#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

namespace {

// A process the child starts and leaves running inherits the child's output pipe, as Wine's desktop process
// does when the child is the first to need the desktop's window. The run ends with the child all the same,
// with what the child printed.
TEST(ChildProcess, ARunEndsWithTheChildWhileWhatItStartedLivesOn) {
    const ChildResult child = RunChild(L"cmd.exe /c \"start /b ping -n 3600 127.0.0.1 >nul & echo started\"");
    RunChild(L"taskkill.exe /f /im ping.exe");
    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.exitCode, 0u);
    EXPECT_EQ(child.output, "started\n");
}

} // namespace
