// Dialogs as real windows: modal runs driven from inside their loop, the pre-processing chain before the
// dialog manager, controls bound by id, templates by language, and modeless dialogs in a foreign loop.
#include "owl/Application.h"
#include "owl/Control.h"
#include "owl/Dialog.h"
#include "owl/DialogRes.h"
#include "owl/Static.h"
#include "owl/WindowEvents.h"
#include "tests/controls/ModalSteps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace OWL;

namespace {

// The template with this id must hold items 101, 102 and 103, since the tests look up the edit,
// the label and the button by these numbers.
constexpr int TestDialog = 100;
constexpr int IdcEdit = 101;
constexpr int IdcLabel = 102;
constexpr int IdcButton = 103;

// Posted, not sent: a posted key has to pass through a message loop, where PreProcessMsg and the
// dialog manager get to see it. A sent key would go straight to the window procedure. The 1 is the
// repeat count.
void Key(HWND window, WPARAM key) {
    PostMessageW(window, WM_KEYDOWN, key, 1);
}

// An edit that keeps the Enter key from the dialog manager.
class EnterEatingEdit : public TControl {
public:
    EnterEatingEdit(TWindow* parent, int id) : TControl(parent, id) {}
    int eaten = 0;
    // Returning true ends the handling of the message, so Enter does not become a press of the
    // default button. Other messages, Escape among them, answer false and go on their way.
    bool PreProcessMsg(MSG& msg) override {
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) {
            ++eaten;
            return true;
        }
        return false;
    }
};

class TestDialogWindow : public TDialog {
public:
    // Both controls are given an id and no text or position, because their windows come from the
    // template. The base is built before them, so the parent pointer they receive is usable.
    explicit TestDialogWindow(TWindow* parent = nullptr)
        : TDialog(parent, TestDialog), edit(this, IdcEdit), label(this, IdcLabel) {}

    EnterEatingEdit edit;
    TStatic label;
    std::wstring labelAtSetup;
    TRect rectAtCleanup;
    // Number of closing attempts still to be refused. With 1, the first CanClose answers false and
    // counts down to 0, and the next one asks the base class.
    int closeRefusals = 0;
    int pressed = 0;

    bool CanClose() override {
        if (closeRefusals > 0) {
            --closeRefusals;
            return false;
        }
        return TDialog::CanClose();
    }
    void CmPress() { ++pressed; }

protected:
    void SetupWindow() override {
        // The base class goes first: the label must be bound to its window before its text can be
        // read.
        TDialog::SetupWindow();
        labelAtSetup = label.GetText();
    }
    // The window must still exist at this point for its rectangle to be readable; the modal test
    // takes a width above 0 as the proof.
    void CleanupWindow() override { rectAtCleanup = GetWindowRect(); }

    DECLARE_RESPONSE_TABLE(TestDialogWindow);
};

DEFINE_RESPONSE_TABLE1(TestDialogWindow, TDialog) = {
    EV_BN_CLICKED(IdcButton, CmPress),
    END_RESPONSE_TABLE,
};

TEST(Dialog, ModalRunBindsItsControlsAndEndsWithTheDefaultButton) {
    TestDialogWindow dialog;
    HWND seen = nullptr;
    // The steps are handed over before Execute, because Execute does not return until the dialog
    // has ended. They run from within its loop.
    RunSteps({[&] {
                  seen = dialog.GetHandle();
                  EXPECT_TRUE(dialog.IsModal());
                  EXPECT_TRUE(dialog.IsWindowVisible());
                  EXPECT_EQ(dialog.edit.GetHandle(), dialog.GetDlgItem(IdcEdit));
                  // The click is sent, so CmPress has run when the call returns. The Enter after
                  // it is posted and needs a turn of the loop, which is why its effect is checked
                  // in the next step.
                  SendMessageW(dialog.GetDlgItem(IdcButton), BM_CLICK, 0, 0);
                  // Enter goes to the edit's PreProcessMsg first, which keeps it.
                  Key(dialog.edit.GetHandle(), VK_RETURN);
              },
              [&] {
                  EXPECT_EQ(dialog.edit.eaten, 1);
                  EXPECT_TRUE(IsWindow(seen));
                  // The edit kept the Enter key, so the dialog is still open, and the OK command
                  // is what ends it with IDOK.
                  SendMessageW(dialog.GetHandle(), WM_COMMAND, IDOK, 0);
              }});
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(dialog.labelAtSetup, L"label");
    EXPECT_EQ(dialog.pressed, 1);
    // The window is gone after the run while the C++ object lives on, so its recorded values can
    // still be read and its handles must have been reset to null.
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_EQ(dialog.GetHandle(), nullptr);
    EXPECT_EQ(dialog.edit.GetHandle(), nullptr);
    EXPECT_GT(dialog.rectAtCleanup.Width(), 0);
}

TEST(Dialog, OkWaitsForCanCloseAndEscapeCancels) {
    TestDialogWindow dialog;
    // OK uses up the single refusal and leaves the dialog open; Escape then ends it, and the
    // result is IDCANCEL, not the IDOK tried first.
    dialog.closeRefusals = 1;
    RunSteps({[&] { SendMessageW(dialog.GetHandle(), WM_COMMAND, IDOK, 0); },
              [&] {
                  EXPECT_TRUE(dialog.IsWindow());
                  Key(dialog.edit.GetHandle(), VK_ESCAPE);
              }});
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
}

TEST(Dialog, TheOwnerIsDisabledWhileTheDialogRuns) {
    TWindow owner(static_cast<TWindow*>(nullptr), L"owner");
    owner.Attr.Style = WS_POPUP | WS_VISIBLE;
    ASSERT_TRUE(owner.Create());
    TestDialogWindow dialog(&owner);
    // Starts as true so that the check after the run fails if the step was not carried out.
    bool enabledDuringRun = true;
    RunSteps({[&] {
        enabledDuringRun = owner.IsWindowEnabled();
        EXPECT_EQ(GetWindow(dialog.GetHandle(), GW_OWNER), owner.GetHandle());
        dialog.CmCancel();
    }});
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_FALSE(enabledDuringRun);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST(Dialog, TemplatesAreLookedUpInTheApplicationsLanguage) {
    HINSTANCE self = GetModuleHandleW(nullptr);
    // The caption shows which template was found: it is read from a dialog created from the copied
    // template, which is destroyed again before the text is returned.
    auto caption = [&](LANGID language) {
        TDialogRes found(self, TestDialog, language);
        TDialog dialog(nullptr, found.Copy());
        EXPECT_TRUE(dialog.Create());
        std::wstring text = dialog.GetWindowText();
        dialog.Destroy();
        return text;
    };
    EXPECT_EQ(caption(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)), L"Schichttest");
    // A language without a template of its own falls back to the default lookup.
    EXPECT_EQ(caption(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)), L"Layer test");
    EXPECT_EQ(caption(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)), L"Layer test");

    // With this application object in place, a dialog given just an id gets the German template,
    // without a language being named.
    TApplication german(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    TDialog byId(nullptr, TestDialog);
    ASSERT_TRUE(byId.Create());
    EXPECT_EQ(byId.GetWindowText(), L"Schichttest");
    // No template has the id 999, and Create reports that by answering false.
    EXPECT_FALSE(TDialog(nullptr, 999).Create());
}

TEST(Dialog, AModelessDialogHandlesItsKeysInsideAForeignLoop) {
    // Made with new because wfDeleteOnClose lets the object delete itself along with its window;
    // the test must not delete it too.
    auto* dialog = new TestDialogWindow;
    dialog->SetFlag(wfDeleteOnClose);
    ASSERT_TRUE(dialog->Create());
    // Kept apart from the object, since the pointer can no longer be used once the dialog has
    // closed.
    HWND handle = dialog->GetHandle();
    ShowWindow(handle, SW_SHOW);
    EXPECT_FALSE(dialog->IsModal());
    // The edit does not keep Escape, so the key is left for the dialog to close on.
    Key(GetDlgItem(handle, IdcEdit), VK_ESCAPE);
    // A loop that knows nothing of dialogs, as the host's.
    PumpUntil([&] { return !IsWindow(handle); });
    EXPECT_FALSE(IsWindow(handle));
}

} // namespace
