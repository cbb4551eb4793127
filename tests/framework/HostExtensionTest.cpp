// A handler object of an extension in the stand-in host, reached as the host reaches it: its commands
// in the host's menu, their state asked before the menu opens, and a framework message sent in its own
// name. The test extension stands in for Horolan.dll beside a copy of the host.
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Runs the host as a child process and checks what it prints. RunHost fills a temporary folder
// with the host, the framework, the test extension and the script, and returns the child's output,
// in which the tests then search. Where a search text spans several lines, those lines must follow
// each other directly, so their order is checked too.
std::string RunHost(const std::string& steps, const std::wstring& options = L"") {
    TempFolder folder;
    for (const wchar_t* name : {L"Vexil.exe", L"Kyr.dll"})
        std::filesystem::copy_file(BinPath(name), folder / name);
    std::filesystem::copy_file(BinPath(L"test_extension.dll"), folder / L"Horolan.dll");
    std::ofstream((folder / L"steps.vxs").c_str()) << steps;
    ChildResult child = RunChild(L"\"" + (folder / L"Vexil.exe") + L"\" --script \"" +
                                     (folder / L"steps.vxs") + L"\" " + options,
                                 folder.Path());
    // An ASSERT would not compile here, since it returns without a value; a child that did not
    // start is reported and the test goes on with the output it has.
    EXPECT_TRUE(child.started);
    return child.output;
}

TEST(HostExtension, TheHostsServicesAnswerTheFrameworkClient) {
    std::string output = RunHost("quit\n", L"--trace");
    EXPECT_NE(output.find("extension: host busy 0\n"
                          "extension: host message made\n"
                          "trace: extension registers\n"),
              std::string::npos)
        << output;
    // The trace lines depend on the option: the same script without it prints none.
    EXPECT_EQ(RunHost("quit\n").find("trace:"), std::string::npos);
}

TEST(HostExtension, CommandsRunFromTheMenuAndSendMessagesInTheHandlersName) {
    std::string output = RunHost("menu \"Setup|Test Command\"\nquit\n");
    EXPECT_NE(output.find("> menu \"Setup|Test Command\"\n"
                          "extension: state asked\n"
                          "extension: run command\n"
                          "extension: run message\n"
                          "extension: message answer 1\n"
                          "> quit\n"),
              std::string::npos)
        << output;
}

TEST(HostExtension, ACommandThatReportsItselfDisabledCannotBeChosen) {
    // The first choice runs the command, and by the second one its state has changed to disabled.
    std::string output = RunHost("menu \"Setup|Checked Command\"\nmenu \"Setup|Checked Command\"\n");
    EXPECT_NE(output.find("extension: checked command\n"), std::string::npos) << output;
    EXPECT_NE(output.find("error: the menu entry Setup|Checked Command is disabled\n"), std::string::npos)
        << output;
    // Searches again from one character after the first hit, so a second run of the command would
    // be found.
    EXPECT_EQ(output.find("extension: checked command\n", output.find("extension: checked command\n") + 1),
              std::string::npos)
        << output;
}

TEST(HostExtension, EveryHostDocumentGetsOneDocumentOfTheRegisteredClass) {
    std::string output = RunHost("new\nnew\nmenu \"Setup|List Documents\"\nclose Data1\n"
                                 "menu \"Setup|List Documents\"\nquit\n");
    // Counts the places where the text starts in the output.
    auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("extension: document made for Data1\n"), 1u) << output;
    EXPECT_EQ(count("extension: document made for Data2\n"), 1u) << output;
    EXPECT_EQ(count("extension: Data1 has our document\n"), 1u) << output;
    // The first listing sees both documents and the second, after Data1 is closed, just Data2:
    // once for Data1 and twice for Data2.
    EXPECT_EQ(count("extension: Data2 has our document\n"), 2u) << output;
    // Data1 is closed by the script, Data2 when the host ends.
    EXPECT_EQ(count("extension: document closed\n"), 2u) << output;
    // The inner search starts at the close step to pass over the first listing, so the closing
    // must be reported before the second listing begins.
    EXPECT_LT(output.find("extension: document closed"),
              output.find("> menu \"Setup|List Documents\"", output.find("close Data1")))
        << output;
}

} // namespace
