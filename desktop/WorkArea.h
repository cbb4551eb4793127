// Keeping rectangles inside a monitor's work area.
#pragma once

#include "owl/Geometry.h"

// The work area of the monitor nearest to the rectangle.
void GetNearestWorkArea(const RECT& rect, RECT& workArea);
// Moves the rectangle, without resizing it, into the work area nearest to it.
void ClampToWorkArea(RECT& rect);
// The rectangle a window from the host takes: unchanged when it touches a monitor (without the system's
// multi-monitor functions: when it overlaps the screen), else its size moved to the middle of the nearest
// monitor's work area (the primary one's).
OWL::TRect PlacedOnScreen(const OWL::TRect& rect);

// The same rules with the work area given:
// moved up, left, down, then right, so that a rectangle larger than the work area ends on its top-left.
OWL::TRect ClampedTo(const OWL::TRect& rect, const OWL::TRect& workArea);
// The rectangle centred on the reference's middle point: both halvings truncate.
OWL::TRect CentredOn(const OWL::TRect& rect, const OWL::TRect& reference);
// Centred on the work area, then clamped to it.
OWL::TRect CentredIn(const OWL::TRect& rect, const OWL::TRect& workArea);
// The rectangle's size placed at ((left + right - width) / 2, (top + bottom - height) / 2) of the work area.
OWL::TRect RecentredIn(const OWL::TRect& rect, const OWL::TRect& workArea);
