// The host's progress window over the eight document slots of a long command (saving or cloning a
// schedule): one step a slot, with a Stop button.
#pragma once

#include "framework/interfaces/KyrProgress.h"
#include "utility/String.h"

namespace VexilHorolan {

class SlotProgress {
public:
    // Opens the window with the title and no second text; without a progress service there is none and
    // every step goes on.
    explicit SlotProgress(const ZEL::String& title);
    ~SlotProgress();
    SlotProgress(const SlotProgress&) = delete;
    SlotProgress& operator=(const SlotProgress&) = delete;

    // Reports the step after slot (0 to 7) as a percentage; false once the user has pressed Stop.
    bool Step(int slot);

private:
    IKYRProgressWindow* window_ = nullptr;
    // The percentage last shown by this window.
    int shown_ = -1;
};

} // namespace VexilHorolan
