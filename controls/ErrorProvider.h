// A 12 by 12 sign beside a dialog field that marks the field as invalid, and explains why in a balloon
// (or a small text popup) when the mouse rests on it or the user clicks it.
#pragma once

#include "controls/Popup.h"
#include "owl/Bitmap.h"
#include "owl/Static.h"
#include "utility/String.h"

#include <memory>

namespace ZELControls {

class ErrorProvider : public OWL::TStatic {
public:
    // Style bits: one of each group is set.
    enum StyleBit : unsigned {
        PopBalloon = 0x01, // a mouse move or a button press pops a balloon
        PopText = 0x02,    // hovering pops a text popup near the cursor
        PopNothing = 0x04, // nothing pops up
        ErrorSign = 0x08,  // bitmap 206
        InfoSign = 0x10,   // bitmap 207
    };
    static constexpr unsigned DefaultStyle = PopBalloon | ErrorSign;

    // Attaches to the dialog's static control; hidden until SetError shows it.
    ErrorProvider(OWL::TWindow* parent, int resourceId);
    ErrorProvider(OWL::TWindow* parent, int id, const OWL::TPoint& position, const OWL::TSize& size,
                  unsigned style);
    ~ErrorProvider() override;

    // Shows or hides the marker; the title and the text are what the next balloon or popup says.
    void SetError(bool show, const ZEL::String& title, const ZEL::String& text);
    // Sets one style bit and clears the others of its group, then repaints; any other value only repaints.
    void SetStyle(unsigned bit);
    unsigned GetMarkerStyle() const { return style_; }
    const ZEL::String& GetTitle() const { return title_; }
    const ZEL::String& GetText() const { return text_; }
    void ShowBalloon();

    // The rules that keep one bit of each group set.
    static unsigned NormalisedStyle(unsigned style);
    static unsigned WithStyleBit(unsigned style, unsigned bit);

protected:
    void SetupWindow() override;
    void Paint(OWL::TDC& dc, bool erase, OWL::TRect& rect) override;

private:
    void EvMouseMove(UINT keys, const OWL::TPoint& point);
    void EvButtonDown();
    LRESULT EvMouseLeave();
    void EvTimer(UINT id);
    void StartPopupTimer();
    void DestroyPopup();

    unsigned style_;
    OWL::TBitmap errorSign_;
    OWL::TBitmap infoSign_;
    ZEL::String title_;
    ZEL::String text_;
    OWL::TPoint lastPop_;
    std::unique_ptr<ZEL::Popup> popup_;
    bool popupShown_ = false;
    int elapsed_ = 0;
    bool tracking_ = false;

    DECLARE_RESPONSE_TABLE(ErrorProvider);
};

} // namespace ZELControls
