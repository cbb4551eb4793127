// The events the host raises on its event sources (the document manager and its documents), by key,
// with the record each carries (the record types are those of KyrEvents.h). Host event n is the id
// family(KYRHostEventsGUID) << 16 | n. A document in a record is its IHostDocumentView pointer, the one
// the document manager's enumerator gives.
#pragma once

#include "framework/interfaces/KyrEvents.h"

namespace HostEvent {

// On the manager and on the document: KYRTwoWordsEvent {document, document}.
inline constexpr ULONG DocumentOpened = 0x80000000;
inline constexpr ULONG DocumentClosed = 0x80000001;
// On the document: KYRRecord36, values[4] the status; 0x800B0004 and 0x800B0007 mean that the recording
// hardware cannot sample.
inline constexpr ULONG SamplingStatus = 0x80010005;
// On the manager: KYRThreeWordsEvent {const wchar_t* path, 0, HRESULT* result}. The host presets the
// result to E_FAIL; an extension that takes the file stores S_OK, and the host then does not open it.
inline constexpr ULONG FileOpen = 0x8001000C;
// On the document: KYRTwoWordsEvent {document, document} when its file (and with it its title) changed.
inline constexpr ULONG PathChanged = 0x80050001;

// Numbers of host events in the KYRHostEventsGUID family.
// On the document: KYRBoolEvent, 0 for Monitor mode, 1 for recording.
inline constexpr USHORT RecordMode = 2;
// On the document: KYRDoubleEvent {0}: the user asked the host to stop sampling.
inline constexpr USHORT StopRequest = 8;
// On the document: no record: its recording hardware changed (a device was attached).
inline constexpr USHORT HardwareChanged = 0xD;
// On the document: KYRWordEvent {record index}. Started comes before the new record is counted.
inline constexpr USHORT RecordingStarted = 0xF;
inline constexpr USHORT RecordingStopped = 0x10;

} // namespace HostEvent
