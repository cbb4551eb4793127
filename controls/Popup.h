// A small pop-up window that shows a text near the cursor, on the pale yellow of tips.
#pragma once

#include "owl/Color.h"
#include "owl/DC.h"
#include "owl/Font.h"
#include "owl/Window.h"
#include "utility/String.h"

#include <memory>

namespace ZEL {

class Popup : public OWL::TWindow {
public:
    // Sized to its text (at most 300 pixels wide), created at the point moved by (2, 2) and shown without
    // taking the focus while the host application is visible.
    Popup(const OWL::TPoint& position, OWL::TWindow* parent, const String& text);
    ~Popup() override;

    bool Create() override;

    static constexpr OWL::TColor Background{255, 255, 225};

    // Where a popup of a size goes: left of the work area's right edge by 10 pixels at most, and above
    // the point when it would reach below the work area.
    static OWL::TPoint PlaceInWorkArea(const OWL::TPoint& position, const OWL::TSize& size,
                                       const OWL::TRect& workArea);

protected:
    const wchar_t* GetClassName() override { return L"ZEL_Popup"; }
    void SetupWindow() override;
    void Paint(OWL::TDC& dc, bool erase, OWL::TRect& rect) override;

private:
    LRESULT EvEraseBackground(WPARAM dc);

    String text_;
    std::unique_ptr<OWL::TFont> font_;
    OWL::TPoint position_;

    DECLARE_RESPONSE_TABLE(Popup);
};

} // namespace ZEL
