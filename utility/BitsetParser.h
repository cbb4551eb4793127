// ZEL::bitsetparser: sets the bits that a short text names, such as a list of channel numbers typed by a
// user: items are numbers or ranges of numbers, counted from 1, between list separators (for example
// 1,3-5,8). Bits that were set before stay set.
//
// The text is read from its first character for as long as it follows the grammar; every item takes effect
// as soon as it is read, and the rest of the text from the first place that does not follow is ignored.
// Numbers above MaxNumber do not follow it, so that a text never asks for a set of more than that many bits.
#pragma once

namespace ZEL {

template <class BitsetT> class bitsetparser {
public:
    static constexpr unsigned MaxNumber = 1u << 20;

    // The separators are not copied and must outlive the parse.
    bitsetparser(BitsetT& target, const wchar_t* listSeparator, const wchar_t* rangeSeparator)
        : target_(target), listSeparator_(listSeparator), rangeSeparator_(rangeSeparator) {}

    void Parse(const wchar_t* text);

    // Sets the bit of one number (number - 1, made non-negative), and stores it through position when
    // that is given.
    struct set_bitpos {
        BitsetT* target;
        int* position;
        void operator()(const wchar_t* first, const wchar_t* last) const;
    };
    // Sets the bits of a range from its first number to its last; a falling range sets only its two ends.
    struct set_range {
        BitsetT* target;
        const wchar_t* separator;
        void operator()(const wchar_t* first, const wchar_t* last) const;
    };

private:
    BitsetT& target_;
    const wchar_t* listSeparator_;
    const wchar_t* rangeSeparator_;
};

} // namespace ZEL
