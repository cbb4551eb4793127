// The unit combo box of the time and unit pair. It owns the time edit, lists the units from its first to
// its last, converts the edit's value when the user picks another unit, and checks the edit's text
// against the unit and the range; the owner exchanges the duration with it as a TimeSetting.
#pragma once

#include "controls/STimeEdit.h"
#include "controls/TimeSetting.h"
#include "controls/TimeUnits.h"
#include "controls/ValidComboBox.h"
#include "utility/String.h"

#include <memory>

namespace ZELTimeUnitCtrl {

class TimeUnitsCtrl : public ValidComboBox {
public:
    enum Options : unsigned {
        ShowBalloonTips = 1,      // a unit that does not fit the text is explained in a balloon on hover
        UnderlineWhenInvalid = 2, // such a unit underlines the combo's text
    };

    // The combo takes the edit over; the setting (in seconds) takes effect when the window is set up.
    TimeUnitsCtrl(OWL::TWindow* parent, int resourceId, std::unique_ptr<STimeEdit> edit,
                  const TimeSetting& setting, double minimum, double maximum, int firstUnit, int lastUnit,
                  unsigned options);
    // All seven units, starting at 1 s.
    TimeUnitsCtrl(OWL::TWindow* parent, int resourceId, std::unique_ptr<STimeEdit> edit, double minimum,
                  double maximum, unsigned options);
    ~TimeUnitsCtrl() override;

    // Shows a duration; a unit outside the list is brought to its nearest end, the value converted
    // from the given unit, so that GetTime gives the same duration back.
    void SetTime(const TimeSetting& setting);
    // The duration in seconds, the selected unit, the text and its validation code.
    TimeSetting GetTime();
    ValidationResult Validate();
    // Also shows the edit's marker while the enabled text is invalid, and hides it while disabled.
    bool EnableWindow(bool enable) override;

    void SetRange(double a, double b);
    void SetUnitRange(int first, int last);
    int GetSelectedUnit() const;
    void SelectUnit(int unit);
    bool HasOptions(unsigned mask) const { return (options_ & mask) == mask; }
    void ClearOptions(unsigned mask);
    void UpdateFormatValid();

    STimeEdit* GetEdit() const { return edit_.get(); }
    int GetCurrentUnit() const { return currentUnit_; }
    int GetFirstUnit() const { return first_; }
    int GetLastUnit() const { return last_; }
    bool IsBalloonArmed() const { return balloonArmed_; }

    // The list text of a unit, with the time separator given.
    static ZEL::String UnitText(int unit, wchar_t timeSeparator);

protected:
    void SetupWindow() override;

private:
    void FillUnitList();
    int ClampedUnit(int unit) const;
    ValidationResult CheckFormat();
    void ShowFormatError(int code);
    double GetSeconds(int unit);
    void UnitChanged();
    void OnSelChange();
    void EvMouseMove(UINT keys, const OWL::TPoint& point);
    void ShowBalloon();

    std::unique_ptr<STimeEdit> edit_;
    TimeSetting setting_;
    int currentUnit_;
    unsigned options_;
    bool balloonArmed_ = false;
    ZEL::String balloonTitle_;
    ZEL::String balloonText_;
    OWL::TPoint lastBalloonPoint_;
    bool formatValid_ = true;
    double minimum_;
    double maximum_;
    int first_;
    int last_;

    DECLARE_RESPONSE_TABLE(TimeUnitsCtrl);
};

} // namespace ZELTimeUnitCtrl
