// The font of gadget windows (status and tool bars, tip windows): the system's status font.
#pragma once

#include "owl/Font.h"

namespace OWL {

class TGadgetWindowFont : public TFont {
public:
    // The stock GUI font when the system's metrics are not available.
    TGadgetWindowFont();
};

} // namespace OWL
