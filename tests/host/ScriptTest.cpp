// Whole scripted runs of Vexil.exe with the real module: documents created, sampled, commented, saved and
// opened again in a later run; the script's errors; the real and the virtual clock; the demo.
#include "host/boxes/Utf8.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct HostRun {
    unsigned long exitCode;
    std::string transcript; // without the module's registration lines
};

class Scripts : public ::testing::Test {
protected:
    // Runs the host in a process of its own on the given script. Each call overwrites run.vxs, but
    // the folder stays for the whole test, so a later run can use files an earlier one left. In
    // scripts ${out} stands for that folder.
    HostRun RunScript(const std::string& script, const std::wstring& options = L"--clock virtual") {
        // The stream is a temporary and closes at the end of this statement, so the script is
        // fully written before the host starts. Binary mode keeps the line ends as given.
        std::ofstream((folder / L"run.vxs").c_str(), std::ios::binary) << script;
        ChildResult child = RunChild(L"\"" + BinPath(L"Vexil.exe") + L"\" " + options + L" --define out=\"" +
                                     folder.Path() + L"\" --script \"" + (folder / L"run.vxs") + L"\"");
        // Does not end the test: a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(child.started);
        std::istringstream lines(child.output);
        std::string transcript;
        // Only lines that begin with "register" are dropped; the word further along a line does no
        // harm. Each kept line gets back the newline that getline removed, so expected texts end
        // in one.
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("register", 0) != 0)
                transcript += line + "\n";
        return {child.exitCode, transcript};
    }

    // Fresh for each test, as the fixture is, so tests do not see one another's files.
    TempFolder folder;
};

TEST_F(Scripts, ADocumentIsCreatedSampledCommentedSavedAndOpenedAgainInTheNextRun) {
    // Sampling is set for one minute but time runs for 80 seconds in two parts, so the first
    // comment falls within the recording and the second after its end.
    HostRun first = RunScript("clock \"2025-01-06 09:00:00\"\n"
                              "new\n"
                              "set Data1 interval 250ms\n"
                              "set Data1 channel.3.enabled off\n"
                              "set Data1 trigger.mode 1\n"
                              "sample Data1 1m\n"
                              "run 20s\n"
                              "comment Data1 \"twenty seconds in\"\n"
                              "run 1m\n"
                              "comment Data1 \"at the end\"\n"
                              "save Data1 ${out}\\kept.zelvxl\n"
                              "quit\n");
    ASSERT_EQ(first.exitCode, 0u) << first.transcript;
    // The whole transcript is compared. Steps are echoed as written, with ${out} not replaced.
    // Sampling stops at 09:01:00 although the run goes on to 09:01:20, and the document goes by
    // the name kept from the save onwards.
    EXPECT_EQ(first.transcript, "> clock \"2025-01-06 09:00:00\"\n"
                                "> new\n"
                                "document: Data1 new\n"
                                "> set Data1 interval 250ms\n"
                                "> set Data1 channel.3.enabled off\n"
                                "> set Data1 trigger.mode 1\n"
                                "> sample Data1 1m\n"
                                "sampling: Data1 start 2025-01-06 09:00:00\n"
                                "> run 20s\n"
                                "> comment Data1 \"twenty seconds in\"\n"
                                "comment: Data1 1 twenty seconds in\n"
                                "> run 1m\n"
                                "sampling: Data1 stop 2025-01-06 09:01:00\n"
                                "> comment Data1 \"at the end\"\n"
                                "comment: Data1 1 at the end\n"
                                "> save Data1 ${out}\\kept.zelvxl\n"
                                "document: kept saved " +
                                    Utf8(folder / L"kept.zelvxl") +
                                    "\n"
                                    "> quit\n"
                                    "document: kept closed\n");

    std::ofstream((folder / L"show.vxs").c_str()) << "show kept\nquit\n";
    // The saved file is given on the command line and is opened before the script's first step, so
    // show can already use its name.
    ChildResult second = RunChild(L"\"" + BinPath(L"Vexil.exe") + L"\" --script \"" + (folder / L"show.vxs") +
                                  L"\" \"" + (folder / L"kept.zelvxl") + L"\"");
    ASSERT_EQ(second.exitCode, 0u) << second.output;
    // One minute at 0.25 s gives 240 samples. The comment made after 20 seconds sits at sample 20
    // / 0.25 = 80; the one made after the end is held to the last sample, 239 counting from 0. The
    // output is searched, not compared, because it still has the registration lines.
    EXPECT_NE(second.output.find(
                  "document: kept opened " + Utf8(folder / L"kept.zelvxl") +
                  "\n> show kept\n"
                  // The module's extension document has attached its settings stream.
                  "data: kept every 0.25 s, 4 channels, monitor off, trigger 1 0, glp off, signed off, "
                  "1 streams attached, 0 waiting\n"
                  "data: kept channel 1 every 0.25 s on Channel 1\n"
                  "data: kept channel 2 every 0.25 s on Channel 2\n"
                  "data: kept channel 3 every 0.25 s off Channel 3\n"
                  "data: kept channel 4 every 0.25 s on Channel 4\n"
                  "data: kept record 1 240 samples every 0.25 s from 2025-01-06 09:00:00\n"
                  "data: kept comment 1 80 all twenty seconds in\n"
                  "data: kept comment 1 239 all at the end\n"),
              std::string::npos)
        << second.output;
}

// The same broken file is tried in two ways: as a script step it fails the run with exit code 1,
// while on the command line it is reported and the script still runs to exit code 0.
TEST_F(Scripts, ADamagedFileIsRefusedWithAReasonAndTheRunGoesOn) {
    std::ofstream((folder / L"broken.zelvxl").c_str()) << "these are not the data you are looking for";
    HostRun run = RunScript("open ${out}\\broken.zelvxl\n");
    EXPECT_EQ(run.exitCode, 1u);
    // A result of 0 means the transcript begins with this text. It stops at the opening bracket,
    // so the wording of the reason is left free.
    EXPECT_EQ(run.transcript.find("> open ${out}\\broken.zelvxl\nerror: the data file " +
                                  Utf8(folder / L"broken.zelvxl") + " cannot be opened ("),
              0u)
        << run.transcript;
    EXPECT_NE(run.transcript.find(")\nerror: line 1: the step failed\n"), std::string::npos);

    std::ofstream((folder / L"quit.vxs").c_str()) << "quit\n";
    ChildResult child = RunChild(L"\"" + BinPath(L"Vexil.exe") + L"\" --script \"" + (folder / L"quit.vxs") +
                                 L"\" \"" + (folder / L"broken.zelvxl") + L"\"");
    EXPECT_EQ(child.exitCode, 0u);
    EXPECT_NE(child.output.find("error: the data file "), std::string::npos) << child.output;
}

TEST_F(Scripts, StepsThatCannotRunEndTheScriptWithTheirReason) {
    // An unknown step ends with exit code 2 and a step that fails with 1. The failing steps say
    // their own reason first, then the script line, counted from 1.
    struct Case {
        std::string script;
        unsigned long exitCode;
        std::string said; // lines of the transcript
    } cases[] = {
        {"frobnicate\n", 2, "error: line 1: unknown step frobnicate\n"},
        {"sample Data9 1s\n", 1, "error: no open document Data9\nerror: line 1: the step failed\n"},
        {"new\nset Data1 interval -1\n", 1,
         "error: the sample interval must be a positive duration\nerror: line 2: the step failed\n"},
        {"new\nsample Data1 1s\nsample Data1 1s\n", 1,
         "error: Data1 cannot start sampling\nerror: line 3: the step failed\n"},
        {"new\ncomment Data1 \"no record yet\"\n", 1,
         "error: Data1 has no record to comment\nerror: line 2: the step failed\n"},
        {"new\nsave Data1\n", 1,
         "error: Data1 has no file yet: give a path\nerror: line 2: the step failed\n"},
        {"new\nattach Data1 pod input=9\n", 1,
         "error: the recording unit has inputs 0 to 3\nerror: line 2: the step failed\n"},
        {"new\nattach Data1 pod tx13=good\n", 1,
         "error: unknown pod option tx13=good\nerror: line 2: the step failed\n"},
        {"new\nfault Data1 pod-read\n", 1,
         "error: Data1 has no pod attached\nerror: line 2: the step failed\n"},
        {"new\nfault Data1 start\nsample Data1 1s\n", 1,
         "error: Data1 cannot start sampling\nerror: line 3: the step failed\n"},
        {"new\nfault Data1 close\nclose Data1\nquit\n", 0, "document: Data1 refuses to close\n> quit\n"},
    };
    // Each case starts a new host, so the first new document is called Data1 in all of them. The
    // text in said may stand anywhere, as the echoed steps surround it.
    for (const Case& c : cases) {
        HostRun run = RunScript(c.script);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.script << run.transcript;
        EXPECT_NE(run.transcript.find(c.said), std::string::npos) << c.script << run.transcript;
    }
    // With no clock option the host is not on virtual time, and setting the clock is refused.
    HostRun real = RunScript("clock \"2025-01-06 09:00:00\"\n", L"");
    EXPECT_EQ(real.exitCode, 1u);
    EXPECT_NE(real.transcript.find("error: the clock can be set only on virtual time (--clock virtual)"),
              std::string::npos);
}

// The run step is longer than the sampling, leaving half a second for the stop to arrive before
// show. Elapsed time has only a lower bound, so a slow machine does not fail the test.
TEST_F(Scripts, OnTheRealClockSamplingEndsByItself) {
    auto start = std::chrono::steady_clock::now();
    HostRun run = RunScript("new\nsample Data1 1s\nrun 1500ms\nshow Data1\n", L"--clock real");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_EQ(run.exitCode, 0u) << run.transcript;
    EXPECT_NE(run.transcript.find("sampling: Data1 stop "), std::string::npos) << run.transcript;
    // No interval is set here, so this also fixes the default: 1 s at 0.1 s makes 10 samples.
    EXPECT_NE(run.transcript.find("data: Data1 record 1 10 samples every 0.1 s"), std::string::npos)
        << run.transcript;
}

TEST_F(Scripts, AnHourOfVirtualSamplingTakesWellUnderASecondOfTheRun) {
    auto start = std::chrono::steady_clock::now();
    // Sampling and run are equally long, so the stop has to be handled at the very instant the run
    // ends, before the time step is echoed. An hour at 1 ms makes 3600000 samples.
    HostRun run = RunScript(
        "clock \"2025-01-06 09:00:00\"\nnew\nset Data1 interval 1ms\nsample Data1 1h\nrun 1h\ntime\n"
        "show Data1\n");
    // Taken right after the run, so the checks that follow are not counted.
    auto wall = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(run.exitCode, 0u) << run.transcript;
    EXPECT_NE(
        run.transcript.find("sampling: Data1 stop 2025-01-06 10:00:00\n> time\ntime: 2025-01-06 10:00:00\n"),
        std::string::npos)
        << run.transcript;
    EXPECT_NE(run.transcript.find("data: Data1 record 1 3600000 samples"), std::string::npos);
    // The whole run, Wine's process start included, takes a small part of the hour it samples (the clock
    // test measures the hour itself).
    EXPECT_LT(wall, std::chrono::seconds(30));
}

// The module's global object is initialised when the module has registered and terminated at the end:
// it keeps its last-used settings in the host's store, where the next run finds them.
TEST_F(Scripts, TheModulesGlobalObjectStartsAndEndsWithTheHost) {
    // The process id keeps the profile apart from those of other test processes running at the
    // same time.
    std::wstring profile = L"script-test-" + std::to_wstring(GetCurrentProcessId());
    HostRun first = RunScript("quit\n", L"--profile " + profile);
    HostRun second = RunScript("setting zel\\Horolan\\recordunits\n", L"--profile " + profile);
    // Deleted before anything is checked, so a failed check cannot leave the key behind; both
    // hosts have ended by then.
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\Vexil\\" + profile).c_str());
    EXPECT_EQ(first.exitCode, 0u) << first.transcript;
    // Neither script sets this value, so finding it means the first host stored it. The exact
    // comparison also shows that no error was printed.
    EXPECT_EQ(second.transcript,
              "> setting zel\\Horolan\\recordunits\nsetting: zel\\Horolan\\recordunits = 300\n");
}

TEST_F(Scripts, TheDemoSavesThreeDocumentsThatOpenAgain) {
    // The source directory is a string literal from the build, joined with the rest of the path by
    // the compiler.
    std::wstring demo = std::filesystem::path(HOROLAN_SOURCE_DIR "/host/demo/demo.vxs").wstring();
    // Under Wine the Z: drive is by default the root of the Unix file system, so the prefix turns
    // the absolute source path into one the host can open. RunChild is used directly because the
    // script is not one written by RunScript.
    ChildResult child = RunChild(L"\"" + BinPath(L"Vexil.exe") + L"\" --clock virtual --script \"Z:" + demo +
                                 L"\" --define out=\"" + folder.Path() + L"\"");
    ASSERT_EQ(child.exitCode, 0u) << child.output;
    std::wstring files;
    for (const wchar_t* name : {L"demo1.zelvxl", L"demo2.zelvxl", L"demo3.zelvxl"}) {
        // Does not stop the test, so all missing files are named in one go.
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << Utf8(name);
        // Each path gets a leading space and its own quotes, so the list can be appended to the
        // command line as it is, even if the folder's path has spaces.
        files += L" \"" + (folder / name) + L"\"";
    }
    std::ofstream((folder / L"quit.vxs").c_str()) << "quit\n";
    // One host opens all three files together, with a script that does nothing but quit; documents
    // are reported by file name without the extension.
    ChildResult reopened =
        RunChild(L"\"" + BinPath(L"Vexil.exe") + L"\" --script \"" + (folder / L"quit.vxs") + L"\"" + files);
    EXPECT_EQ(reopened.exitCode, 0u);
    for (const char* name : {"demo1", "demo2", "demo3"})
        EXPECT_NE(reopened.output.find(std::string("document: ") + name + " opened"), std::string::npos)
            << reopened.output;
}

} // namespace
