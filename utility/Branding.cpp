#include "utility/Branding.h"

namespace ZEL {

// The branding table has no rows yet, so every text keeps its tokens.
void ApplyBranding(String&, HINSTANCE) {}

} // namespace ZEL
