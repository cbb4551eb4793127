/*
 * Builds the gadget font by passing the status font's metrics member to TFont's lookup.
 */
#include "owl/GadgetWindowFont.h"

namespace OWL {

TGadgetWindowFont::TGadgetWindowFont() : TFont(SystemFontDescription(&NONCLIENTMETRICSW::lfStatusFont)) {}

} // namespace OWL
