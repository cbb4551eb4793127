// Field-by-field comparison of schedule records read back from a stored form, so that a property names the
// field that did not come back.
#pragma once

#include "schedule/HwTypeSettings.h"

#include <gtest/gtest.h>

#include <string>

// Every unit of a text, NUL units included.
inline std::wstring Units(const ZEL::String& text) {
    return std::wstring(text.c_str(), text.Length());
}

// Doubles compare by their bits, so that NaN, infinities and -0 count as values.
bool SameBits(double a, double b);

// The fields that every stored form keeps, compared with EXPECT: hardware type, texts, numbers, times of
// day (their offsets only when withOffsets), days, options, the extra index.
void ExpectSameScheduleFields(const VexilHorolan::HwTypeSettings& read, const VexilHorolan::HwTypeSettings& stored,
                              bool withOffsets);
