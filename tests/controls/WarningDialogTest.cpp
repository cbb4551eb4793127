// The invalid-settings warning dialog as the user sees it: caption, icon, texts, the marker picture and
// its place on the monitor.
#include "controls/DialogSettingsWarningDlg.h"
#include "controls/LibraryModule.h"
#include "desktop/WorkArea.h"
#include "owl/Application.h"
#include "owl/DialogRes.h"
#include "tests/controls/ModalSteps.h"

#include <gtest/gtest.h>

namespace {

// The buffer holds 127 characters and the terminator; a longer text would come back cut.
std::wstring Text(HWND window) {
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    return name;
}

// What was read while the dialog was open. The windows are gone once Execute returns, so the tests
// compare these copies.
struct Seen {
    std::wstring caption;
    HICON icon = nullptr;
    OWL::TSize marker;
    OWL::TRect rect;
    OWL::TRect expected;
    std::vector<std::wstring> texts;
    COLORREF markerCentre = 0;
};

// Execute blocks until the dialog closes, so the step that inspects it is handed to RunSteps
// beforehand and runs while the dialog is up. The step fills the result and then closes the dialog
// itself.
Seen RunWarning(OWL::TWindow* parent = nullptr) {
    ZELControls::DialogSettingsWarningDlg dialog(parent);
    Seen seen;
    int answer = 0;
    RunSteps({[&] {
        HWND window = dialog.GetHandle();
        seen.caption = Text(window);
        seen.icon = reinterpret_cast<HICON>(SendDlgItemMessageW(window, 1001, STM_GETICON, 0, 0));
        RECT marker{};
        // The size is taken from the control's client area, so it shows the size that the picture
        // really has in the dialog.
        GetClientRect(GetDlgItem(window, 1002), &marker);
        seen.marker = OWL::TRect(marker).Size();
        GetWindowRect(window, &seen.rect);
        RECT work{};
        // The expected place is worked out from the dialog's actual size and the work area nearest
        // to it. The comparison therefore tests the position only and holds on any monitor.
        GetNearestWorkArea(seen.rect, work);
        seen.expected = CentredIn(seen.rect, work);
        // The children are visited in their window order, which fixes the order of the collected
        // texts. Besides buttons, only controls with the id -1 count, also when it is reported as
        // the 16-bit 0xFFFF; the icon and the marker have ids of their own and are left out.
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (ClassOf(child) == L"Button" || GetDlgCtrlID(child) == -1 || GetDlgCtrlID(child) == 0xFFFF)
                seen.texts.push_back(Text(child));
        // The click ends the modal loop. Without it Execute would not return and the test would
        // hang.
        SendMessageW(GetDlgItem(window, IDCANCEL), BM_CLICK, 0, 0);
    }});
    answer = dialog.Execute();
    EXPECT_EQ(answer, IDCANCEL) << "the one button has the id 2";
    return seen;
}

TEST(WarningDialog, ShowsItsCaptionIconTextsAndMarker) {
    Seen seen = RunWarning();
    EXPECT_EQ(seen.caption, L"Vexil");
    EXPECT_NE(seen.icon, nullptr);
    EXPECT_EQ(seen.marker, OWL::TSize(12, 12)) << "the 12 x 12 marker, not the template's bitmap 128";
    EXPECT_EQ(seen.texts,
              (std::vector<std::wstring>{L"OK", L"One or more settings are invalid and need correcting.",
                                         L"The invalid settings are marked with a",
                                         L"Correct these settings before continuing."}));
}

TEST(WarningDialog, OpensCentredOnItsMonitorWhateverTheTemplateSays) {
    Seen seen = RunWarning();
    EXPECT_EQ(seen.rect, seen.expected);
}

TEST(WarningDialog, OpensForALanguageWithoutItsOwnTemplate) {
    // The application object is made before the dialog, so its language is in force when the
    // template is looked up.
    OWL::TApplication japanese(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    Seen seen = RunWarning();
    EXPECT_EQ(seen.caption, L"Vexil");
}

TEST(WarningDialog, TemplateIsAsTheDialogNeedsIt) {
    OWL::TDialogRes found(GetModuleInstance(), L"INVALIDSETTINGSDLG");
    ASSERT_TRUE(found.IsOK());
    // The beginning of an extended dialog template, with the fields in their stored order. They
    // fall on their natural alignment, so the struct has no gaps and can be laid directly over the
    // resource.
    struct ExtendedHeader {
        WORD version, signature;
        DWORD help, exStyle, style;
        WORD count;
        short x, y, cx, cy;
    };
    const auto* header = reinterpret_cast<const ExtendedHeader*>(found.GetTemplate());
    // 0xFFFF in this place marks the extended form. The check is fatal because in a plain template
    // the fields below would lie elsewhere.
    ASSERT_EQ(header->signature, 0xFFFF);
    EXPECT_EQ(header->style, 0x90C800CCu);
    EXPECT_EQ(header->count, 6);
    EXPECT_EQ(header->cx, 252);
    EXPECT_EQ(header->cy, 66);
}

TEST(WarningDialog, TheModuleCarriesTheDialogAndItsBitmaps) {
    // Loaded as data only: the resources can be read, but no code of the module runs.
    HMODULE module = LoadLibraryExW(L"Horolan.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(OWL::TDialogRes(module, L"INVALIDSETTINGSDLG").IsOK());
    struct Case {
        int id;
        OWL::TSize size;
    } bitmaps[] = {{201, {12, 12}}, {202, {15, 15}}};
    for (const Case& c : bitmaps) {
        OWL::TBitmap bitmap(module, c.id);
        ASSERT_TRUE(bitmap.IsValid()) << c.id;
        EXPECT_EQ(bitmap.Size(), c.size) << c.id;
    }
    FreeLibrary(module);
}

} // namespace
