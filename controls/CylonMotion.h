// The motion of the sweeping block of the indeterminate progress bar: a head and a tail that travel
// between 0 and the range, one step per tick.
#pragma once

namespace ZELControls {

struct CylonMotion {
    enum EndMode { Stay = 0, Restart = 1, Reverse = 2 };

    bool reachedEnd = false;
    bool backward = false;
    int step = 1;
    int head = 0;
    int tail = 0;
    // How far the head gets from its start before the tail follows.
    int block = 40;
    int range = 100;
    int endMode = Restart;
    // The block's ends have swapped colours: set while a reversed block travels backward.
    bool swapped = false;

    // One tick.
    void Advance();
    // Back to the start: forward, both ends at 0, colours in their forward places.
    void Reset();

private:
    void MoveHead();
    bool HeadIsFar() const;
    void MoveTail(bool headFar);
    void TurnAtEnd();
};

} // namespace ZELControls
