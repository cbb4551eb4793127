// The settings dialog's schedule text files: writing one, and the Load and Save Schedule commands.
#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/KyrDocuments.h"
#include "schedule/ComRef.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/ModuleBox.h"
#include "schedule/ScheduleFileReader.h"
#include "schedule/ScheduleFileText.h"
#include "schedule/SubpaneWindow.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/StringOutArg.h"
#include "controls/StringEdit.h"
#include "windows/AutosavePause.h"
#include "windows/FormattedBox.h"
#include "windows/RecordSlots.h"
#include "windows/ScheduleFileDialog.h"
#include "windows/ScheduleFileNames.h"
#include "windows/ScheduleFileWriter.h"
#include "windows/SettingsDialog.h"
#include "windows/SlotProgress.h"
#include "windows/TwoStateCheckBox.h"

namespace VexilHorolan {

namespace {

// Writes the current records to a schedule text file and carries out the Load and Save Schedule
// commands. Loading reads the chosen file into the records and sets the dialog up again from them.
// Saving stores the controls into the records, replaces the slot paths with those the host
// reports, stores once more, writes the file and then restores the records from a backup. Both
// commands remember the folder chosen, and start from the user's documents folder while none is
// set.
constexpr UINT UnsavedCaption = 138;
constexpr UINT UnsavedText = 137;
constexpr UINT NotSavedText = 400;

// The file the slot's host document was saved to, spelt as the host spells it, as OK and Clone All take
// it; empty without a document or a saved file.
ZEL::String SavedFilePathOf(const DocSlot& slot) {
    ZEL::String path;
    if (ComRef<IKYRDocumentFile> file = ComRef<IUnknown>::Query<IKYRDocumentFile>(slot.document))
        file->GetFilePath(ZEL::BstrOut(path));
    return path;
}

} // namespace

bool SettingsDialog::WriteScheduleFile(const ZEL::String& path) {
    const ScheduleFileSource source{*records, *hwType, global->MonitorMode(), global->TxList(),
                                    SavedFilePathOf};
    return WriteScheduleFileAt(source, path);
}

void SettingsDialog::CmLoadSchedule() {
    ZEL::String documents;
    if (!GetUserDocumentsFolder(documents))
        return;
    if (global->LoadFolder().IsEmpty())
        global->SetLoadFolder(documents);
    ZEL::String chosen;
    if (!ChooseScheduleToLoad(GetHandle(), global->LoadFolder(), chosen))
        return;
    global->SetLoadFolder(GetFolderPart(chosen));
    if (!LoadScheduleFile(*global, WithScheduleExtension(chosen), hwType, *records))
        return;
    // The controls still show the earlier schedule after a load, so the dialog is set up again
    // from the new records.
    SetupWindow();
    ::SetFocus(GetHandle());
}

void SettingsDialog::CmSaveSchedule() {
    // Unsaved documents do not stop the command; it warns and goes on with Autosave switched off.
    // CheckAutosave must follow the unchecking, since it clears autosaveBlocked, which would
    // otherwise make ValidateSettings fail below.
    if (!global->AllDocumentsSaved(CurrentRecord().slots)) {
        autosaveCheck->SetChecked(false);
        CheckAutosave();
        ShowModuleBox(GetHandle(), UnsavedCaption, UnsavedText, MB_OK | MB_ICONWARNING);
    }
    ZEL::String documents;
    if (!GetUserDocumentsFolder(documents))
        return;
    if (global->SaveFolder().IsEmpty())
        global->SetSaveFolder(documents);
    ZEL::String path;
    if (!ChooseScheduleToSave(GetHandle(), global->SaveFolder(), path))
        return;
    global->SetSaveFolder(GetFolderPart(path));
    hiddenText->SetText(path);

    // Taken before the first ValidateSettings, which overwrites the records with the controls'
    // values.
    const HwTypeRecords backup = *records;
    AutosavePause autosave(*this, *autosaveCheck);
    if (!ValidateSettings(false))
        return;
    SlotProgress progress(L"Saving Schedule");
    for (int i = 0; i < SlotCount; ++i) {
        const DocSlot& slot = CurrentRecord().slots[i];
        // A used slot whose document has no saved file gets an empty path here.
        if (slot.used)
            SetSlotPathInAll(*records, i, SavedFilePathOf(slot));
        if (!progress.Step(i))
            return;
    }
    if (SubpaneWindow* subpane = global->Proxy().Subpane())
        subpane->RelayoutNames();
    // The second ValidateSettings stores the check box's state, so the pause has to end first.
    autosave.Restore();
    if (!ValidateSettings(false))
        return;
    if (!WriteScheduleFile(path))
        ShowFormattedBox(GetHandle(), UnsavedCaption, NotSavedText, path, MB_OK | MB_ICONERROR);
    RestoreKeepingSlots(*records, backup);
}

} // namespace VexilHorolan
