// The extension's one global schedule object: the handler of its commands, host events and messages, its
// class object and host singleton, and the holder of the whole live schedule.
#pragma once

#include "controls/WindowPlacement.h"
#include "framework/EventMap.h"
#include "schedule/GlobalSingletonBase.h"
#include "schedule/HwTypeSettings.h"
#include "schedule/IdList.h"
#include "schedule/ScheduleTiming.h"
#include "utility/IUnknownArray.h"

#include <memory>

struct IKYRApplication;
struct IKYRCommand;
struct IKYRDocumentManager;
struct IHostDataDocument;

namespace OWL {
class TWindow;
}

namespace VexilHorolan {

class HwTypeProxyBase;
class PanelWindow;

class VexilHoroGlobal : public GlobalSingletonBase {
public:
    VexilHoroGlobal();
    // Touches no host object: Term has let go of them.
    ~VexilHoroGlobal() override;

    HRESULT STDMETHODCALLTYPE Init(IUnknown* host) override;
    HRESULT STDMETHODCALLTYPE Term() override;

    // Replace the proxy by one of the named kind over the records; hwKind stays as it is.
    void SetHwTypeNone(HwTypeRecords& records);

    // The window that parents the extension's dialogs: the host's main window as a window object; null
    // when the host has none.
    OWL::TWindow* GetMainWindowObject();
    // The proxy's status panel; null when it has none.
    PanelWindow* GetPanel() const;
    HwTypeProxyBase& Proxy() const { return *hwProxy; }
    // The record of the current hardware kind.
    ScheduleSettings& CurrentRecord() { return hwTypeSettings[hwKind].settings; }

    bool IsRunning() const { return running; }
    void SetAutosave(bool value) { autosave = value; }
    void SetMonitorMode(bool value) { monitorMode = value; }

    // The live schedule.
    std::vector<DocSlot> docSlots;
    IdList txList;
    bool openingRowDocument = false;
    bool txAlwaysActive = false;
    ZEL::String cloneSuffix;
    bool autosaveReady = false;
    ZEL::Time windowStart;
    ZEL::Time windowEnd;
    // Owned references.
    InterfaceArray<IKYRCommand> commands;
    IKYRApplication* application = nullptr;
    IKYRDocumentManager* documentManager = nullptr;
    // One record per hardware kind, indexed by the kind.
    HwTypeRecords hwTypeSettings;
    ScheduleTiming timing;
    WindowPlacement settingsDialogPlacement;
    WindowPlacement panelPlacement;
    // The document whose slot is being recorded; not owned.
    IHostDataDocument* recordedDocument = nullptr;
    bool running = false;
    bool addComments = false;
    bool startQuestionAsked = false;
    bool showPanel = true;
    bool showPanelBefore = true;
    bool autosave = false;
    bool monitorMode = false;
    int hwKind = HwNone;
    int currentTx = -1;
    bool scheduleFromFile = false;

protected:
    KYR_DECLARE_EVENT_MAP(VexilHoroGlobal);

private:
    void ReplaceProxy(HwTypeProxyBase* proxy);
    // Takes this object off the document manager and every open document.
    void StopObserving();
    void ReleaseHostObjects();
    void RemoveCommands();

    std::unique_ptr<HwTypeProxyBase> hwProxy;
    // The window object made for a main window that had none.
    std::unique_ptr<OWL::TWindow> mainWindowObject;
};

} // namespace VexilHorolan
