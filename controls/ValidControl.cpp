/*
 * Remembers the font choice and sends WM_SETFONT only when it changes.
 */
#include "controls/ValidControl.h"
#include "controls/GuiFonts.h"

void ValidControl::SetNormalFont(bool normal) {
    if (normal == normalFont_)
        return;
    normalFont_ = normal;
    const OWL::TFont& font = normal ? NormalGuiFont() : UnderlinedGuiFont();
    // TRUE makes the control redraw at once.
    if (control_ && control_->GetHandle())
        control_->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetHandle()), TRUE);
}
