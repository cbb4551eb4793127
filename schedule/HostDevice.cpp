/*
 * Walks from a document to its recording hardware and on to the device; no HRESULT is passed on,
 * so callers must test the returned pointer.
 */
#include "schedule/HostDevice.h"

namespace VexilHorolan {

ComRef<IHostRecordingHardware> RecordingHardwareOf(IHostDataDocument* document) {
    ComRef<IHostRecordingHardware> hardware;
    if (document)
        document->GetRecordingHardware(hardware.Out());
    return hardware;
}

ComRef<IUnknown> DeviceOf(IHostDataDocument* document) {
    ComRef<IUnknown> device;
    if (ComRef<IHostRecordingHardware> hardware = RecordingHardwareOf(document))
        hardware->GetDevice(0, 0, device.Out());
    return device;
}

} // namespace VexilHorolan
