// Reading one stream record of a value, as every record reader is fuzzed: a damaged record may only throw the
// binary stream's documented codes, and a read may only answer S_OK or E_FAIL.
#pragma once

#include "fuzz/FuzzEngine.h"

#include "utility/BinIStream.h"
#include "utility/XZEL.h"

#include <optional>

namespace Fuzz {

// The read's answer; none when the record was refused as damaged.
template <class Value> std::optional<HRESULT> ReadRecord(Value& value, ZEL::BinIStream& in) {
    HRESULT read = E_FAIL;
    try {
        read = value.Read(in);
    } catch (const XZEL& error) {
        Check(error.Code() == static_cast<unsigned long>(ZEL::BinBadRecordCode) ||
                  error.Code() == static_cast<unsigned long>(ZEL::BinNewerRecordCode),
              "a damaged record threw an undocumented code");
        return std::nullopt;
    }
    Check(read == S_OK || read == E_FAIL, "a record read answered an undocumented code");
    return read;
}

} // namespace Fuzz
