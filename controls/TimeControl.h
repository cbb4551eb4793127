// An edit that holds one number and shows it as h:mm:ss, as a decimal number, as an integer or as m:ss,
// with the user's decimal and time separators. It reads the typed text back into the number, swallows
// the letter keys, and tells its parent about changes (code 0x0300) and the Enter key (code 0x0200).
#pragma once

#include "controls/TimeValueText.h"
#include "owl/Edit.h"
#include "utility/String.h"

namespace ZELTimeGUI {

class TSSTimeControl : public OWL::TEdit {
public:
    enum DisplayMode { HoursMinutesSeconds = 0, DecimalNumber = 1, WholeNumber = 2, MinutesSeconds = 3 };
    // The notification codes the parent's table sees.
    static constexpr UINT ChangeCode = EN_CHANGE;
    static constexpr UINT EnterCode = EN_KILLFOCUS;

    // Binds to the dialog's edit, without a text limit.
    TSSTimeControl(OWL::TWindow* parent, int resourceId);

    // The value, with the decimals, step and fraction style that the step gives; the text is written only
    // once a value has been set.
    void SetValueAndStep(double value, double step);
    void SetValueAndMode(double value, int mode);
    double GetValue();
    void StepBy(double delta);
    void Refresh();
    void Reset();

    // The value in the decimal form, at most 98 characters.
    ZEL::String FormatNumber(double value) const;
    // Writes the formatted value into the window when it differs from the text there.
    void UpdateText();
    // Reads the window text back into the value.
    void ParseText();
    // Enter and the letter keys.
    bool PreProcessMsg(MSG& msg) override;

    // The clock forms, written into a buffer of size characters (cut to fit, always terminated).
    virtual void FormatHMS(wchar_t* buffer, int size, double value);
    virtual void FormatMS(wchar_t* buffer, int size, double value);

    int GetDisplayMode() const { return displayMode_; }
    int GetDecimals() const { return decimals_; }
    double GetStep() const { return step_; }
    int GetFractionStyle() const { return fractionStyle_; }
    bool IsValueSet() const { return valueSet_; }
    wchar_t DecimalSeparator() const { return decimalSeparator_; }
    wchar_t TimeSeparator() const { return timeSeparator_; }

protected:
    void OnChange();
    // Passes the parent a WM_NOTIFY of a code, as if the edit had sent it.
    void NotifyParent(UINT code, HWND from);
    NumberFormat CurrentFormat() const { return {decimals_, fractionStyle_, decimalSeparator_}; }
    static void CopyText(const std::wstring& text, wchar_t* buffer, int size);

    int displayMode_ = HoursMinutesSeconds;
    int fractionStyle_ = PadFraction;
    double value_ = 0.0;
    bool valueSet_ = false;
    bool updating_ = false;
    wchar_t decimalSeparator_;
    wchar_t timeSeparator_;
    int decimals_ = 6;
    double step_ = 0.000001;

    DECLARE_RESPONSE_TABLE(TSSTimeControl);
};

} // namespace ZELTimeGUI
