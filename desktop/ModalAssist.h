// Disabling the top-level windows of a scope while a modal loop runs.
#pragma once

#include "desktop/TopmostWindow.h"

// Disables the listed windows of a scope that were enabled, and enables them again at destruction;
// windows that were disabled before are left alone.
class ModalAssist {
public:
    explicit ModalAssist(int scope);
    virtual ~ModalAssist();
    ModalAssist(const ModalAssist&) = delete;
    ModalAssist& operator=(const ModalAssist&) = delete;

    // Disables those windows once more.
    void DisableAgain();

private:
    TopmostWindow windows_;
};
