/*
 * Creates progress windows and routes a script's Stop press to the latest one still open, or keeps
 * the press until a window asks for it.
 */
#include "host/vexil/progress/ProgressService.h"
#include "host/vexil/com/Guarded.h"
#include "host/vexil/com/HostText.h"
#include "host/vexil/progress/ProgressWindow.h"

void ProgressService::PressStop() {
    if (open_)
        open_->PressStop();
    else
        pendingPress_ = true;
}

bool ProgressService::TakePendingPress() {
    bool pending = pendingPress_;
    // Cleared as it is read, so one kept press stops one window.
    pendingPress_ = false;
    return pending;
}

void ProgressService::Closed(ProgressWindow* window) {
    // Closing an older window must not forget a newer one that has replaced it in open_.
    if (open_ == window)
        open_ = nullptr;
}

HRESULT STDMETHODCALLTYPE ProgressService::CreateProgress(LONG, ZEL::IZELString* title, ZEL::IZELString* text,
                                                          LONG, IKYRProgressWindow** window) {
    if (!window)
        return E_POINTER;
    *window = nullptr;
    return Guarded([&] {
        auto* created = new ProgressWindow(*this, owner_, TextOf(title), TextOf(text));
        open_ = created;
        *window = created;
        return S_OK;
    });
}
