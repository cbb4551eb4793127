// The binary placement record: its words, and what a damaged record does to the placement.
#include "desktop/WindowPlacement.h"
#include "desktop/WorkArea.h"
#include "utility/BinIStream.h"
#include "utility/BinOStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <vector>

namespace {

// A rectangle inside the work area of the primary monitor, so that clamping keeps it.
OWL::TRect Inside() {
    RECT work{};
    GetNearestWorkArea(RECT{0, 0, 10, 10}, work);
    return OWL::TRect(work.left + 10, work.top + 20, work.left + 210, work.top + 120);
}

std::string Words(std::initializer_list<uint32_t> words) {
    std::string bytes;
    for (uint32_t word : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(char(word >> (8 * i) & 0xFF));
    return bytes;
}

struct ReadResult {
    WindowPlacement placement;
    int state;
};

ReadResult Read(const std::string& bytes, WindowPlacement before = {}) {
    std::stringbuf buffer(bytes, std::ios::in);
    ZEL::BinIStream stream(&buffer);
    ReadResult result{before, 0};
    stream >> result.placement;
    result.state = stream.State();
    return result;
}

std::string Written(const WindowPlacement& placement, int* state = nullptr) {
    std::stringbuf buffer;
    ZEL::BinOStream stream(&buffer);
    stream << placement;
    if (state)
        *state = stream.State();
    return buffer.str();
}

TEST(PlacementRecord, WritesTopLeftBottomRightBetweenVersionAndMarker) {
    OWL::TRect r = Inside();
    WindowPlacement placement;
    placement.SetRect(r);
    int state = -1;
    EXPECT_EQ(Written(placement, &state),
              Words({1, 1, uint32_t(r.top), uint32_t(r.left), uint32_t(r.bottom), uint32_t(r.right), 0x309}));
    EXPECT_EQ(state, 0);
    EXPECT_EQ(Written(WindowPlacement()), Words({1, 0, 0x309}));
}

TEST(PlacementRecord, ReadsWhatWasWritten) {
    WindowPlacement written;
    written.SetRect(Inside());
    ReadResult read = Read(Written(written));
    EXPECT_EQ(read.state, 0);
    EXPECT_TRUE(read.placement.Valid);
    EXPECT_FALSE(read.placement.Corrupt);
    EXPECT_EQ(read.placement.Rect, Inside());
}

TEST(PlacementRecord, DamagedRecords) {
    OWL::TRect r = Inside();
    WindowPlacement saved;
    saved.SetRect(OWL::TRect(r.left + 5, r.top + 5, r.left + 50, r.top + 50));

    // A wrong end marker: the rectangle is taken, and the record is marked corrupt.
    ReadResult marker =
        Read(Words({1, 1, uint32_t(r.top), uint32_t(r.left), uint32_t(r.bottom), uint32_t(r.right), 0x308}));
    EXPECT_TRUE(marker.placement.Corrupt);
    EXPECT_TRUE(marker.placement.Valid);
    EXPECT_EQ(marker.placement.Rect, r);

    // Another version leaves the record untouched.
    ReadResult version = Read(Words({2, 1, 1, 2, 3, 4, 0x309}), saved);
    EXPECT_FALSE(version.placement.Corrupt);
    EXPECT_TRUE(version.placement.Valid);
    EXPECT_EQ(version.placement.Rect, saved.Rect);

    // A record cut short anywhere is corrupt and leaves the placement not valid.
    std::string whole =
        Words({1, 1, uint32_t(r.top), uint32_t(r.left), uint32_t(r.bottom), uint32_t(r.right), 0x309});
    for (size_t cut : {size_t(0), size_t(3), size_t(8), size_t(14), size_t(24), whole.size() - 1}) {
        ReadResult shortRead = Read(whole.substr(0, cut), saved);
        EXPECT_EQ(shortRead.state, 2) << cut;
        EXPECT_TRUE(shortRead.placement.Corrupt) << cut;
        EXPECT_FALSE(shortRead.placement.Valid) << cut;
    }

    // A stream that already failed is not read.
    std::stringbuf buffer(whole, std::ios::in);
    ZEL::BinIStream failed(&buffer);
    failed.SetFail();
    WindowPlacement untouchedStream = saved;
    failed >> untouchedStream;
    EXPECT_EQ(buffer.in_avail(), std::streamsize(whole.size()));
}

TEST(PlacementRecord, AShortWriteStopsTheStream) {
    // A buffer that takes six bytes and no more.
    struct Small : std::streambuf {
        char bytes[6];
        Small() { setp(bytes, bytes + sizeof bytes); }
        long Written() const { return pptr() - pbase(); }
    } small;
    WindowPlacement placement;
    placement.SetRect(Inside());
    ZEL::BinOStream stream(&small);
    stream << placement;
    EXPECT_EQ(stream.State(), 2);
    EXPECT_EQ(small.Written(), 6) << "the second word was cut; nothing followed it";
}

} // namespace
