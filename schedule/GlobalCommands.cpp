// The global object's host commands "Horolan..." and "Horolan Panel" with their menu entries, and the
// two messages through which the commands do their work.
#include "framework/HostCommands.h"
#include "framework/MessageClassObject.h"
#include "framework/MessageData.h"
#include "framework/interfaces/KyrApplication.h"
#include "schedule/ClassIds.h"
#include "schedule/VexilHoroGlobal.h"

#include <sstream>

namespace VexilHorolan {

namespace {

using SettingsDialogMessage = MsgIdClass<&VexilHoroGlobalGUID, 0>;
using PanelMessage = MsgIdClass<&VexilHoroGlobalGUID, 1>;

constexpr ULONG MenuCommandFlags = 0x12;
constexpr ULONG HiddenCommandFlags = 0x10;

// The messages described for the host's scripting and help.
ZEL::MsgIdMessageClassObject<SettingsDialogMessage>
    settingsDialogMessageClass(L"OpenHorolanSettingsDialog", L"VexilHorolan", L"Open Horolan Settings Dialog",
                               0, 0, L"");
ZEL::MsgIdMessageClassObject<PanelMessage> panelMessageClass(L"OpenHorolanPanel", L"VexilHorolan",
                                                             L"Open Horolan Panel", 0, 0, L"");

// The text is built on first use, so it does not depend on the order in which static objects of
// different files are initialised. MenuAnchor does the same.
const ZEL::String& MenuPathPrefix() {
    static const ZEL::String text(L"Setup|");
    return text;
}

const ZEL::String& MenuAnchor() {
    static const ZEL::String text(L"^OUTPUTEXTS_0");
    return text;
}

// "Setup|", the entry's position and the anchor the entries follow.
ZEL::String MenuPath(int position) {
    // Position 1 gives "Setup|1^OUTPUTEXTS_0". The added null ends the text, and the String is
    // made from it before the temporary std::wstring goes away.
    std::wostringstream path;
    path << MenuPathPrefix().c_str() << position << MenuAnchor().c_str() << L'\0';
    return ZEL::String(path.str().c_str());
}

} // namespace

// Earlier commands are removed first, so registering again does not leave each command in the list
// twice.
void VexilHoroGlobal::RegisterCommands() {
    RemoveCommands();
    struct Entry {
        KYRId id;
        ZEL::String menuPath;
        const wchar_t* title;
        ULONG flags;
    };
    const Entry entries[] = {
        {KYRCommandId<&VexilHoroGlobalGUID, 0>::Get(), MenuPath(0), L"Horolan...", MenuCommandFlags},
        {KYRCommandId<&VexilHoroGlobalGUID, 1>::Get(), MenuPath(1), L"Horolan Panel", MenuCommandFlags},
        {KYRCommandId<&VexilHoroGlobalGUID, 2>::Get(), ZEL::String(), L"", HiddenCommandFlags},
    };
    // The cast names one interface as the way to IUnknown, which is ambiguous when an object
    // inherits it through several interfaces.
    IUnknown* handler = static_cast<IKYRCommandHandler*>(this);
    const ZEL::String none;
    for (const Entry& entry : entries) {
        // Reset for each entry, so a command that could not be created stays null and is not
        // added; the others are still registered.
        IKYRCommand* command = nullptr;
        KYRCreateCommand(command, entry.id, entry.menuPath, ZEL::String(entry.title), handler, entry.flags,
                         none, none, none, none, 0, 0);
        // The array takes over the service's reference.
        if (command)
            commands.InsertAt(commands.GetCount(), command);
    }
    // Signalled once, after the loop has gone through all three entries.
    KYRSignalCommandService();
}

// The command is enabled only while the host is not busy and no schedule runs. Without an
// application object the state is left as it came.
void VexilHoroGlobal::QuerySettingsCommand(IKYRCommandState*& state) {
    if (!application)
        return;
    VARIANT_BOOL busy = VARIANT_FALSE;
    application->IsBusy(&busy);
    KYRSetCommandEnabled(state, !busy && !running);
}

// Sends the message instead of opening the dialog here, so the command and a script that sends the
// message end in the same handler.
HRESULT VexilHoroGlobal::ExecuteSettingsCommand() {
    return KYRSendToTarget(*this, MsgData0<SettingsDialogMessage>(), 0);
}

LONG VexilHoroGlobal::OnSettingsDialogMessage(IKYRMessage*) {
    RunSettingsDialog();
    return 1;
}

// Needs a recording time above zero and at least one used slot. The first call sets the state from
// the time alone, and a used slot leaves it so. With 60 seconds and one used slot the command is
// enabled; with 60 seconds and no slot the last line disables it.
void VexilHoroGlobal::QueryPanelCommand(IKYRCommandState*& state) {
    KYRSetCommandEnabled(state, timing.recordSeconds > 0);
    for (const DocSlot& slot : docSlots) {
        if (slot.used)
            return;
    }
    KYRSetCommandEnabled(state, false);
}

HRESULT VexilHoroGlobal::ExecutePanelCommand() {
    return KYRSendToTarget(*this, MsgData0<PanelMessage>(), 0);
}

LONG VexilHoroGlobal::OnPanelMessage(IKYRMessage*) {
    OpenPanel();
    return 1;
}

void VexilHoroGlobal::OpenPanel() {
    // The recording time is tested again because the panel message can arrive without the
    // command's state having been asked for.
    if (!(timing.recordSeconds > 0))
        return;
    // Set before the document list is updated, so the flag is already true during that call. When
    // a panel exists, the list is not updated.
    showPanel = true;
    if (!HasPanel())
        UpdateDocumentList(true);
}

} // namespace VexilHorolan
