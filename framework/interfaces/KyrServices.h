// The fixed keys under which the class registry hands out the framework's own services, and the
// services that have no family of their own.
#pragma once

#include "framework/interfaces/Guid.h"

namespace KYR {
inline constexpr ULONG MessageServiceKey = 0x80000007;
inline constexpr ULONG MessageFactoryKey = 0x8000000A;
inline constexpr ULONG DocumentBaseKey = 0x80000011;
inline constexpr ULONG DocumentClassSiteKey = 0x80000012;
inline constexpr ULONG CommandServiceKey = 0x80000013;
inline constexpr ULONG DocumentServiceKey = 0x80000014;
} // namespace KYR

// Families of host services keyed by message id (family << 16 | number): number 0 of the host-state
// family is the host-state service, number 0x10 of the host-service family the progress service.
inline constexpr GUID KYRHostStateGUID = KYR::MakeGuid("4d2e2740-77cb-48e1-a8df-5701e1d5a29b");
inline constexpr GUID KYRHostServiceGUID = KYR::MakeGuid("c203fc30-eb4b-42d5-adc1-3ed81010f58d");
