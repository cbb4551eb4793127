// Geometry as pure functions: balloon placement, work-area clamping and centring, bitmap placement.
#include "controls/BalloonLayout.h"
#include "controls/BitmapPlacement.h"
#include "desktop/WorkArea.h"

#include <gtest/gtest.h>

using OWL::TPoint;
using OWL::TRect;
using OWL::TSize;
namespace BL = BalloonLayout;

namespace {

// The middle lines lie at x = 500 and y = 400, on which the quadrant cases below depend.
const TRect Work(0, 0, 1000, 800);

// The quadrants run counter-clockwise from the upper right: 0 upper right, 1 upper left, 2 lower
// left, 3 lower right.
TEST(BalloonLayout, QuadrantOfTheAnchor) {
    struct Case {
        TPoint anchor;
        int quadrant;
    } cases[] = {
        {{700, 100}, 0},
        {{100, 100}, 1},
        {{100, 700}, 2},
        {{700, 700}, 3},
        // A point on a middle line counts as lower or right.
        {{500, 100}, 0},
        {{100, 400}, 2},
        {{500, 400}, 3},
        {{499, 399}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BL::Quadrant(c.anchor, Work), c.quadrant) << c.anchor.x << "," << c.anchor.y;
    // The middle is taken from the work area's own origin.
    EXPECT_EQ(BL::Quadrant({1100, 100}, TRect(1000, 0, 1200, 800)), 0);
}

TEST(BalloonLayout, StemPointsAndBodyPerQuadrant) {
    // W = 120: q = 25.
    struct Case {
        int quadrant;
        TPoint a, tip, c;
        TRect body;
    } cases[] = {
        {0, {75, 21}, {95, 1}, {95, 21}, {0, 20, 120, 80}},
        {1, {45, 21}, {25, 1}, {25, 21}, {0, 20, 120, 80}},
        {2, {45, 58}, {25, 78}, {25, 58}, {0, 0, 120, 60}},
        {3, {75, 58}, {95, 78}, {95, 58}, {0, 0, 120, 60}},
    };
    for (const Case& c : cases) {
        // The expected values fit q = (W - 20) / 4, here 25. On the left the tip stands at q and
        // the far base corner at q + 20 = 45; on the right the tip stands at 3q + 20 = 95 and the
        // far corner at 3q = 75. The base rows 21 and 58 lie one pixel inside the body, which
        // starts at row 20 or ends before row 60, so stem and body overlap.
        BL::Stem stem = BL::StemFor(c.quadrant, 120, 80);
        EXPECT_EQ(stem.points[0], c.a) << c.quadrant;
        EXPECT_EQ(stem.points[1], c.tip) << c.quadrant;
        EXPECT_EQ(stem.points[2], c.c) << c.quadrant;
        EXPECT_EQ(stem.body, c.body) << c.quadrant;
    }
}

TEST(BalloonLayout, ANarrowWindowClampsTheStemToTheMargin) {
    // W = 36: q = 4, and x values below 8 become 8.
    BL::Stem stem = BL::StemFor(1, 36, 60);
    // q + 20 = 24 is clear of the margin and stays, while the two points at q = 4 move to 8. The
    // stem's base is therefore 16 pixels wide here instead of 20.
    EXPECT_EQ(stem.points[0], TPoint(24, 21));
    EXPECT_EQ(stem.points[1], TPoint(8, 1));
    EXPECT_EQ(stem.points[2], TPoint(8, 21));
    stem = BL::StemFor(0, 36, 60);
    EXPECT_EQ(stem.points[1], TPoint(28, 1)); // 3q + 20 = 32, at most W - 8
}

TEST(BalloonLayout, PositionKeepsTheBalloonInTheWorkArea) {
    struct Case {
        const char* what;
        TPoint anchor, tip;
        int w, h;
        int x, y, tipX;
    } cases[] = {
        {"inside", {300, 600}, {25, 78}, 120, 80, 275, 522, 25},
        {"off the left edge moves right, tip follows", {10, 600}, {25, 78}, 120, 80, 0, 522, 10},
        {"near the right edge moves left, tip follows", {990, 100}, {95, 1}, 120, 80, 880, 99, 110},
        {"ending exactly on the right edge stays", {975, 100}, {95, 1}, 120, 80, 880, 99, 95},
        {"above the top keeps the stem band outside", {700, -30}, {95, 1}, 120, 80, 605, -20, 95},
        {"below the bottom moves up", {300, 900}, {25, 78}, 120, 80, 275, 740, 25},
    };
    for (const Case& c : cases) {
        // The balloon starts at the anchor minus the tip, as in 300 - 25 = 275 and 600 - 78 = 522,
        // and is then pushed back into the work area. Sideways the limit is exact: 990 - 95 = 895
        // would end at 1015, so x becomes 880. Vertically the 20 pixels of the stem band may stick
        // out at either end: -31 becomes -20, and 822 becomes 740, which ends at 820 and not at
        // 800.
        BL::Position p = BL::PositionFor(c.anchor, c.tip, c.w, c.h, Work);
        EXPECT_EQ(p.x, c.x) << c.what;
        EXPECT_EQ(p.y, c.y) << c.what;
        EXPECT_EQ(p.tipX, c.tipX) << c.what;
        // What a sideways push takes from x is added to tipX, so the sum stays the anchor: 880 +
        // 110 = 990.
        EXPECT_EQ(p.x + p.tipX, c.anchor.x) << c.what << ": the stem points at the anchor";
    }
}

TEST(BalloonLayout, LowerLeftAnchorPutsTheTipTwoPixelsAboveTheBottom) {
    TPoint anchor(100, 700);
    int quadrant = BL::Quadrant(anchor, Work);
    ASSERT_EQ(quadrant, 2);
    BL::Stem stem = BL::StemFor(quadrant, 150, 90);
    BL::Position p = BL::PositionFor(anchor, stem.points[1], 150, 90, Work);
    // The tip's row is 90 - 2 = 88, so the balloon starts at 700 - 88 = 612 and ends at 702. The
    // anchor is far enough from the edges that no push takes part.
    EXPECT_EQ(p.y + 90 - 2, anchor.y);
    EXPECT_LT(p.y + 90, anchor.y + 10);
    EXPECT_EQ(p.x + p.tipX, anchor.x);
}

TEST(BalloonLayout, ClientRectLeavesMarginAndStemBand) {
    // The margin is 8 pixels on each side, plus 20 for the stem band on the side of the stem: the
    // top is 20 + 8 = 28 for quadrant 0, the bottom 80 - 20 - 8 = 52 for quadrant 3. In the 10 by
    // 10 window the right and bottom edges would fall at 2, before the left and top, and are
    // raised to 8 and 28.
    EXPECT_EQ(BL::ClientRect(TRect(0, 0, 120, 80), 0), TRect(8, 28, 112, 72));
    EXPECT_EQ(BL::ClientRect(TRect(0, 0, 120, 80), 3), TRect(8, 8, 112, 52));
    // Never inside out.
    EXPECT_EQ(BL::ClientRect(TRect(0, 0, 10, 10), 1), TRect(8, 28, 8, 28));
}

TEST(BalloonLayout, ThemedStemGeometry) {
    EXPECT_EQ(BL::StemState(0), 3);
    EXPECT_EQ(BL::StemState(1), 1);
    EXPECT_EQ(BL::StemState(2), 6);
    EXPECT_EQ(BL::StemState(3), 4);
    BL::ThemedGeometry above = BL::ThemedGeometryFor(0, {95, 1}, {21, 21}, 120, 80);
    // In quadrant 0 the stem picture ends at the tip's x, 95 - 21 = 74, and in quadrant 2 it
    // starts there. Stem and body share one row, 21 above and 58 below, so no gap shows between
    // them.
    EXPECT_EQ(above.stem, TRect(74, 1, 95, 22));
    EXPECT_EQ(above.body, TRect(0, 21, 120, 80));
    BL::ThemedGeometry below = BL::ThemedGeometryFor(2, {25, 78}, {21, 21}, 120, 80);
    EXPECT_EQ(below.stem, TRect(25, 58, 46, 79));
    EXPECT_EQ(below.body, TRect(0, 0, 120, 59));
}

TEST(BalloonLayout, HeaderPlacesIconCloseButtonAndTitle) {
    const TRect client(0, 0, 200, 60);
    struct Case {
        const char* what;
        BL::HeaderParts parts;
        TRect icon, close, title;
        TSize size;
    } cases[] = {
        {"default: icon left, close right",
         {0x2111, {16, 16}, {14, 14}, {50, 13}},
         {0, 0, 16, 16},
         {186, 0, 200, 14},
         {24, 0, 178, 16},
         {16 + 14 + 8 + 50, 16}},
        {"icon right", {0x2002, {16, 16}, {}, {50, 20}}, {184, 0, 200, 16}, {}, {0, 0, 176, 20}, {74, 20}},
        {"icon without a side bit does not narrow the text",
         {0x0000, {16, 16}, {}, {50, 13}},
         {0, 0, 16, 16},
         {},
         {0, 0, 200, 16},
         {74, 16}},
        {"close button left",
         {0x1001, {}, {14, 14}, {50, 13}},
         {},
         {0, 0, 14, 14},
         {22, 0, 200, 14},
         {72, 14}},
        {"empty title: as high as the icon",
         {0x2111, {16, 16}, {}, {}},
         {0, 0, 16, 16},
         {},
         {24, 0, 200, 16},
         {16, 16}},
        {"title alone", {0x2111, {}, {}, {50, 13}}, {}, {}, {0, 0, 200, 13}, {50, 13}},
    };
    for (const Case& c : cases) {
        // Each part at a side takes its own width and a gap of 8 from the title: 16 + 8 = 24 on
        // the left, 186 - 8 = 178 on the right. The size counts a single gap even with both an
        // icon and a close button, 16 + 14 + 8 + 50 = 88, and none when the title is empty. The
        // height is that of the tallest part, and the title rectangle gets it too.
        BL::Header header = BL::PlaceHeader(c.parts, client);
        EXPECT_EQ(header.icon, c.icon) << c.what;
        EXPECT_EQ(header.closeButton, c.close) << c.what;
        EXPECT_EQ(header.title, c.title) << c.what;
        EXPECT_EQ(header.size, c.size) << c.what;
    }
    // An empty content gives a client height of the header's height plus the gap.
    EXPECT_EQ(BL::ClientSize({74, 16}, {}), TSize(74, 24));
    // The width is the larger of the two, 120, and the height is the sum with the gap of 8: 16 + 8
    // + 30 = 54.
    EXPECT_EQ(BL::ClientSize({74, 16}, {120, 30}), TSize(120, 54));
}

TEST(WorkArea, ClampingMovesWithoutResizing) {
    struct Case {
        const char* what;
        TRect in, out;
    } cases[] = {
        {"inside stays", {10, 10, 110, 60}, {10, 10, 110, 60}},
        {"below moves up", {10, 780, 110, 830}, {10, 750, 110, 800}},
        {"right moves left", {950, 10, 1050, 60}, {900, 10, 1000, 60}},
        {"above moves down", {10, -20, 110, 30}, {10, 0, 110, 50}},
        {"left moves right", {-30, 10, 70, 60}, {0, 10, 100, 60}},
        // 100 pixels wider than the work area: ends at its left edge and 100 pixels past its right edge.
        {"too wide", {200, 10, 1300, 60}, {0, 10, 1100, 60}},
        {"too large ends on the top-left", {-50, -50, 1200, 1000}, {0, 0, 1250, 1050}},
    };
    // When a rectangle cannot fit, the left and top edges win. The one 1100 wide ends at 0 to
    // 1100, not at -100 to 1000, so its top-left corner stays visible.
    for (const Case& c : cases)
        EXPECT_EQ(ClampedTo(c.in, Work), c.out) << c.what;
}

TEST(WorkArea, CentringRules) {
    // Halves truncate: centre (500, 400), half size (50, 25).
    EXPECT_EQ(CentredIn(TRect(0, 0, 101, 51), Work), TRect(450, 375, 551, 426));
    // The owner's centre loses its half as well: 1001 / 2 = 500, and 500 - 50 = 450.
    EXPECT_EQ(CentredOn(TRect(0, 0, 100, 50), TRect(0, 0, 1001, 600)), TRect(450, 275, 550, 325));
    // Here the leftover space is halved in one division: (1000 - 101) / 2 = 449 and (800 - 51) / 2
    // = 374, one pixel less than CentredIn gives for the same size. The old position at 5000 has
    // no influence. With the negative origin below, (-1001 - 100) / 2 gives -550.
    EXPECT_EQ(RecentredIn(TRect(5000, 5000, 5101, 5051), Work), TRect(449, 374, 550, 425));
    // Centring on a work area with a negative origin truncates toward zero.
    EXPECT_EQ(RecentredIn(TRect(0, 0, 100, 100), TRect(-1001, 0, 0, 100)), TRect(-550, 0, -450, 100));
}

TEST(BitmapPlacement, ModesPlaceThePicture) {
    struct Case {
        const char* what;
        int mode;
        TSize bitmap, window;
        TRect source, destination;
    } cases[] = {
        {"size to bitmap copies 1:1", 4, {12, 12}, {12, 12}, {0, 0, 12, 12}, {0, 0, 12, 12}},
        {"stretch copies the whole bitmap onto the window",
         3,
         {12, 12},
         {40, 20},
         {0, 0, 12, 12},
         {0, 0, 40, 20}},
        {"bottom of a taller bitmap", 1, {30, 50}, {30, 20}, {0, 30, 30, 50}, {0, 0, 30, 20}},
        {"bottom: a smaller bitmap moves down", 1, {10, 10}, {30, 20}, {0, 0, 10, 10}, {0, 10, 10, 20}},
        {"centre of a larger bitmap", 2, {50, 40}, {30, 20}, {10, 10, 40, 30}, {0, 0, 30, 20}},
        {"centre: a smaller bitmap moves to the middle",
         2,
         {10, 10},
         {30, 20},
         {0, 0, 10, 10},
         {10, 5, 20, 15}},
    };
    for (const Case& c : cases) {
        // Apart from stretching, source and destination have the same size, so nothing is scaled.
        // A bitmap larger than the window is cut in the source: 50 - 20 = 30 rows are skipped for
        // the bottom, (50 - 30) / 2 = 10 columns for the centre. A smaller one is moved in the
        // destination instead: 20 - 10 = 10 down for the bottom, (30 - 10) / 2 = 10 across for the
        // centre.
        ZELControls::BitmapPlacement placement = ZELControls::PlaceBitmap(c.mode, c.bitmap, c.window);
        EXPECT_EQ(placement.source, c.source) << c.what;
        EXPECT_EQ(placement.destination, c.destination) << c.what;
    }
}

} // namespace
