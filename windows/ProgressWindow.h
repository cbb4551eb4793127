// The host's progress window for the long operations over the document slots.
#pragma once

#include "framework/interfaces/KyrProgress.h"
#include "utility/String.h"

// Asks the host's progress service for a new progress window; *window stays null when the host has no
// such service. The caller owns the window's reference.
void CreateProgressWindow(IKYRProgressWindow** window, const ZEL::String& title, const ZEL::String& text);
