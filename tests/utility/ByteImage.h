// Byte images of the binary stream format, built and compared in the tests.
#pragma once

#include "utility/XZEL.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>

// Bytes from a list of values 0 to 255.
inline std::string Bytes(std::initializer_list<int> bytes) {
    std::string image;
    for (int b : bytes)
        image += static_cast<char>(b);
    return image;
}

// Little-endian 32-bit words.
inline std::string Words(std::initializer_list<std::uint32_t> words) {
    std::string image;
    for (std::uint32_t w : words)
        for (int i = 0; i < 4; ++i)
            image += static_cast<char>((w >> (8 * i)) & 0xFF);
    return image;
}

// A buffer holding an image for reading.
inline std::stringbuf ReadBuffer(const std::string& image) {
    return std::stringbuf(image, std::ios_base::in | std::ios_base::binary);
}

// The library error code that a call throws, or 0 when it throws nothing.
template <class F> unsigned long ThrownCode(F&& call) {
    try {
        call();
    } catch (const XZEL& error) {
        return error.Code();
    }
    return 0;
}
