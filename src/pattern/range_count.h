#pragma once
// Point counts taken from a header's start, step and end, both ends included.
namespace difral {

// A count rounded to the nearest whole number (halves to even); throws std::runtime_error for
// a count beyond reach or one below 1 (a range that holds no point is no pattern).
long wholeCount(double count);

// round((end - start) / step) + 1; a zero step throws as well.
long pointsInRange(double start, double step, double end);

}  // namespace difral
