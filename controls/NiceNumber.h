// Rounding up to the next step of the 1-2-5 series.
#pragma once

// Rounds v up to the next 1, 2 or 5 times a power of ten and stores it; an exact step moves on to the
// next one (1 gives 2, 2 gives 5, 5 gives 10). A value that is not above 0 is left as it is.
double NiceNumber(double& v);
