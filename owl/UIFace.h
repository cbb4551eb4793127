// The face of a text in a state: normal, or disabled and embossed in the 3D highlight and shadow colours.
#pragma once

#include "owl/DC.h"

#include <string>

namespace OWL {

class TUIFace {
public:
    enum TState { Normal, Disabled };

    TUIFace(const TRect& face, const wchar_t* text, UINT format)
        : face_(face), text_(text ? text : L""), format_(format) {}

    // Whether the system's colours can show an embossed text.
    static bool Has3dEffects();

    void Paint(TDC& dc, TState state) const;

private:
    TRect face_;
    std::wstring text_;
    UINT format_;
};

} // namespace OWL
