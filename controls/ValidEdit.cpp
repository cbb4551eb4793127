/*
 * Passes the edit itself to ValidControl as the window to mark.
 */
#include "controls/ValidEdit.h"

ValidEdit::ValidEdit(OWL::TWindow* parent, int resourceId, UINT textLimit)
    : StringEdit(parent, resourceId, textLimit), ValidControl(this) {}
