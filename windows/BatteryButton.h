// A small bitmap button that shows the battery level of one pod transmitter: its glyph follows the
// transmitter's status, resting the mouse on it shows a balloon with the transmitter's number, battery
// and time of the last check, and a click starts or stops a battery test of that one transmitter. All
// battery buttons share the global object's battery-test flag and the pod owner, so one test runs at a
// time.
#pragma once

#include "controls/BmpTxtButton.h"
#include "owl/Bitmap.h"

#include <memory>

struct IHostDataDocument;

namespace VexilHorolan {

class VexilHoroGlobal;

// The window whose Run/Stop buttons follow the buttons' own tests.
class BatteryTestOwner {
public:
    // A battery button's own test has ended.
    virtual void ShowRunButton() = 0;

protected:
    ~BatteryTestOwner() = default;
};

class BatteryButton : public ZELControls::TBmpTxtButton {
public:
    static constexpr UINT_PTR TestTimerId = 1;
    static constexpr UINT TestTickMilliseconds = 500;
    // A transmitter whose status stays unknown is given up after this long.
    static constexpr double TestLimitSeconds = 120.0;

    BatteryButton(OWL::TWindow* parent, VexilHoroGlobal* global, int id, int width, int height,
                  const ZEL::String& text, int x, int y);
    // Ends a test that still runs, as the end of a test does.
    ~BatteryButton() override;

    // Transmitters outside 0 to 11 are ignored.
    void SetTxIndex(int index);
    int GetTxIndex() const { return tx_; }
    void SetOwnerSubpane(BatteryTestOwner* owner) { owner_ = owner; }

    // The glyph of the transmitter's current status.
    void RefreshLevel();
    // During a test: the glyph of the last status other than unknown, the empty battery before one.
    void ShowLatchedLevel();
    // The transmitter's status is valid from now on.
    void MarkStatusValid();
    // Ends this button's test for good: no later tick of it does anything.
    void EndBatteryTest();
    void ShowStatusBalloon();

    bool IsTesting() const { return testTimer_ != 0; }
    // The glyph shown: the bitmap resource id, 0 before the first.
    int ShownGlyph() const { return shownGlyph_; }
    const ZEL::String& StatusText() const { return tooltipText_; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void SetupWindow() override;
    LRESULT EvNotify(UINT id, NMHDR& header) override;

private:
    void EvTimer(UINT id);
    LRESULT EvSetCursor();
    void OnMouseMove(const OWL::TPoint& point);
    void OnLButtonUp();
    void StartTest(IHostDataDocument* document);
    // REMOTE low, the flag cleared and the pod given back: the pod as it is between tests.
    void ResetPod(IHostDataDocument* document);
    void ShowGlyph(int resourceId);
    OWL::TBitmap* Bitmap(int resourceId) const;

    ZEL::String tooltipText_;
    OWL::TPoint lastPoint_;
    bool balloonShown_ = false;
    VexilHoroGlobal* global_;
    int tx_ = 0;
    UINT_PTR testTimer_ = 0;
    std::unique_ptr<OWL::TBitmap> full_, twoThirds_, low_, unknown_, empty_;
    double elapsed_ = 0.0;
    int shownGlyph_ = 0;
    BatteryTestOwner* owner_ = nullptr;

    DECLARE_RESPONSE_TABLE(BatteryButton);
};

// The glyph resources by status code: the current status and, during a test, the latched one.
int CurrentStatusGlyph(int status);
int LatchedStatusGlyph(int status);

} // namespace VexilHorolan
