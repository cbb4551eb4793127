// The OEM settings file beside the host application.
#include "utility/OemSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class OemSettings : public testing::Test {
protected:
    void SetUp() override {
        path = ZEL::OemSettingsFile().c_str();
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test reads it.
        std::ofstream(path) << "[OEM Specific]\nName=Kelvomat Lab\nShown=Yes\nHidden=0\nOdd=maybe\n";
    }
    void TearDown() override {
        // The file goes first, because remove deletes a directory only when it is empty.
        std::filesystem::remove(path);
        std::filesystem::remove(path.parent_path());
    }
    std::filesystem::path path;
};

TEST_F(OemSettings, LivesInEssentialFilesBesideTheHost) {
    wchar_t module[MAX_PATH];
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    EXPECT_EQ(path, std::filesystem::path(module).parent_path() / L"Essential Files" / L"OEM.zelini");
}

TEST_F(OemSettings, TextsAndFlagsWithTheirFallbacks) {
    EXPECT_EQ(ZEL::ReadOemString(L"Name", L"none"), ZEL::String(L"Kelvomat Lab"));
    EXPECT_EQ(ZEL::ReadOemString(L"Missing", L"none"), ZEL::String(L"none"));
    EXPECT_TRUE(ZEL::ReadOemBool(L"Shown", false));
    EXPECT_FALSE(ZEL::ReadOemBool(L"Hidden", true));
    // The fallback is for missing keys only: "maybe" is present but not recognised as true, so the
    // result is false even with a fallback of true.
    EXPECT_FALSE(ZEL::ReadOemBool(L"Odd", true));
    EXPECT_TRUE(ZEL::ReadOemBool(L"Missing", true));
    EXPECT_FALSE(ZEL::ReadOemBool(L"Missing", false));
}

} // namespace
