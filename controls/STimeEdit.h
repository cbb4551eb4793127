// The time edit of the time and unit pair: the value shown in the form of its unit, the typed text
// checked as it changes, and problems shown on its error marker.
#pragma once

#include "controls/ErrorProvider.h"
#include "controls/TimeControl.h"
#include "controls/TimeSetting.h"
#include "controls/TimeUnits.h"

#include <memory>

namespace ZELTimeUnitCtrl {

class STimeEdit : public ZELTimeGUI::TSSTimeControl {
public:
    // The notification code with which the parent hears of every change of the text: WM_NOTIFY's own.
    static constexpr UINT TextChangedCode = WM_NOTIFY;

    // The edit takes the marker over.
    STimeEdit(OWL::TWindow* parent, int resourceId, std::unique_ptr<ZELControls::ErrorProvider> marker);
    ~STimeEdit() override;

    // Shows the setting's value (in its unit) in the unit's form, or the setting's text when its error
    // is not 0; errors other than the unit's own (3) go on the marker.
    void SetTime(const TimeSetting& setting);
    // The syntax, then the range in seconds.
    ValidationResult Check();
    ValidationResult CheckSyntax();
    void ShowError(bool show, const ZEL::String& title, const ZEL::String& text);
    // The marker's title and text for codes 1, 2, 4 and 5; code 3 is the combo's to show.
    void ShowValidationError(int code);
    void SetRange(double minimum, double maximum);
    // Shows or hides the marker and enables or disables the edit; the Windows answer.
    bool EnableEdit(bool enable, bool showMarker);

    void FormatHMS(wchar_t* buffer, int size, double value) override;
    void FormatMS(wchar_t* buffer, int size, double value) override;

    double GetMinimum() const { return minimum_; }
    double GetMaximum() const { return maximum_; }
    const TimeSetting& GetSetting() const { return setting_; }
    ZELControls::ErrorProvider* GetMarker() const { return marker_.get(); }
    // The text read as seconds, by the edit's unit.
    double ToSeconds() const;
    ValidationResult RangeCheck() const;

private:
    std::wstring Text() const;
    void ApplyUnit();
    // The marker shows the title and text of a code.
    void ShowCodeError(int code);
    void OnChange();
    void OnKillFocus();

    std::unique_ptr<ZELControls::ErrorProvider> marker_;
    TimeSetting setting_;
    double minimum_ = 0.0;
    double maximum_ = 0.0;

    friend class TimeUnitsCtrl;
    DECLARE_RESPONSE_TABLE(STimeEdit);
};

} // namespace ZELTimeUnitCtrl
