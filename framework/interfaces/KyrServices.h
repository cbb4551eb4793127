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

struct IKYRDocumentService : IUnknown {};
KYR_DECLARE_IID(IKYRDocumentService, "0efcea94-2e0f-4729-bf70-3db294e23ab1");
