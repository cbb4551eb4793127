// One of the eight places of a schedule: a host data document and how the schedule uses it.
#pragma once

#include "utility/String.h"

struct IHostDocumentView;
struct IHostDataDocument;

namespace VexilHorolan {

struct DocSlot {
    bool used = false;
    // The transmitter assigned to the slot.
    int tx = 0;
    // The host data file.
    ZEL::String path;
    // Filled by a schedule file and waiting for its document.
    bool marked = false;
    // Neither pointer is owned: copying or dropping a slot takes and releases no reference.
    IHostDocumentView* view = nullptr;
    IHostDataDocument* document = nullptr;
};

} // namespace VexilHorolan
