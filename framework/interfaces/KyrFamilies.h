// Message families of the host framework: each GUID names a family whose 16-bit number the message
// registry assigns at run time. The families that key services are in KyrServices.h.
#pragma once

#include "framework/interfaces/Guid.h"
#include "framework/interfaces/KyrServices.h"

// Host messages offered to extension documents.
inline constexpr GUID KYRDocumentMessagesGUID = KYR::MakeGuid("069cab36-d647-40f0-8ad8-2aac809e3f15");
// Host events that documents and global objects observe.
inline constexpr GUID KYRHostEventsGUID = KYR::MakeGuid("1f5cac4b-95f6-432e-b269-b36c97209811");
// Keys of the extension objects that host documents hold.
inline constexpr GUID KYRDocumentStatusGUID = KYR::MakeGuid("65ad5a3e-f275-4fb6-952a-c8645bb992f5");
inline constexpr GUID KYRDocumentQueryGUID = KYR::MakeGuid("c001d0ed-9989-4ca4-9d84-454468640b53");
inline constexpr GUID KYRDocumentOpenGUID = KYR::MakeGuid("6577f3c7-e51c-4c05-8e64-c73b43f14de5");
// Families of host commands.
inline constexpr GUID KYRHostCommandsGUID = KYR::MakeGuid("27cd52ea-4465-4e5e-abee-2055cdc4707e");
inline constexpr GUID KYRHostCommands2GUID = KYR::MakeGuid("bda7b209-e8eb-46d7-88f5-cfce55a28476");
