// The global object's document list: the host documents that join and leave the schedule's slots.
#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/KyrCustomDocuments.h"
#include "framework/interfaces/KyrDocuments.h"
#include "schedule/ComRef.h"
#include "schedule/ModuleBox.h"
#include "schedule/PanelWindow.h"
#include "schedule/TickRunner.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/StringOutArg.h"
#include "utility/StringStream.h"

namespace VexilHorolan {

namespace {

constexpr UINT ClosedCaption = 121;
constexpr UINT ClosedText = 122;

// The view interface of a host document object, as the slots keep it; null for another object.
IHostDocumentView* ViewOf(IUnknown* object) {
    // The pointer serves as an identity: callers compare it with a slot's view or store it there.
    // An object without the interface gives null, which callers must not match against the null
    // views of empty slots.
    ComRef<IHostDocumentView> view = ComRef<IUnknown>::Query<IHostDocumentView>(object);
    return view.Get();
}

// The document's file path, or its title when it has none; empty when it has neither.
ZEL::String PathOrTitle(IUnknown* object) {
    ZEL::String path;
    if (ComRef<IKYRDocumentFile> file = ComRef<IUnknown>::Query<IKYRDocumentFile>(object))
        file->GetPathName(ZEL::BstrOut(path));
    // The title is asked for only when no path came back. IKYRDocumentName is tried only when the
    // object has no ICustomDocument, so a custom document with an empty title yields an empty
    // string, not its name.
    if (path.IsEmpty()) {
        if (ComRef<ICustomDocument> custom = ComRef<IUnknown>::Query<ICustomDocument>(object))
            custom->GetTitle(ZEL::BstrOut(path));
        else if (ComRef<IKYRDocumentName> name = ComRef<IUnknown>::Query<IKYRDocumentName>(object))
            name->GetName(ZEL::BstrOut(path));
    }
    return path;
}

} // namespace

// Gives each hardware-type record a full copy of the live slots. StartOrStop reloads docSlots from
// the current record and RebuildTxList reads the record too, so a change to docSlots without this
// call would be lost at the next start.
void VexilHoroGlobal::CopySlotsToRecords() {
    for (HwTypeSettings& record : hwTypeSettings)
        record.settings.slots = docSlots;
}

HRESULT STDMETHODCALLTYPE VexilHoroGlobal::GetUsedDocCount(LONG, int* count) {
    if (!count)
        return E_POINTER;
    *count = 0;
    // An open document whose slot is not marked as used does not count: with three documents in
    // slots and one of them used, the answer is 1.
    for (const DocSlot& slot : docSlots)
        *count += slot.used && slot.document ? 1 : 0;
    return S_OK;
}

// The object only selects the slot, and with it the path. The timing values belong to the whole
// schedule and read the same for each document that has a slot.
HRESULT STDMETHODCALLTYPE VexilHoroGlobal::GetDocSettingsText(LONG, IUnknown* object, ZEL::IZELString** text,
                                                              ZEL::IZELString** path) {
    return KYRGuarded(E_FAIL, [&]() -> HRESULT {
        IHostDocumentView* view = ViewOf(object);
        const DocSlot* found = nullptr;
        for (const DocSlot& slot : docSlots) {
            if (view && slot.view == view) {
                found = &slot;
                break;
            }
        }
        // Null out pointers are answered like an unknown document, with E_FAIL, before either
        // output is written.
        if (!found || !text || !path)
            return E_FAIL;
        const ScheduleTiming& t = timing;
        ZEL::OStringStream fields;
        // Sixteen values parted by tabs, with no tab at the end; flags are written as 0 or 1 and
        // times as local values. A reader can tell them apart only by position, so the order must
        // not change.
        fields << t.recordSeconds << L'\t' << t.elapsedSeconds << L'\t' << t.gapSeconds << L'\t'
               << t.countdownSeconds << L'\t' << int(t.useFromTo) << L'\t' << int(t.forceEndTime) << L'\t'
               << int(t.armed) << L'\t' << int(t.recordingNow) << L'\t' << t.windowStart.LocalValue() << L'\t'
               << t.waitBegin.LocalValue() << L'\t' << t.fromTime.LocalValue() << L'\t'
               << t.toTime.LocalValue() << L'\t' << t.endTime.LocalValue() << L'\t' << t.days << L'\t'
               << int(t.baselineEnabled) << L'\t' << t.baselineVolts;
        *text = fields.str().GetInterface();
        *path = found->path.GetInterface();
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VexilHoroGlobal::OnDocumentOpened(LONG, IUnknown* object) {
    return KYRGuarded(E_FAIL, [&]() -> HRESULT {
        if (!documentManager)
            return E_FAIL;
        // Starts at 0, so a count that fails without writing a value does not look like a single
        // open document.
        LONG open = 0;
        documentManager->GetDocumentCount(&open);
        // Attached ahead of the checks, so an object refused below is observed as well;
        // OnDocumentClosed likewise detaches before it looks for a slot.
        if (ComRef<IKYRObservable> source = ComRef<IUnknown>::Query<IKYRObservable>(object))
            source->AttachObserver(this);
        ComRef<IHostDataDocument> data = ComRef<IUnknown>::Query<IHostDataDocument>(object);
        if (!data)
            return E_FAIL;
        // A document holds one slot at most; a second opening event for it is refused.
        for (const DocSlot& slot : docSlots) {
            if (slot.document == data.Get())
                return E_FAIL;
        }
        DocSlot* free = nullptr;
        for (DocSlot& slot : docSlots) {
            // A slot that is marked but has no view is passed over, so it is not handed to
            // whichever document opens next.
            if (!slot.view && !slot.marked) {
                free = &slot;
                break;
            }
        }
        if (!free)
            return E_FAIL;
        free->view = ViewOf(object);
        free->document = data.Get();
        free->path = PathOrTitle(object);
        if (free->path.IsEmpty())
            return E_FAIL;
        // Only a document that is alone in the host joins the schedule by itself. Later ones get a
        // slot, but this method does not mark them as used, so RebuildTxList leaves them out.
        if (open == 1) {
            free->used = true;
            RedetectHardware();
            HwPrepare(data.Get());
            HwRemoteLow(data.Get());
        }
        CopySlotsToRecords();
        // The first document accepted becomes the recorded one and stays so until it closes; later
        // openings do not replace it.
        if (!recordedDocument)
            recordedDocument = data.Get();
        return S_OK;
    });
}

// Later slots move up by one and an empty slot is added at the end: removing index 1 from A, B, C
// leaves A, C, empty. The index must be valid. Positions stored in txList no longer fit
// afterwards, so the list has to be rebuilt.
void VexilHoroGlobal::RemoveSlot(int index) {
    docSlots.erase(docSlots.begin() + index);
    docSlots.resize(SlotCount);
}

HRESULT STDMETHODCALLTYPE VexilHoroGlobal::OnDocumentClosed(LONG, IUnknown* object) {
    return KYRGuarded(E_FAIL, [&]() -> HRESULT {
        if (ComRef<IKYRObservable> source = ComRef<IUnknown>::Query<IKYRObservable>(object))
            source->RemoveObserver(this);
        IHostDocumentView* view = ViewOf(object);
        ComRef<IHostDataDocument> data = ComRef<IUnknown>::Query<IHostDataDocument>(object);
        // Cleared before the slots are handled, so that a successor can be chosen at the end from
        // the slots that remain.
        if (data && recordedDocument == data.Get())
            recordedDocument = nullptr;
        if (data && runner->PodClaim() == data.Get())
            runner->ReleasePod();

        int removed = -1;
        // With a null view the loop does not run at all; otherwise it would match the null views
        // of empty slots. removed then stays -1 and the call ends in E_FAIL.
        for (int i = 0; view && i < static_cast<int>(docSlots.size()); ++i) {
            DocSlot& slot = docSlots[i];
            if (slot.view != view)
                continue;
            removed = i;
            // The hardware is put to rest while the slot still holds the document, since the
            // pointers are cleared further down. GetHardwareCount gives -1 on failure, which the
            // test treats like no hardware.
            if (slot.used && slot.document && txList.Count() > 0 && GetHardwareCount(slot.document) > 0) {
                HwTxOffAndWait(recordedDocument, false);
                HwPrepare(slot.document);
                HwRemoteLow(slot.document);
            }
            // Losing a document that the schedule uses ends the whole schedule. Everything is
            // stopped and redrawn before the message appears.
            if (HasPanel() && slot.used) {
                StopAllDocuments();
                Stop(0);
                GetPanel()->Redraw();
                HWND owner = nullptr;
                if (application)
                    application->GetMainWindow(&owner);
                ShowModuleBox(owner, ClosedCaption, ClosedText, MB_OK | MB_ICONERROR);
            }
            // Cleared before the scan below, so the closing document no longer counts as a used
            // one.
            slot.used = false;
            slot.view = nullptr;
            slot.document = nullptr;
            slot.marked = false;
        }

        bool anyUsed = false;
        for (const DocSlot& slot : docSlots)
            anyUsed = anyUsed || slot.used;
        LONG open = 0;
        // UpdateDocumentList(false) closes the panel and clears showPanel, so the rebuild of an
        // open panel further down is then skipped.
        if ((documentManager && SUCCEEDED(documentManager->GetDocumentCount(&open)) && open == 1) || !anyUsed)
            UpdateDocumentList(false);
        if (removed < 0)
            return E_FAIL;

        // The order matters: the slots shift first, the records then take the new list, and
        // RebuildTxList reads it from the record.
        RemoveSlot(removed);
        CopySlotsToRecords();
        // The open panel shows the shortened list; its timer and the current transmitter stay.
        if (HasPanel() && showPanel) {
            RebuildTxList();
            ShowScheduleOnPanel();
            // The position is kept while it still lies in the shortened list. With currentTx 2 and
            // two entries left, the rotation goes back to 0.
            SetState(running, currentTx < txList.Count() ? currentTx : 0);
        } else if (HasPanel()) {
            UpdateDocumentList(false);
        }
        // The recorded document has closed, so the first used slot that holds a document takes its
        // place; with none, it stays null.
        if (!recordedDocument) {
            for (const DocSlot& slot : docSlots) {
                if (slot.used && slot.document) {
                    recordedDocument = slot.document;
                    break;
                }
            }
        }
        return S_OK;
    });
}

} // namespace VexilHorolan
