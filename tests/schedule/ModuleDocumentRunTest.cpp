// The real module in the stand-in host: the settings stream that a data file keeps for the module's
// extension document, saved by the host and reopened with the file.
#include "schedule/PersistStreamSettings.h"
#include "tests/schedule/SettingsImage.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace VexilHorolan;

// Structured storage demands exclusive sharing for storages and streams opened inside another
// storage, so this one mode serves the root, the inner storage and the new stream alike.
constexpr DWORD Mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

// The folder belongs to the fixture, so a file saved by one run of the host is still there for the
// stream helpers and for the next run of the same test.
class ModuleRuns : public testing::Test {
protected:
    // Writes the script to a file of its own, counted up per run, and starts the host on it as a
    // child process. The appended quit ends the host, and a nonzero exit code fails the test with
    // the output shown. The files text goes on the command line unchanged, so the caller has to
    // quote its paths.
    std::string Run(const std::string& script, const std::wstring& files = L"") {
        const std::wstring path = folder / (L"run" + std::to_wstring(++runs_) + L".vxs").c_str();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the script before the child process reads it.
        std::ofstream(path.c_str()) << script << "quit\n";
        ChildResult child = RunChild(L"\"" + BinPath(L"Vexil.exe") + L"\" --define \"out=" + folder.Path() +
                                     L"\" --script \"" + path + L"\" " + files);
        EXPECT_TRUE(child.started);
        EXPECT_EQ(child.exitCode, 0u) << child.output;
        return child.output;
    }

    TempFolder folder;

private:
    int runs_ = 0;
};

// The bytes of the data file's one extension stream.
Bytes ExtensionStream(const std::wstring& path) {
    IStorage* root = nullptr;
    IStorage* extensions = nullptr;
    IStream* stream = nullptr;
    Bytes bytes;
    // Each step runs only if the one before it succeeded. A failure leaves the bytes empty, which
    // the callers catch with their size checks.
    if (SUCCEEDED(
            StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root)) &&
        SUCCEEDED(root->OpenStorage(L"Extensions", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                    &extensions)) &&
        SUCCEEDED(extensions->OpenStream(L"S1", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream))) {
        STATSTG statistics{};
        // Without the name in the answer there is no string to free afterwards.
        stream->Stat(&statistics, STATFLAG_NONAME);
        bytes.resize(static_cast<size_t>(statistics.cbSize.QuadPart));
        ULONG read = 0;
        stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
        bytes.resize(read);
    }
    // Released from the inside out; the pointers of steps that were not reached are still null and
    // are skipped. The exclusive root has to be closed before the file can be opened again.
    for (IUnknown* object :
         {static_cast<IUnknown*>(stream), static_cast<IUnknown*>(extensions), static_cast<IUnknown*>(root)})
        if (object)
            object->Release();
    return bytes;
}

void ReplaceExtensionStream(const std::wstring& path, const Bytes& bytes) {
    IStorage* root = nullptr;
    IStorage* extensions = nullptr;
    IStream* stream = nullptr;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, Mode, nullptr, 0, &root), S_OK);
    ASSERT_EQ(root->OpenStorage(L"Extensions", nullptr, Mode, nullptr, 0, &extensions), S_OK);
    // STGM_CREATE replaces the existing stream, so no tail of longer old contents stays behind the
    // new bytes.
    ASSERT_EQ(extensions->CreateStream(L"S1", STGM_CREATE | Mode, 0, 0, &stream), S_OK);
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    stream->Release();
    extensions->Commit(STGC_DEFAULT);
    extensions->Release();
    root->Commit(STGC_DEFAULT);
    root->Release();
}

TEST_F(ModuleRuns, ADataFileKeepsTheScheduleOfItsDocumentAndReopensWithIt) {
    // A new document's stream holds three default records.
    Run("new\nsave Data1 ${out}\\first.zelvxl\n");
    const Bytes first = ExtensionStream(folder / L"first.zelvxl");
    ASSERT_GE(first.size(), 28u);
    EXPECT_EQ(Hex(first, 0, 20), "AAAA1355070000000000000001000000"
                                 "03000000");
    Settings defaults;
    ASSERT_EQ(defaults.Load(first), S_OK);
    ASSERT_EQ(defaults->records.size(), 3u);
    for (const HwTypeSettings& record : defaults->records)
        EXPECT_TRUE(record == HwTypeSettings());

    // A stream of an older version, put in its place, is what the document reopens with, and what the
    // next save writes in the current version.
    ReplaceExtensionStream(folder / L"first.zelvxl", CurrentLayoutStream(6));
    const std::string output =
        Run("show first\nsave first ${out}\\second.zelvxl\n", L"\"" + (folder / L"first.zelvxl") + L"\"");
    EXPECT_NE(output.find("1 streams attached, 0 waiting"), std::string::npos) << output;
    const Bytes second = ExtensionStream(folder / L"second.zelvxl");
    ASSERT_GE(second.size(), 8u);
    // The stream put into the file was made with 6, yet the saved one has 07 here, like that of a
    // new document: the save wrote the settings anew instead of copying the old bytes.
    EXPECT_EQ(Hex(second, 0, 8), "AAAA135507000000");
    Settings reopened;
    ASSERT_EQ(reopened.Load(second), S_OK);
    // One record, where a new document has three, shows that the settings came from the replaced
    // stream and not from defaults.
    ASSERT_EQ(reopened->records.size(), 1u);
    const ScheduleSettings& s = reopened->records[0].settings;
    EXPECT_STREQ(s.summary.c_str(), L"Night run");
    EXPECT_TRUE(s.singleDocumentRecording);
    EXPECT_TRUE(s.txAlwaysActive);
    EXPECT_STREQ(s.slots[4].path.c_str(), L"C:\\data\\d4.zelvxl");
    EXPECT_EQ(reopened.owner.list.txNumbers, std::vector<int>{11});
}

} // namespace
