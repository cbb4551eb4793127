// The module's windows as the demo draws them (the settings dialog for each hardware type, an error
// marker with its balloon, the warning dialog and both status panels), compared with the pictures that
// the README shows, allowing for anti-aliasing. A picture that differs is written out with a picture of
// its differences, into snapshot-differences beside the test program.
#include "host/vexil/snapshot/PngFile.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <objbase.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A pixel counts as changed when one of its channels differs by more than this, and a picture as changed
// when more of its pixels have than a few and this part of the rest: anti-aliased edges may differ, a
// control moved by a dialog unit (some 240 pixels for a button) may not.
constexpr int ChannelTolerance = 48;
constexpr size_t FewPixels = 16;
constexpr double ChangedAreaBound = 0.0002;

const wchar_t* const Names[] = {L"settings-none",   L"error-balloon",        L"warning",    L"panel",
                                L"settings-pod",    L"settings-stimulator",  L"pod-panel"};

std::wstring SourcePath(const std::wstring& relative) {
    return L"Z:" + std::filesystem::path(HOROLAN_SOURCE_DIR).wstring() + L"\\" + relative;
}

bool Changed(const BYTE* a, const BYTE* b) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > ChannelTolerance)
            return true;
    return false;
}

// The committed picture faded, with the changed pixels in red; the count of changed pixels.
size_t Differences(const Picture& committed, const Picture& drawn, Picture& differences) {
    differences = committed;
    size_t changed = 0;
    for (int y = 0; y < committed.height; ++y)
        for (int x = 0; x < committed.width; ++x) {
            BYTE* out = differences.Pixel(x, y);
            if (Changed(committed.Pixel(x, y), drawn.Pixel(x, y))) {
                ++changed;
                out[0] = out[1] = 0;
                out[2] = 255;
            } else {
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<BYTE>(192 + out[c] / 4);
            }
        }
    return changed;
}

class Snapshots : public testing::Test {
protected:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\Vexil\\" + profile).c_str());
        CoUninitialize();
    }

    // Keeps the drawn picture and its differences where a developer can look at them.
    void KeepForLooking(const std::wstring& name, const Picture& drawn, const Picture* differences) {
        const std::wstring kept = BinPath(L"snapshot-differences");
        CreateDirectoryW(kept.c_str(), nullptr);
        std::string error;
        WritePng(drawn, kept + L"\\" + name + L".drawn.png", error);
        if (differences)
            WritePng(*differences, kept + L"\\" + name + L".png", error);
        ADD_FAILURE() << "kept in " << std::filesystem::path(kept).string()
                      << "; when the change is meant, ./horolan snapshots takes the pictures anew";
    }

    TempFolder folder;
    const std::wstring profile = L"snapshot-test-" + std::to_wstring(GetCurrentProcessId());
};

TEST_F(Snapshots, TheDemoDrawsTheWindowsAsTheReadmeShowsThem) {
    const ChildResult run = RunChild(L"\"" + BinPath(L"Vexil.exe") + L"\" --clock virtual --profile " + profile +
                                         L" --script \"" + SourcePath(L"host\\demo\\demo.vxs") +
                                         L"\" --define \"out=" + folder.Path() + L"\"",
                                     L"", 180000);
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    for (const wchar_t* name : Names) {
        SCOPED_TRACE(std::filesystem::path(name).string());
        Picture committed, drawn;
        std::string error;
        ASSERT_TRUE(ReadPng(SourcePath(L"docs\\snapshots\\" + std::wstring(name) + L".png"), committed, error))
            << error;
        ASSERT_TRUE(ReadPng(folder / (std::wstring(name) + L".png").c_str(), drawn, error)) << error;
        if (drawn.width != committed.width || drawn.height != committed.height) {
            ADD_FAILURE() << "drawn " << drawn.width << "x" << drawn.height << ", committed "
                          << committed.width << "x" << committed.height;
            KeepForLooking(name, drawn, nullptr);
            continue;
        }
        Picture differences;
        const size_t changed = Differences(committed, drawn, differences);
        const size_t bound =
            FewPixels + static_cast<size_t>(ChangedAreaBound * committed.width * committed.height);
        if (changed > bound) {
            ADD_FAILURE() << changed << " pixels changed, at most " << bound << " may";
            KeepForLooking(name, drawn, &differences);
        }
    }
}

} // namespace
