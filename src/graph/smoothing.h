#pragma once
// The three smoothings of the graph window. Each reads the source column of the table (1 raw,
// 2 smoothed, 4 background stripped, 6 K-alpha-2 stripped), writes the smoothed series to
// column 2 and raw minus smoothed to column 3. With column 2 as the source the work is done in
// place, so a point's left neighbours are already smoothed when it is computed.
#include <functional>
#include <vector>

#include "graph/series_table.h"

namespace difral {

// Seven-point quadratic Savitzky-Golay filter on points 8..n-8; the first and last nine points
// are copied. Throws std::invalid_argument below nine points.
void savitzkyGolay(SeriesTable& table, int source);

// Mean of the 2*half+1 points around each point; the first and last `half` points are copied.
// Throws std::invalid_argument when the series has no more than `half` points.
void adjacentAverage(SeriesTable& table, int source, int half);

// Least-squares polynomial of `degree` over 2*half+1 points around each point, evaluated at
// the point (x from `abscissa`, rows 0..n). Points 1..half+1 and n-half..n keep the copied
// source values. `tick(k)` is called before each point; returning false stops the work there.
enum class MovingWindowResult { Done, FitFailed, Stopped };
MovingWindowResult movingWindow(SeriesTable& table, const std::vector<float>& abscissa, int source,
                                int half, int degree, const std::function<bool(long)>& tick = {});

}  // namespace difral
