// The recording hardware of a host data document and the device behind it.
#pragma once

#include "schedule/ComRef.h"

#include "framework/interfaces/HostDataDocument.h"
#include "framework/interfaces/HostRecordingHardware.h"

namespace VexilHorolan {

// Empty when the document is null or has no recording hardware.
ComRef<IHostRecordingHardware> RecordingHardwareOf(IHostDataDocument* document);
// The device object of the document's recording hardware; empty when there is none.
ComRef<IUnknown> DeviceOf(IHostDataDocument* document);
// The device's interface I; empty when the document, its hardware, the device or the interface is missing.
template <class I> ComRef<I> DeviceInterfaceOf(IHostDataDocument* document) {
    return DeviceOf(document).template As<I>();
}

} // namespace VexilHorolan
