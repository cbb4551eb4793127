/*
 * Hands the base dialog a copy of a template loaded here, while the module pointer is passed on
 * unchanged, null included.
 */
#include "controls/DialogBase.h"
#include "controls/LibraryModule.h"
#include "owl/DialogRes.h"

namespace ZEL {

DialogBase::DialogBase(OWL::TWindow* parent, OWL::TResId resId, OWL::TModule* module)
    : TDialog(parent, OWL::TDialogRes((module ? *module : LibraryModule()).GetHandle(), resId).Copy(),
              module) {}

} // namespace ZEL
