// Message families of the host framework: each GUID names a family whose 16-bit number the message
// registry assigns at run time.
#pragma once

#include "framework/interfaces/Guid.h"

// Host messages offered to extension documents.
inline constexpr GUID KYRDocumentMessagesGUID = KYR::MakeGuid("069cab36-d647-40f0-8ad8-2aac809e3f15");
// Host events that documents and global objects observe.
inline constexpr GUID KYRHostEventsGUID = KYR::MakeGuid("1f5cac4b-95f6-432e-b269-b36c97209811");
// Keys of the extension objects that host documents hold.
inline constexpr GUID KYRDocumentStatusGUID = KYR::MakeGuid("65ad5a3e-f275-4fb6-952a-c8645bb992f5");
inline constexpr GUID KYRDocumentQueryGUID = KYR::MakeGuid("c001d0ed-9989-4ca4-9d84-454468640b53");
inline constexpr GUID KYRDocumentOpenGUID = KYR::MakeGuid("6577f3c7-e51c-4c05-8e64-c73b43f14de5");
// Number 0 keys the host-state service; the other numbers are host commands.
inline constexpr GUID KYRHostStateGUID = KYR::MakeGuid("d802685a-d06e-4c87-bbda-aa8966786e3f");
inline constexpr GUID KYRHostCommandsGUID = KYR::MakeGuid("27cd52ea-4465-4e5e-abee-2055cdc4707e");
inline constexpr GUID KYRHostCommands2GUID = KYR::MakeGuid("bda7b209-e8eb-46d7-88f5-cfce55a28476");
// Number 0x10 keys a host service of the schedule windows.
inline constexpr GUID KYRHostServiceGUID = KYR::MakeGuid("2c6c3e60-c460-4760-ae88-bac91a5f0f1a");
