// The settings dialog's Clone All command: blank copies of the schedule's data files in an empty folder,
// and a schedule file beside them that names them.
#include "controls/StringEdit.h"
#include "framework/FrameworkAccess.h"
#include "framework/interfaces/KyrApplication.h"
#include "framework/interfaces/KyrDataDocument.h"
#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/KyrDocuments.h"
#include "schedule/ComRef.h"
#include "schedule/FileDescriptor.h"
#include "schedule/GlpStatus.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/ModuleBox.h"
#include "schedule/ModuleResources.h"
#include "schedule/SubpaneWindow.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/FileDialog.h"
#include "utility/StringOutArg.h"
#include "windows/AutosavePause.h"
#include "windows/CloneNames.h"
#include "windows/FormattedBox.h"
#include "windows/RecordSlots.h"
#include "windows/ScheduleFileNames.h"
#include "windows/SettingsDialog.h"
#include "windows/SlotProgress.h"

namespace VexilHorolan {

namespace {

// Clones the current schedule into a folder the user picks. CmCloneAll goes on only when the host
// has a document manager, CloneAll turns away signed, modified or unsaved documents and asks for
// the folder, and CloneSchedule does the work. It settles every new path, saves the blank copies,
// turns the open documents into those copies if the user agrees, and writes the schedule file. The
// list of views and paths built at the start links these steps, because slot positions cannot be
// relied on once ValidateSettings has run. The records name the copies while the schedule is
// written, and are then restored from a backup.
constexpr UINT GlpCaption = 174;
constexpr UINT GlpText = 228;
constexpr UINT UnsavedCaption = 233;
constexpr UINT UnsavedText = 234;
constexpr UINT FolderTitle = 229;
constexpr UINT NotEmptyCaption = 209;
constexpr UINT NotEmptyText = 210;
constexpr UINT SwitchCaption = 236;
constexpr UINT SwitchQuestion = 237;
constexpr UINT NotSavedText = 400;
constexpr UINT BadNameText = 402;
constexpr UINT SameNameText = 403;
constexpr UINT Error = MB_OK | MB_ICONERROR;
constexpr int DisplayNameLength = 260;
constexpr ULONG CopyTypeValue = 2;
constexpr ULONG CopyTypeFlags = 1;
constexpr USHORT CopyTypeNumber = 2;

// The family of the host's data-file types; a descriptor of it asks the host for a blank copy.
inline constexpr GUID DataFileTypesGUID = KYR::MakeGuid("fa80fc3e-5b27-4c1d-9e43-2d7a0c6b18f5");

// Unused slots and slots without a document are passed over, so an empty schedule gives false.
bool AnyGlpOrSigned(const std::vector<DocSlot>& slots) {
    for (const DocSlot& slot : slots)
        if (slot.used && slot.document && HasGlpStatusOrSignature(slot.document))
            return true;
    return false;
}

bool AnyModified(const std::vector<DocSlot>& slots) {
    for (const DocSlot& slot : slots) {
        if (!slot.used || !slot.view)
            continue;
        // Starts at zero, so a view that does not offer IKYRView counts as unmodified.
        SHORT modified = 0;
        if (ComRef<IKYRView> view = ComRef<IUnknown>::Query<IKYRView>(slot.view))
            view->IsModified(&modified);
        if (modified)
            return true;
    }
    return false;
}

ZEL::String InFolder(const ZEL::String& folder, const ZEL::String& name) {
    ZEL::String path = folder;
    // The empty test must come first, as it keeps the index Length() - 1 from being used on an
    // empty string. "C:\Data" and "run" give "C:\Data\run", while "C:\" gives "C:\run" without a
    // second backslash.
    if (path.IsEmpty() || path[path.Length() - 1] != L'\\')
        path.Append(L'\\');
    return path.Append(name);
}

// The descriptor the host's blank copies are saved with, held for one clone.
class CopyDescriptor {
public:
    CopyDescriptor()
        : descriptor_(new KYRFileDesriptor(MsgIdClass<&DataFileTypesGUID, CopyTypeNumber>::Get(), L"zelset",
                                           ZEL::String(), CopyTypeValue, CopyTypeFlags)) {
        // This reference is the one the destructor releases; the object is freed by its count and
        // must not be deleted directly.
        descriptor_->AddRef();
    }
    ~CopyDescriptor() { descriptor_->Release(); }
    // A copy would release a reference it never took, so copying is ruled out.
    CopyDescriptor(const CopyDescriptor&) = delete;
    CopyDescriptor& operator=(const CopyDescriptor&) = delete;

    IUnknown* Get() const { return static_cast<IDocFileDescr*>(descriptor_); }

private:
    KYRFileDesriptor* descriptor_;
};

// An open document that becomes its own blank copy at path: first detached from its source file, so that
// nothing written afterwards can reach that file, then emptied, then saved under path.
bool SwitchToCopy(const DocSlot& slot, const ZEL::String& path) {
    ComRef<IKYRDocumentFile> file = ComRef<IUnknown>::Query<IKYRDocumentFile>(slot.document);
    ComRef<IKYRDataDocument> data = ComRef<IUnknown>::Query<IKYRDataDocument>(slot.document);
    // Both interfaces and the content object are obtained before anything is changed, so a false
    // from these early checks leaves the document as it was.
    if (!file || !data)
        return false;
    ComRef<IUnknown> contentObject;
    data->GetContentObject(0, contentObject.Out());
    ComRef<IKYRContentObject> content = contentObject.As<IKYRContentObject>();
    if (!content)
        return false;
    // The order rests on && stopping at the first failure: if the detaching fails, the content is
    // not emptied, and if the emptying fails, nothing is saved. Only S_OK passes, so another
    // success code such as S_FALSE also ends the switch.
    return file->Reset() == S_OK && content->Reset(0) == S_OK &&
           file->SaveAs(path.c_str(), 1, 1, nullptr) == S_OK;
}

// The new data file of each selected document, by the document's view, so that the slots may move while
// the settings are stored.
struct CloneTarget {
    // Serves only as a key to compare with a slot's view; it is not called through and holds no
    // reference.
    IHostDocumentView* view;
    ZEL::String path;
};
using CloneTargets = std::vector<CloneTarget>;

// The result points into targets, so the list must not grow while a result is in use;
// CloneSchedule fills it completely before the first lookup. Null means that the slot has no view
// or that its view was not among those listed. The copying loop skips such a slot, but the
// switching loop treats it as a failure.
const ZEL::String* TargetOf(const CloneTargets& targets, const DocSlot& slot) {
    for (const CloneTarget& target : targets)
        if (slot.view && target.view == slot.view)
            return &target.path;
    return nullptr;
}

} // namespace

void SettingsDialog::CmCloneAll() {
    IKYRApplication* application = KYRGetApplication();
    if (!application)
        return;
    ComRef<IKYRDocumentManager> manager;
    application->GetDocumentManager(manager.Out());
    if (manager)
        CloneAll();
}

bool SettingsDialog::CloneAll() {
    const std::vector<DocSlot>& slots = CurrentRecord().slots;
    // Runs before the unsaved check, so a document that is both signed and modified is reported as
    // signed. Both checks come before the folder dialog, and neither changes anything.
    if (AnyGlpOrSigned(slots)) {
        ShowModuleBox(GetHandle(), GlpCaption, GlpText, Error);
        return false;
    }
    if (AnyModified(slots) || !global->AllDocumentsSaved(slots)) {
        ShowModuleBox(GetHandle(), UnsavedCaption, UnsavedText, Error);
        return false;
    }
    // The folder is looked up even when a save folder is already set, and without it the command
    // ends with no message.
    ZEL::String documents;
    if (!GetUserDocumentsFolder(documents))
        return false;
    if (global->SaveFolder().IsEmpty())
        global->SetSaveFolder(documents);
    wchar_t displayName[DisplayNameLength] = {};
    BROWSEINFOW browser{};
    browser.hwndOwner = GetHandle();
    browser.pszDisplayName = displayName;
    browser.lpszTitle = ModuleText(FolderTitle).c_str();
    browser.ulFlags = BIF_NEWDIALOGSTYLE;
    ZEL::String folder;
    return ZEL::BrowseForFolder(browser, folder) && CloneSchedule(folder);
}

bool SettingsDialog::CloneSchedule(const ZEL::String& folder) {
    global->SetSaveFolder(folder);
    const ZEL::String schedulePath = WithScheduleExtension(InFolder(folder, global->CloneSuffix()));
    hiddenText->SetText(schedulePath);

    // Every new name is settled before anything is saved.
    CloneTargets targets;
    // Gathers whether the schedule file or a data file is already there. It is judged only after
    // the loop, so a bad or repeated name is reported ahead of an occupied folder.
    bool exists = PathExists(schedulePath);
    for (const DocSlot& slot : CurrentRecord().slots) {
        if (!slot.used)
            continue;
        ComRef<IKYRDocumentName> named = ComRef<IUnknown>::Query<IKYRDocumentName>(slot.view);
        if (!named)
            return false;
        ZEL::String title;
        named->GetName(ZEL::BstrOut(title));
        const ZEL::String name = CloneBaseName(title);
        if (!IsUsableFileName(name)) {
            ShowFormattedBox(GetHandle(), UnsavedCaption, BadNameText, title, Error);
            return false;
        }
        const ZEL::String path = WithDataFileExtension(InFolder(folder, name));
        for (const CloneTarget& earlier : targets) {
            // Windows file names ignore case, so "Run" and "run" would be one file and the second
            // copy would overwrite the first.
            if (LowerCase(earlier.path) == LowerCase(path)) {
                ShowFormattedBox(GetHandle(), UnsavedCaption, SameNameText, name, Error);
                return false;
            }
        }
        targets.push_back({slot.view, path});
        exists = exists || PathExists(path);
    }
    if (exists) {
        ShowModuleBox(GetHandle(), NotEmptyCaption, NotEmptyText, Error);
        return false;
    }

    // Must be taken before ValidateSettings, which writes the controls' values into the records.
    const HwTypeRecords backup = *records;
    AutosavePause autosave(*this, *autosaveCheck);
    // With false, the Autosave step that saves documents to their own files is left out, so the
    // sources are not written here.
    if (!ValidateSettings(false))
        return false;

    const CopyDescriptor descriptor;
    for (int i = 0; i < SlotCount; ++i) {
        const DocSlot& slot = CurrentRecord().slots[i];
        // Looked up by the slot's view and not by its index, which may no longer match the order
        // in which targets was filled.
        const ZEL::String* path = slot.used ? TargetOf(targets, slot) : nullptr;
        if (!path)
            continue;
        ComRef<IKYRDocumentFile> file = ComRef<IUnknown>::Query<IKYRDocumentFile>(slot.document);
        if (!file || file->SaveAs(path->c_str(), 1, 1, descriptor.Get()) != S_OK)
            return false;
        // Set only after the save succeeded, so the records do not name a copy that could not be
        // written.
        SetSlotPathInAll(*records, i, *path);
    }

    // The blank copies are on disk by now and the documents are still open on their source files.
    // Answering No leaves them that way; Yes empties each one and saves it over its copy.
    if (ShowModuleBox(GetHandle(), SwitchCaption, SwitchQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        SlotProgress progress(L"Cloning Schedule");
        for (int i = 0; i < SlotCount; ++i) {
            const DocSlot& slot = CurrentRecord().slots[i];
            if (!slot.used)
                continue;
            const ZEL::String* path = TargetOf(targets, slot);
            if (!path || !SwitchToCopy(slot, *path))
                return false;
            SetSlotPathInAll(*records, i, *path);
            if (!progress.Step(i))
                return false;
        }
    }

    if (SubpaneWindow* subpane = global->Proxy().Subpane())
        subpane->RelayoutNames();
    // Has to come before the second ValidateSettings, because that call stores the state of the
    // Autosave check box.
    autosave.Restore();
    if (!ValidateSettings(false))
        return false;
    // Storing the settings took the rows' paths, which name the source files of documents that did not
    // switch; the schedule names the copies.
    for (int i = 0; i < SlotCount; ++i) {
        const DocSlot& slot = CurrentRecord().slots[i];
        if (const ZEL::String* path = slot.used ? TargetOf(targets, slot) : nullptr)
            SetSlotPathInAll(*records, i, *path);
    }
    // A failed write is reported but does not return, so the records are still restored below.
    if (!WriteScheduleFile(schedulePath))
        ShowFormattedBox(GetHandle(), UnsavedCaption, NotSavedText, schedulePath, Error);
    RestoreKeepingSlots(*records, backup);
    return true;
}

} // namespace VexilHorolan
