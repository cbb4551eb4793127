// The real module in the stand-in host: what registers, in which order.
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::string RunHost(const std::wstring& options) {
    TempFolder folder;
    std::ofstream((folder / L"quit.vxs").c_str()) << "quit\n";
    ChildResult child = RunChild(L"\"" + BinPath(L"Vexil.exe") + L"\" --script \"" + (folder / L"quit.vxs") +
                                 L"\" " + options);
    EXPECT_TRUE(child.started);
    EXPECT_EQ(child.exitCode, 0u) << child.output;
    return child.output;
}

TEST(HostRegistration, ListsTheThreeClassObjectsInRegistrationOrder) {
    EXPECT_EQ(RunHost(L""),
              "register: 0\n"
              "registered: Vexil Horolan {F400DAE4-5A76-4A3A-B5DA-EE1F28627A44}\n"
              "registered: class VexilHorolan::HoroFileClassObj {2B9E6F14-7C3A-4D85-A1F0-9E4B7D3C6A52}\n"
              // A document class answers the framework's class id of custom document classes.
              "registered: Vexil Horolan Document {E1BFA1AA-9757-4ABD-8F8D-EF72B03124AA}\n"
              "> quit\n");
}

TEST(HostRegistration, DeclinedRegistrationRegistersNothing) {
    EXPECT_EQ(RunHost(L"--decline-registration"), "register: 1\n> quit\n");
}

} // namespace
