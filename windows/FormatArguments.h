// Arguments of format streams that the windows fill in place of a value.
#pragma once

#include "utility/FormatStream.h"

// Fills the next placeholder with nothing.
inline ZEL::OFormatStream& InsertEmptyArgument(ZEL::OFormatStream& stream) {
    return stream << L"";
}
