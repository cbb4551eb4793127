/*
 * Restricts an edit to whole numbers through the ES_NUMBER style, an optional range validator and
 * a test of the complete text.
 */
#include "controls/IntEdit.h"
#include "controls/NumberText.h"
#include "owl/RangeValidator.h"

IntEdit::IntEdit(OWL::TWindow* parent, int resourceId) : ValidatingEdit(parent, resourceId) {
    Attr.Style |= ES_NUMBER;
}

IntEdit::IntEdit(OWL::TWindow* parent, int resourceId, long minimum, long maximum)
    : IntEdit(parent, resourceId) {
    SetRange(minimum, maximum);
}

void IntEdit::SetupWindow() {
    ValidatingEdit::SetupWindow();
    // A control from a dialog resource already has its window, which Attr.Style no longer affects,
    // so the style is set on the window too.
    ModifyStyle(0, ES_NUMBER);
}

void IntEdit::SetRange(long minimum, long maximum) {
    SetValidator(new OWL::TRangeValidator(minimum, maximum));
}

bool IntEdit::IsNumber() {
    return ZELControls::IsWholeLong(NumberText().c_str());
}
