// The status panel of pod schedules: the standard panel with a row of twelve transmitter indicators, each
// a number over a battery button, and status lines that name the transmitter recording now and the one
// starting next. Its Start button also checks that a pod answers on every scheduled document.
#pragma once

#include "windows/VexilHoroMiniwin.h"

#include <array>
#include <memory>

namespace OWL {
class TButton;
}

namespace VexilHorolan {

class BatteryButton;

class JNHoroPodMiniwin : public VexilHoroMiniwin {
public:
    static constexpr int TransmitterCount = 12;
    static constexpr int FirstLabelId = 1176;
    static constexpr int LeftMarkerId = 1118;
    static constexpr int RightMarkerId = 1119;
    static constexpr int BatteryIds[TransmitterCount] = {1079, 1080, 1081, 1082, 1083, 1084,
                                                         1085, 1086, 1087, 1088, 1090, 1091};

    JNHoroPodMiniwin(OWL::TWindow* parent, VexilHoroGlobal* global, int resourceId, ULONG first,
                     ULONG second = 0);
    ~JNHoroPodMiniwin() override;

    // Shows the transmitters of the rotation, centred in the row; indexes outside 0 to 11 are ignored.
    bool ShowTransmitters(int count, const int* txIndexes) override;
    // The battery of that transmitter shows its level anew; other indexes are ignored.
    bool RefreshTxBattery(int tx) override;

    // Null once the window has gone.
    BatteryButton* Battery(int tx) const { return batteries_[static_cast<size_t>(tx)]; }
    OWL::TStatic* Label(int tx) const { return labels_[static_cast<size_t>(tx)]; }
    bool IsShown(int tx) const { return shown_[static_cast<size_t>(tx)]; }
    int ShownCount() const { return shownCount_; }

protected:
    void SetupWindow() override;
    StatusLines MakeLines(double countdownSeconds, double elapsedSeconds, double recordSeconds) override;
    // A pod must answer on the document; more than one is warned about once a start.
    bool HardwareCanStart(IHostDataDocument* document) override;

    void ToggleSchedule();
    void CmSettings();
    void CmHelp();
    void EvDestroy();

    DECLARE_RESPONSE_TABLE(JNHoroPodMiniwin);

private:
    // The row's step between two places and the markers' left and top, in pixels.
    struct Row {
        int left = 0;
        int top = 0;
        int step = 0;
    };
    Row RowPlaces() const;
    void DeleteIndicators();

    std::array<OWL::TStatic*, TransmitterCount> labels_{};
    OWL::TButton* leftMarker_;
    OWL::TButton* rightMarker_;
    std::array<bool, TransmitterCount> shown_{};
    int shownCount_ = 0;
    std::array<BatteryButton*, TransmitterCount> batteries_{};
    std::unique_ptr<OWL::TBitmap> sizeBitmap_;
    bool morePodsWarned_ = false;
};

} // namespace VexilHorolan
