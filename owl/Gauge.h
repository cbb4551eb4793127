// A gauge: a bar that shows a value between the bounds of a range, painted by the object.
#pragma once

#include "owl/Color.h"
#include "owl/Control.h"
#include "owl/DC.h"

namespace OWL {

class TGauge : public TControl {
public:
    TGauge(TWindow* parent, const wchar_t* title, int id, int x, int y, int w, int h,
           TModule* module = nullptr);
    TGauge(TWindow* parent, int resourceId, TModule* module = nullptr);

    void SetRange(int minimum, int maximum);
    void GetRange(int& minimum, int& maximum) const {
        minimum = min_;
        maximum = max_;
    }
    // Clamped to the range; repaints.
    void SetValue(int value);
    int GetValue() const { return value_; }
    void SetColor(TColor color) { color_ = color; }

protected:
    // A sunken trough, and the share of the value filled in the bar colour.
    void Paint(TDC& dc, bool erase, TRect& rect) override;

private:
    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
    TColor color_ = TColor::System(COLOR_HIGHLIGHT);

    DECLARE_RESPONSE_TABLE(TGauge);
};

} // namespace OWL
