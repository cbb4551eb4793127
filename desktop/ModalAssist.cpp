/*
 * Uses the enabled flags recorded at construction to decide which windows to disable and later
 * enable, whatever their state by then.
 */
#include "desktop/ModalAssist.h"

ModalAssist::ModalAssist(int scope) : windows_(scope) {
    DisableAgain();
}

ModalAssist::~ModalAssist() {
    for (const WindowEntry& entry : windows_.Entries())
        if (entry.enabled)
            EnableWindow(entry.window, TRUE);
}

void ModalAssist::DisableAgain() {
    for (const WindowEntry& entry : windows_.Entries())
        if (entry.enabled)
            EnableWindow(entry.window, FALSE);
}
