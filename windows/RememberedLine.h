// A status line kept with the numbers it was made from. The panels make their lines every second, and a
// line often reads as it did a second before, so it is made again only when its numbers change.
#pragma once

#include "utility/String.h"

#include <array>
#include <cstddef>

namespace VexilHorolan {

template <std::size_t Count> class RememberedLine {
public:
    // The line of numbers: the one kept when they are the numbers it was made from, else the one make
    // returns, which is then kept.
    template <class Make> ZEL::String Of(const std::array<long, Count>& numbers, Make make) {
        if (made_ && numbers == numbers_)
            return line_;
        made_ = false;
        // The kept line goes first, so that a format stream can write the new one into the same body.
        line_ = ZEL::String();
        line_ = make();
        numbers_ = numbers;
        made_ = true;
        return line_;
    }

private:
    bool made_ = false;
    std::array<long, Count> numbers_{};
    ZEL::String line_;
};

} // namespace VexilHorolan
