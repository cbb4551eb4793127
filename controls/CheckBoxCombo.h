// A menu combo whose ordinary entries each carry a check box.
//
// The drop-down list stays open while the user ticks entries. The combo's text, as any caller reads it,
// is the checked entries' texts joined by the user's list separator, and every change of a check reaches
// the parent as a WM_COMMAND with the notification code CheckChangedCode. Optional all and none entries
// tick or clear every entry at once. An entry's check state is its item data; separators and the all and
// none entries have none.
#pragma once

#include "controls/MenuCombo.h"
#include "utility/String.h"

#include <uxtheme.h>
#include <vsstyle.h>

namespace ZELControls {

class CheckBoxCombo : public MenuCombo::MenuCombo {
public:
    // The notification code of a changed check.
    static constexpr UINT CheckChangedCode = 0x300;

    CheckBoxCombo(OWL::TWindow* parent, int id, int x, int y, int w, int h, OWL::TModule* module = nullptr);
    CheckBoxCombo(OWL::TWindow* parent, int resourceId, OWL::TModule* module = nullptr);
    ~CheckBoxCombo() override;

    // Stores the state as the entry's item data and answers that result (negative: nothing changed).
    // A changed state notifies the parent when asked; the text is rebuilt either way.
    virtual int SetChecked(int index, bool state, bool notify);
    // False also for an index the list does not have.
    virtual bool IsChecked(int index) const;
    // Ticks or clears every entry that has a check box, then notifies the parent once.
    virtual void SetAllChecked(bool state);
    // Rebuilds the text when a check changed since it was last built, and sets it as the combo's text.
    virtual void UpdateText();

    int GetAllEntryIndex() const { return allEntry_; }
    int GetNoneEntryIndex() const { return noneEntry_; }

    void SubclassListBox() override;

    // The themed check-box state, and the classic frame-control state, of a checked or clear entry.
    static int ThemedCheckState(bool checked) { return checked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL; }
    static UINT ClassicCheckState(bool checked) {
        return DFCS_BUTTONCHECK | DFCS_HOT | DFCS_FLAT | DFCS_MONO | (checked ? DFCS_CHECKED : 0);
    }

protected:
    void SetupWindow() override;

    // The all and none entries (texts 18844 and 18845), then a separator without text.
    void AddAllNoneEntries();
    // Whether the entry carries a check box of its own: not a separator, the all or the none entry.
    bool HasCheckBox(int index) const;
    // The text is rebuilt at the next UpdateText.
    void MarkTextStale() { textCurrent_ = false; }
    bool IsTextCurrent() const { return textCurrent_; }
    // Stores and shows a newly built text.
    void SetDisplayText(const ZEL::String& text);
    // The WM_COMMAND of a changed check to the parent.
    void NotifyParent();

    LRESULT EvGetText(WPARAM size, LPARAM buffer);
    LRESULT EvGetTextLength();
    void DrawItem(UINT controlId, const DRAWITEMSTRUCT& item);
    LRESULT EvThemeChanged();

    DECLARE_RESPONSE_TABLE(CheckBoxCombo);

private:
    void OpenTheme();
    void CloseTheme();
    void DrawCheckBox(OWL::TDC& dc, const OWL::TRect& box, bool checked);

    ZEL::String displayText_;
    bool textCurrent_ = false;
    int allEntry_ = -1;
    int noneEntry_ = -1;
    HTHEME theme_ = nullptr;
};

// The separator between the texts of checked entries: the user's list separator (";" when the user has
// none) and one space.
ZEL::String CheckedTextSeparator(const wchar_t* listSeparator);

// A text of the string table of a module, or of the host application's when the module lacks it.
ZEL::String LoadTextOrHostText(HINSTANCE module, UINT id);

} // namespace ZELControls
