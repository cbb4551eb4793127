// The hardware subpanes as the settings dialog shows them, in the test's own process: a plain parent
// window, the subpane made by the global object's hardware-type proxy inside it, and the host's documents.
#pragma once

#include "owl/Window.h"
#include "tests/support/ChildProcess.h"
#include "tests/windows/PanelHost.h"
#include "windows/HwTypeSubpaneBase.h"

#include <memory>
#include <string>

class SubpaneHost : public PanelHost {
protected:
    SubpaneHost();
    ~SubpaneHost() override;

    // A host document that no slot holds: the global object does not hear of it.
    DataDocument* LooseDocument();
    // A document saved under name in the test's folder; it stays open.
    DataDocument* SavedDocument(const wchar_t* name, bool loose = false);
    // The current record's slots emptied.
    VexilHorolan::ScheduleSettings& EmptyRecord();

    // The subpane of the current hardware kind's proxy, created as the proxy creates it; null when none
    // came.
    VexilHorolan::HwTypeSubpaneBase* CreateSubpane();
    template <class Subpane> Subpane& Create() {
        auto* subpane = dynamic_cast<Subpane*>(CreateSubpane());
        EXPECT_TRUE(subpane);
        return *subpane;
    }

    // The subpane's button with that id, clicked as a user would.
    void ClickIn(int id);
    HWND Item(int id) const;
    bool ItemVisible(int id) const;
    bool ItemEnabled(int id) const;
    std::wstring ItemText(int id) const;
    // The control's place in the subpane's client area.
    RECT ItemPlace(int id) const;

    // The host's transcript lines written from now on, and those written since.
    static void CaptureTranscript();
    static std::string CapturedTranscript();

    TempFolder folder;
    std::unique_ptr<OWL::TWindow> parent;
    VexilHorolan::HwTypeSubpaneBase* subpane = nullptr;
};
