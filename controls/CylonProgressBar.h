// A busy indicator: a block that sweeps along a bar on a timer, for waits without a predictable end.
// It draws with the progress-bar visual style when theme data can be opened, and otherwise as a sunken
// trough with a block that fades from a strong green at its leading end to a light green.
#pragma once

#include "controls/CylonMotion.h"
#include "owl/Color.h"
#include "owl/Gauge.h"

namespace ZELControls {

class ZELCylonProgressBar : public OWL::TGauge {
public:
    static constexpr int ControlId = 1116;
    static constexpr OWL::TColor Strong{79, 163, 65};
    static constexpr OWL::TColor Light{217, 239, 200};

    // Attaches to the parent dialog's control 1116.
    ZELCylonProgressBar(OWL::TWindow* parent, OWL::TColor background);

    // Starts or stops the animation timer (10 ms).
    void Animate(bool run);
    // The block back at the start, forward, and repainted.
    void Reset();
    // Stops and resets the bar, then enables or disables it; true when it was disabled before.
    bool EnableWindow(bool enable) override;

    bool IsRunning() const { return running_; }
    const CylonMotion& GetMotion() const { return motion_; }
    void SetEndMode(int mode) { motion_.endMode = mode; }
    OWL::TColor LeftEndColour() const { return motion_.swapped ? Strong : Light; }
    OWL::TColor RightEndColour() const { return motion_.swapped ? Light : Strong; }

protected:
    void Paint(OWL::TDC& dc, bool erase, OWL::TRect& rect) override;

private:
    void EvTimer(UINT id);
    void PaintBlock(OWL::TDC& dc, const OWL::TRect& block, bool themed);

    CylonMotion motion_;
    bool running_ = false;
    UINT interval_ = 10;
    UINT_PTR timerId_ = 1;
    OWL::TColor background_;

    DECLARE_RESPONSE_TABLE(ZELCylonProgressBar);
};

} // namespace ZELControls
