/*
 * Moves a head and a tail along a range, one tick at a time, in phases that follow from their
 * positions and the flags. The head sets out first and the tail follows at a distance; when the
 * head has arrived the tail closes up, and one more tick applies the end mode.
 */
#include "controls/CylonMotion.h"

#include <algorithm>

namespace ZELControls {

void CylonMotion::Reset() {
    reachedEnd = false;
    backward = false;
    head = 0;
    tail = 0;
    swapped = false;
}

void CylonMotion::MoveHead() {
    head = backward ? std::max(head - step, 0) : std::min(head + step, range);
}

bool CylonMotion::HeadIsFar() const {
    return backward ? range - head >= block : head >= block;
}

void CylonMotion::MoveTail(bool headFar) {
    if (!reachedEnd && !headFar)
        return;
    tail = backward ? std::max(tail - step, 0) : std::min(tail + step, range);
}

void CylonMotion::Advance() {
    const int end = backward ? 0 : range;
    const bool headBefore = backward ? head > 0 : head < range;
    const bool tailBefore = backward ? tail > 0 : tail < range;
    if (headBefore) {
        // The tail follows once the head is a block away from its start, as it was at the tick's start.
        const bool headFar = HeadIsFar();
        MoveHead();
        // With step 1, block 40 and a forward run from 0, the tail first moves on tick 41, as the
        // head goes from 40 to 41.
        MoveTail(headFar);
    } else if (!reachedEnd) {
        // This tick only records the arrival; from the next one on the tail moves whatever its
        // distance.
        head = end;
        reachedEnd = true;
    } else if (tailBefore) {
        MoveTail(true);
    } else {
        TurnAtEnd();
    }
}

// A backward run is followed by a forward one whatever the end mode is. In the Stay mode nothing
// changes, so later ticks come back here without effect.
void CylonMotion::TurnAtEnd() {
    if (backward) {
        head = step;
        tail = 0;
        reachedEnd = false;
        backward = false;
        swapped = false;
        return;
    }
    if (endMode == Restart) {
        head = 0;
        tail = 0;
        reachedEnd = false;
    } else if (endMode == Reverse) {
        head = range - step;
        tail = range;
        reachedEnd = false;
        backward = true;
        swapped = true;
    }
}

} // namespace ZELControls
