// The Start/Stop Schedule button of the standard panel: the checks that come before the engine starts.
#include "controls/BalloonHelp.h"
#include "controls/BmpTxtButton.h"
#include "framework/interfaces/KyrDocuments.h"
#include "schedule/HostDevice.h"
#include "schedule/ModuleResources.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/FormatStream.h"
#include "utility/MessageBox.h"
#include "utility/StringOutArg.h"
#include "windows/VexilHoroMiniwin.h"

namespace VexilHorolan {

namespace {

constexpr UINT SamplingTitle = 124;
constexpr UINT SamplingText = 123;
constexpr UINT HardwareTitle = 146;
constexpr UINT HardwareText = 149;
constexpr UINT TriggeringText = 180;
constexpr UINT TriggeringCaption = 181;
constexpr int BalloonTolerance = 70;
constexpr UINT WarningIcon = 32515;
// No fade, deleted when closed, closed on deactivation, a key press, any mouse button and a mouse move.
constexpr unsigned BalloonOptions = 0x7E38;

// The document's title; false when it has none to give.
bool DocumentTitle(IHostDataDocument* document, ZEL::String& title) {
    // The name is a separate interface of the document, so one that does not offer it gives false.
    ComRef<IKYRDocumentName> name = ComRef<IUnknown>::Query<IKYRDocumentName>(document);
    return name && SUCCEEDED(name->GetName(ZEL::BstrOut(title)));
}

} // namespace

// A running schedule stops without any check, while a start has to pass ValidateSchedule and then
// DocumentsCanStart. The panel shows the running state before these checks, so each refusal must
// call ShowStopped before it returns.
void VexilHoroMiniwin::ToggleSchedule() {
    if (global->IsRunning()) {
        ShowStopped();
        global->Stop(0);
        global->SetStartQuestionAsked(false);
        return;
    }
    ShowRunning();
    if (!global->ValidateSchedule(global->Timing().recordSeconds)) {
        ShowStopped();
        return;
    }
    // Set only once the schedule is valid, and before the documents are asked; it stays set when
    // they refuse.
    global->SetWindowStart(ZEL::Time::Now());
    if (!DocumentsCanStart()) {
        ShowStopped();
        return;
    }
    global->Start(0);
}

// Takes the slots in order and ends at the first refusal. Slots that are unused or have no
// document are skipped, so a list without open documents passes.
bool VexilHoroMiniwin::DocumentsCanStart() {
    bool answered = false;
    for (const DocSlot& slot : global->DocSlots()) {
        if (!slot.used || !slot.document)
            continue;
        if (!HardwareCanStart(slot.document))
            return false;
        // The question is asked at most once and names the first document with triggering enabled.
        // With documents A, B and C, of which B and C trigger, it names B; OK then covers C as
        // well.
        if (!answered && global->IsTriggeringEnabled(slot.document)) {
            ZEL::String title;
            if (!DocumentTitle(slot.document, title))
                return false;
            ZEL::OFormatStringStream text(ModuleText(TriggeringText).c_str());
            text << title;
            if (ZEL::ShowMessageBox(GetHandle(), text.str().c_str(), ModuleText(TriggeringCaption).c_str(),
                                    MB_OKCANCEL | MB_ICONWARNING) == IDCANCEL)
                return false;
            answered = true;
        }
        // Once the question is answered, this runs for the current document and for each later
        // one, whether or not that one has triggering enabled.
        if (answered && !global->DisableTriggering(slot.document))
            return false;

        ComRef<IHostRecordingHardware> hardware = RecordingHardwareOf(slot.document);
        if (!hardware)
            return false;
        // Starts at 0, so a document counts as sampling only when the call says so.
        VARIANT_BOOL sampling = 0;
        hardware->IsSampling(0, &sampling);
        if (sampling) {
            ShowStartBalloon(SamplingTitle, SamplingText);
            return false;
        }
        VARIANT_BOOL found = 0, canStart = 0;
        ZEL::String reason;
        // Both questions are put before either answer is judged; a failed call counts like a no,
        // and each of the four cases shows the same balloon.
        const HRESULT foundResult = hardware->IsHardwareFound(0, &found, ZEL::BstrOut(reason));
        const HRESULT startResult = hardware->CanStartSampling(0, &canStart);
        if (FAILED(foundResult) || !found || FAILED(startResult) || !canStart) {
            ShowStartBalloon(HardwareTitle, HardwareText);
            return false;
        }
    }
    return true;
}

// The balloon is made on the heap and no pointer to it is kept, because it outlives this call.
void VexilHoroMiniwin::ShowStartBalloon(UINT titleId, UINT textId) {
    auto* balloon = new WTL::CBalloonHelp;
    balloon->SetAnchorWindow(StartStopButton().GetHandle());
    balloon->SetMouseTolerance(BalloonTolerance);
    balloon->SetIconResource(WarningIcon);
    // The balloon deletes itself when it closes, and when its window cannot be made.
    balloon->Create(StartStopButton().GetHandle(), ModuleText(titleId).c_str(), ModuleText(textId).c_str(),
                    nullptr, BalloonOptions, nullptr, 0, WTL::CBalloonHelp::DefaultLayout);
}

} // namespace VexilHorolan
