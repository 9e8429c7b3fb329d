#pragma once
// The graph window's per-point tables, in single precision with rows 0..n (row 0 unused):
// seriesTable columns 1..7 hold the raw, processed and removed intensities of every point
// (1 raw, 2 smoothed, 3 removed by smoothing, 4 background stripped, 5 background,
// 6 K-alpha-2 stripped, 7 K-alpha-2 contribution); the abscissa holds the 2 theta of every point.
#include <array>
#include <stdexcept>
#include <vector>

namespace difral {

inline constexpr int kRawColumn = 1, kSmoothedColumn = 2, kSmoothRemovedColumn = 3,
                     kStrippedColumn = 4, kBackgroundColumn = 5, kKalpha2Column = 6,
                     kKalpha2RemovedColumn = 7;

class SeriesTable {
 public:
  static constexpr int kColumns = 8;  // columns 0..7; column 0 is unused

  // Rows 0..n, every cell 0.
  void resize(long n) {
    n_ = n;
    for (auto& c : columns_) c.assign(static_cast<std::size_t>(n + 1), 0.0f);
  }
  long points() const { return n_; }

  float& operator()(long row, int column) { return at(row, column); }
  float operator()(long row, int column) const {
    return const_cast<SeriesTable*>(this)->at(row, column);
  }
  // A whole column, rows 0..n.
  std::vector<float>& column(int c) { return columns_.at(static_cast<std::size_t>(c)); }
  const std::vector<float>& column(int c) const { return columns_.at(static_cast<std::size_t>(c)); }

 private:
  float& at(long row, int column) {
    if (row < 0 || row > n_) throw std::out_of_range("series table row");
    return columns_.at(static_cast<std::size_t>(column))[static_cast<std::size_t>(row)];
  }
  long n_ = 0;
  std::array<std::vector<float>, kColumns> columns_;
};

}  // namespace difral
