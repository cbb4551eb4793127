// The status panel of schedules without hardware or with the stimulator: the schedule's summary, what is
// recorded now and when the next recording starts, a progress gauge and a busy bar, the Start/Stop
// Schedule button, the Settings button and help. Its Start button runs the last checks against the data
// documents before the engine starts; its timer steps the schedule, and while it runs the computer is
// kept awake.
#pragma once

#include "controls/PersistantWnd.h"
#include "framework/EventMap.h"
#include "windows/HoroMiniwinBase.h"
#include "windows/StatusLines.h"

#include <memory>

struct IHostDataDocument;

namespace OWL {
class TBitmap;
}
namespace ZELControls {
class TBmpTxtButton;
class ZELCylonProgressBar;
} // namespace ZELControls

namespace VexilHorolan {

class VexilHoroMiniwin : public HoroMiniwinBase, public PersistantWnd {
public:
    static constexpr int StartStopButtonId = 1096;
    static constexpr int SettingsButtonId = 1115;
    static constexpr int HelpButtonId = 1164;
    static constexpr int NowLineId = 1123;
    static constexpr int NextLineId = 1122;
    static constexpr int StatusCaptionId = 1136;
    static constexpr int SecondCaptionId = 1137;
    static constexpr int ButtonFrameId = 1144;
    static constexpr int BusyBarId = 1116;
    static constexpr UINT_PTR TimerId = 1;

    // The window id pair {first, second} keeps the panel's place with the host.
    VexilHoroMiniwin(OWL::TWindow* parent, VexilHoroGlobal* global, int resourceId, ULONG first,
                     ULONG second = 0);
    ~VexilHoroMiniwin() override;

    bool IsStopped(bool& stopped) override;
    bool ShowStopped() override;
    bool ShowRunning() override;
    bool ResetStatus() override;
    // False, with the busy bar running, while a recording is being checked (countdown below 0).
    bool UpdateStatus(double countdownSeconds, double elapsedSeconds, double recordSeconds, bool windowed,
                      bool fifth) override;
    bool OnScheduleStarted() override;
    bool OnScheduleStopped() override;
    bool UpdateCaption(IUnknown* subject, int ignored) override;

    // Asks before a running schedule is ended by closing.
    bool CanClose() override;

    ZELControls::TBmpTxtButton& StartStopButton() const { return *startStopButton_; }
    ZELControls::ZELCylonProgressBar& BusyBar() const { return *busyBar_; }

protected:
    // Enables the Start/Stop button unless the host is busy or, with no schedule running, the recorded
    // document samples; draws nothing.
    void Paint(OWL::TDC& dc, bool erase, OWL::TRect& rect) override;
    void SetupWindow() override;
    void CleanupWindow() override;

    void ToggleSchedule();
    void CmSettings();
    void CmHelp();
    void EvDestroy();

    // The checks of the panel's own hardware for a scheduled document, before the others; false refuses
    // the start, and the check has told the user why.
    virtual bool HardwareCanStart(IHostDataDocument*) { return true; }
    // The two status lines for the times of UpdateStatus.
    virtual StatusLines MakeLines(double countdownSeconds, double elapsedSeconds, double recordSeconds);
    // A warning balloon at the Start/Stop button.
    void ShowStartBalloon(UINT titleId, UINT textId);
    void ShowHelpTopic(const wchar_t* topic);

    DECLARE_RESPONSE_TABLE(VexilHoroMiniwin);
    KYR_DECLARE_EVENT_MAP(VexilHoroMiniwin);

private:
    LONG OnPathChanged(LONG_PTR subject, LONG_PTR second);
    // The checks of a start against every scheduled document; false when the start is refused.
    bool DocumentsCanStart();
    void ShowButtonState(bool stopped);
    void ShowCaptions(int command);
    void ShowBusyBar(int command);

    std::unique_ptr<OWL::TBitmap> startGlyph_;
    std::unique_ptr<OWL::TBitmap> stopGlyph_;
    OWL::TStatic* nowLine_;
    OWL::TStatic* nextLine_;
    ZELControls::TBmpTxtButton* startStopButton_;
    OWL::TStatic* buttonFrame_;
    ZELControls::ZELCylonProgressBar* busyBar_;
    ZELControls::TBmpTxtButton* helpButton_;
    UINT_PTR timer_ = 0;
    bool stopped_ = true;
    ShownAs captionsShownAs_;
    ShownAs busyBarShownAs_;
};

} // namespace VexilHorolan
