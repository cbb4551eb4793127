// Channel sets as text: the runs a set is written as, what typed texts become, and the host's text for
// every channel.
#include "controls/ChannelSetText.h"
#include "owl/Module.h"
#include "utility/BitsetParser.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <initializer_list>
#include <random>

using namespace ZELControls;

namespace {

ZEL::Bitset BitsOf(std::initializer_list<unsigned> bits) {
    ZEL::Bitset set;
    for (unsigned bit : bits)
        set.Set(bit, true);
    return set;
}

// A full set stands for every channel without an upper limit and is therefore not equal to a set
// with many single bits.
ZEL::Bitset Every() {
    ZEL::Bitset set;
    set.SetAll();
    return set;
}

// Every channel except one: only the stored words are listed.
ZEL::Bitset EveryBut(unsigned bit) {
    ZEL::Bitset set = Every();
    set.Set(bit, false);
    return set;
}

// Handed to the functions as the text for every channel, which keeps these cases independent of
// the text the host supplies.
const ZEL::String All(L"All channels");

TEST(ChannelSetText, SetsAreWrittenAsRunsCountedFromOne) {
    // The run over bits 30 to 33 must not break between 31 and 32, giving "31-34". Clearing one
    // bit of a full set ends its special text: without bit 1 the result is "1,3-64".
    struct Case {
        ZEL::Bitset set;
        const wchar_t* separator;
        const wchar_t* text;
    } cases[] = {
        {ZEL::Bitset(), L",", L""},
        {BitsOf({0}), L",", L"1"},
        {BitsOf({0, 1, 2, 4}), L",", L"1-3,5"},
        {BitsOf({0, 1, 2, 4}), L";", L"1-3;5"},
        {BitsOf({1, 3, 5}), L",", L"2,4,6"},
        {BitsOf({30, 31, 32, 33, 40}), L",", L"31-34,41"},
        {BitsOf({999}), L",", L"1000"},
        {Every(), L",", L"All channels"},
        {EveryBut(1), L",", L"1,3-64"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FormatChannelList(c.set, c.separator, All).c_str(), c.text) << c.text;
}

TEST(ChannelSetText, TypedTextsBecomeSets) {
    // Reading stops at a separator that is not the expected one, so "1,3" with ";" yields channel
    // 1 only. The reversed range "5-3" yields its two ends, bits 4 and 2, and not the channel
    // between. The text for every channel is found in any case and anywhere, and then outweighs
    // the numbers beside it.
    struct Case {
        const wchar_t* text;
        const wchar_t* separator;
        ZEL::Bitset set;
    } cases[] = {
        {L"1,3-5,8", L",", BitsOf({0, 2, 3, 4, 7})},
        {L"3,1-2", L",", BitsOf({0, 1, 2})},
        {L"1;3", L";", BitsOf({0, 2})},
        {L"1,3", L";", BitsOf({0})},
        {L"5-3", L",", BitsOf({2, 4})},
        {L"", L",", ZEL::Bitset()},
        {L"channels", L",", ZEL::Bitset()},
        {L"all channels", L",", Every()},
        {L"2, ALL CHANNELS", L",", Every()},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(ParseChannelList(c.text, c.separator, All) == c.set) << c.text;
}

TEST(ChannelSetText, AnEmptyEveryChannelTextIsNeverFoundInAText) {
    // An ordinary substring search finds an empty text everywhere, which would turn each of these
    // inputs into every channel.
    EXPECT_TRUE(ParseChannelList(L"1-3", L",", ZEL::String()) == BitsOf({0, 1, 2}));
    EXPECT_TRUE(ParseChannelList(L"", L",", ZEL::String()) == ZEL::Bitset());
    EXPECT_FALSE(ParseChannelList(L"x", L",", ZEL::String()).IsFull());
}

TEST(ChannelSetText, WrittenSetsReadBackAsThemselves) {
    for (const wchar_t* separator : {L",", L";"}) {
        for (const ZEL::Bitset& set :
             {BitsOf({0, 1, 2, 4}), BitsOf({7}), BitsOf({0, 2, 4, 31, 32, 63, 64}), ZEL::Bitset(), Every()}) {
            ZEL::String text = FormatChannelList(set, separator, All);
            EXPECT_TRUE(ParseChannelList(text, separator, All) == set) << text.c_str();
        }
    }
}

// Seeded finite sets of every density, up to the highest channel a text may name, read back as
// themselves whatever the list separator.
TEST(ChannelSetText, SeededSetsReadBackAsThemselves) {
    // The fixed seed gives the same sets in each run, so the set number in a failure message
    // identifies the same set again.
    std::mt19937 random(31);
    // MaxNumber counts from one as the texts do, so the highest usable bit is one lower.
    const unsigned highest = ZEL::bitsetparser<ZEL::Bitset>::MaxNumber - 1;
    for (int n = 0; n < 300; ++n) {
        ZEL::Bitset set;
        // Every third set is spread over the whole range; the others stay within at most 300
        // channels, where neighbouring bits and longer runs are more likely.
        const unsigned span = n % 3 == 0 ? highest : 1u + random() % 300;
        for (unsigned bits = random() % 40; bits > 0; --bits) {
            const unsigned first = random() % span;
            // About one draw in four sets a run of 1 to 9 channels. The loop below cuts the run
            // off at the highest bit, because a text could not name a channel beyond it.
            const unsigned run = random() % 4 == 0 ? 1 + random() % 9 : 1;
            for (unsigned bit = first; bit < first + run && bit <= highest; ++bit)
                set.Set(bit, true);
        }
        // The remainder by span never yields the highest bit itself, so one set is given it
        // explicitly to cover the upper limit.
        if (n == 1)
            set.Set(highest, true);
        for (const wchar_t* separator : {L",", L";", L"; "}) {
            const ZEL::String text = FormatChannelList(set, separator, All);
            ASSERT_TRUE(ParseChannelList(text, separator, All) == set) << "set " << n << ": " << text.c_str();
        }
    }
}

TEST(ChannelSetText, IntegersAreWrittenInDecimalWithinSixteenCharacters) {
    const struct {
        long value;
        const wchar_t* text;
    } cases[] = {{0, L"0"}, {7, L"7"}, {-1, L"-1"}, {LONG_MAX, L"2147483647"}, {LONG_MIN, L"-2147483648"}};
    for (const auto& c : cases) {
        wchar_t buffer[16];
        // Filling the buffer first means no leftover zero can end the text by chance. The longest
        // case, "-2147483648", needs 11 characters and a terminator, 12 of the 16.
        wmemset(buffer, L'#', 16);
        IntegerText(c.value, buffer);
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST(ChannelSetText, TheEveryChannelTextIsTheHostsAndNeverEmpty) {
    EXPECT_STREQ(LoadAllChannelsText(nullptr).c_str(), L"All channels");
    EXPECT_STREQ(AllChannelsText().c_str(), L"All channels");
    OWL::TModule plain(L"controls_no_texts.dll", true, false);
    // Must hold before the next check: a module that failed to load would not exercise the lookup
    // in a real module other than the host.
    ASSERT_TRUE(plain.IsLoaded());
    EXPECT_FALSE(LoadAllChannelsText(plain.GetHandle()).IsEmpty());
}

} // namespace
