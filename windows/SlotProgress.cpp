/*
 * Turns the finished slots of a long command into a percentage in the host's progress window,
 * touching the texts only when the number changes.
 */
#include "windows/SlotProgress.h"
#include "schedule/ScheduleSettings.h"
#include "windows/ProgressWindow.h"

#include <string>

namespace VexilHorolan {

SlotProgress::SlotProgress(const ZEL::String& title) {
    CreateProgressWindow(&window_, title, ZEL::String());
}

SlotProgress::~SlotProgress() {
    if (window_)
        window_->Release();
}

bool SlotProgress::Step(int slot) {
    if (!window_)
        return true;
    // Integer division rounds down: of eight slots, slot 0 gives 12 and slot 7 gives 100.
    const int percent = (slot + 1) * 100 / SlotCount;
    if (percent != shown_) {
        shown_ = percent;
        window_->SetText(ZEL::String((std::to_wstring(percent) + L" %").c_str()).Interface());
        window_->SetButtonText(0, ZEL::String(L"Stop").Interface());
    }
    return window_->SetPercent(percent) == S_OK;
}

} // namespace VexilHorolan
