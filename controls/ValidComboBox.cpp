/*
 * Builds a combo box and hands its own window pointer to ValidControl, which later switches its
 * font.
 */
#include "controls/ValidComboBox.h"

ValidComboBox::ValidComboBox(OWL::TWindow* parent, int resourceId)
    : TComboBox(parent, resourceId, 0), ValidControl(this) {}

ValidComboBox::ValidComboBox(OWL::TWindow* parent, int id, int x, int y, int w, int h, DWORD style,
                             UINT textLimit)
    : TComboBox(parent, id, x, y, w, h, style, textLimit), ValidControl(this) {}
