/*
 * Finds a cell by trying combinations of values around the current ones and keeping the one with
 * the smallest weighted sum of squared misfits in Q. The command runs this as a series of rounds,
 * each centred on the last result and narrower than the one before, and reports the round with the
 * smallest sum. The scan numbers the cells as mixed-radix integers so that threads can share them
 * as ranges, while lambda and the zero error run innermost from tables. The trial lists, the order
 * of the searched parameters and the split of Q into two parts must agree with one another.
 */
#include "cell/refine_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/report_sink.h"
#include "app/ui.h"
#include "cell/cell_math.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral::cell {

namespace {

constexpr double kR = kDegreesPerRadian;
// The sum that a combination has to beat to be accepted at all; when none gets below it, the
// parameters stay as they were.
constexpr double kNoSum = 100000;

// What a row contributes that no trial changes.
struct RowTerms {
  double hh, kk, ll, hk, kl, lh;
  double theta, weight;
};

std::vector<RowTerms> rowTerms(const std::vector<Observation>& obs) {
  std::vector<RowTerms> rows;
  rows.reserve(obs.size());
  for (const auto& o : obs) {
    const double H = static_cast<double>(o.h), K = static_cast<double>(o.k),
                 L = static_cast<double>(o.l);
    rows.push_back({H * H, K * K, L * L, H * K, K * L, L * H, o.theta, o.weight});
  }
  return rows;
}

// Q of a row for the cell type is prefix + last, the last term holding the innermost parameter
// of the type's scan, so that a scan can keep the prefix while only that parameter moves. v holds
// a*, b*, c*, cosines the cosines of alpha*, beta*, gamma*.
inline double qPrefix(CellType type, const RowTerms& r, const double* v, const double* cosines) {
  const double a = v[0], b = v[1], c = v[2];
  switch (type) {
    case CellType::Cubic:
    case CellType::Rhombohedral:
      return 0;
    case CellType::Tetragonal:
      return (r.hh + r.kk) * a * a;
    case CellType::Orthorhombic:
      return r.hh * a * a + r.kk * b * b;
    case CellType::Hexagonal:
      // With a* = b* and gamma* = 60 degrees the cross term 2hk * a*^2 * cos(60) is just hk *
      // a*^2, so no cosine is needed.
      return (r.hh + r.kk + r.hk) * a * a;
    case CellType::Monoclinic:
      return r.hh * a * a + r.kk * b * b + r.ll * c * c;
    case CellType::Triclinic:
      break;
  }
  return r.hh * a * a + r.kk * b * b + r.ll * c * c + 2 * r.lh * c * a * cosines[1] +
         2 * r.kl * c * b * cosines[0];
}

inline double qLast(CellType type, const RowTerms& r, const double* v, const double* cosines) {
  const double a = v[0], b = v[1], c = v[2];
  switch (type) {
    case CellType::Cubic:
      return (r.hh + r.kk + r.ll) * a * a;
    case CellType::Rhombohedral:
      return (r.hh + r.kk + r.ll + 2 * (r.kl + r.lh + r.hk) * cosines[0]) * a * a;
    case CellType::Tetragonal:
    case CellType::Orthorhombic:
    case CellType::Hexagonal:
      return r.ll * c * c;
    case CellType::Monoclinic:
      // Beta* is innermost here, so the a* and c* squares stay in the prefix although this term
      // uses both lengths too.
      return 2 * r.lh * c * a * cosines[1];
    case CellType::Triclinic:
      break;
  }
  return 2 * r.hk * b * a * cosines[2];
}

inline double qValue(CellType type, const RowTerms& r, const double* v, const double* cosines) {
  return qPrefix(type, r, v, cosines) + qLast(type, r, v, cosines);
}

// 4 sin^2(theta + z/2) of a row.
inline double sineTerm(const RowTerms& r, double zero) {
  const double s = std::sin((r.theta + zero / 2) / kR);
  return 4 * s * s;
}

// The weight is squared along with the misfit, so a row of weight 2 counts four times as much as
// one of weight 1.
inline double squared(double q, double sine, double lambdaSquared, double weight) {
  const double f = weight * (q - sine / lambdaSquared);
  return f * f;
}

// The trial lists of all eight parameters (one value for those not searched).
std::array<std::vector<double>, 8> trialLists(CellType type, const SearchVector& q,
                                              const std::array<bool, 8>& flags, long steps,
                                              double width) {
  std::array<std::vector<double>, 8> lists;
  // A list of one value for a fixed parameter lets the scans treat searched and fixed ones alike:
  // a factor of 1 changes no count.
  for (std::size_t i = 0; i < 8; ++i) lists[i] = {q[i]};
  for (std::size_t i : searchedParameters(type))
    lists[i] = trialValues(i, q[i], flags[i], steps, width);
  return lists;
}

// The scans move only the independent parameters, and the Q formulas do not read the tied ones.
// These are therefore copied once, after the best combination has been chosen.
void writeBack(CellType type, SearchVector& q) {
  switch (type) {
    case CellType::Cubic:
      q[1] = q[2] = q[0];
      break;
    case CellType::Tetragonal:
    case CellType::Hexagonal:
      q[1] = q[0];
      break;
    case CellType::Rhombohedral:
      q[1] = q[2] = q[0];
      q[4] = q[5] = q[3];
      break;
    default:
      break;
  }
}

// The cell parameters a scan varies, outer to inner: the searched ones but lambda and zero.
std::vector<std::size_t> cellParameters(CellType type) {
  std::vector<std::size_t> out;
  for (std::size_t i : searchedParameters(type))
    if (i < 6) out.push_back(i);
  return out;
}

// A count of combinations; a scan too large to count cannot run either.
std::int64_t timesChecked(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  // The second multiplication tests that a factor of 64 is still to spare and uses b merely as a
  // scratch target. The room is there for products such as cells * (t + 1) when the scan is split
  // among up to 64 threads.
  if (__builtin_mul_overflow(a, b, &product) || __builtin_mul_overflow(product, 64, &b))
    throw std::overflow_error("The search has too many combinations to count.");
  return product;
}

// The best of one range of cells. A cell number of -1 means that nothing beat kNoSum, and then the
// lambda and zero indices have no meaning.
struct Found {
  double sum = kNoSum;
  std::int64_t cell = -1;
  std::size_t lambda = 0, zero = 0;
  bool failed = false;
};

}  // namespace

std::vector<double> trialValues(std::size_t index, double value, bool flagged, long steps,
                                double width) {
  // A parameter without a flag, or a width of zero, yields the current value alone, so it takes
  // part in the scan without enlarging it.
  if (!flagged || !(width > 0) || steps < 1) return {value};
  std::vector<double> out;
  // The zero error usually starts at 0, where a relative width would give no range, so its trials
  // are spaced absolutely at 0.1 / steps degrees. With width 0.02 and steps 10 the spacing is 0.01
  // and reach is 2, which gives five trials from -0.02 to 0.02. The 1e-9 keeps a quotient that
  // rounded to just below a whole number from losing its last trial.
  if (index == 7) {
    const double step = 0.1 / static_cast<double>(steps);
    const auto reach =
        static_cast<long>(std::floor(width * static_cast<double>(steps) / 0.1 + 1e-9));
    for (long i = -reach; i <= reach; ++i) out.push_back(value + static_cast<double>(i) * step);
    return out;
  }
  // The width is a fraction of the value: 0.2 with width 0.01 and 2 steps gives 0.198, 0.199, 0.2,
  // 0.201 and 0.202.
  const double step = width * value / static_cast<double>(steps);
  const bool positive = index < 3 || index == 6;
  for (long i = -steps; i <= steps; ++i) {
    const double v = value + static_cast<double>(i) * step;
    // Lengths and the wavelength must stay above 0, and a width of 1 or more would pass it. A
    // value of 0.2 with width 2 and 2 steps would try -0.2 and 0, and both are dropped.
    if (positive && v <= 0) continue;
    // The centre is stored exactly as given, because linearSearch looks it up by equality.
    out.push_back(i == 0 ? value : v);
  }
  return out;
}

// The order runs from the slowest to the fastest moving parameter. The last one below 6 has to be
// the parameter that qLast holds for the type, since linearSearch keeps prefixes on that ground.
std::vector<std::size_t> searchedParameters(CellType type) {
  switch (type) {
    case CellType::Cubic:
      return {0, 6, 7};
    case CellType::Tetragonal:
    case CellType::Hexagonal:
      return {0, 2, 6, 7};
    case CellType::Orthorhombic:
      return {0, 1, 2, 6, 7};
    case CellType::Rhombohedral:
      return {0, 3, 6, 7};
    case CellType::Monoclinic:
      return {0, 1, 2, 4, 6, 7};
    case CellType::Triclinic:
      break;
  }
  return {0, 1, 2, 3, 4, 5, 6, 7};
}

std::int64_t combinations(CellType type, const SearchVector& q, const std::array<bool, 8>& flags,
                          long steps, double width) {
  const auto lists = trialLists(type, q, flags, steps, width);
  std::int64_t n = 1;
  // For a cubic cell with three flags, 5 steps and no dropped trials, the lists of a* and lambda
  // have 11 values each; the zero error adds its own number as a factor.
  for (const auto& l : lists) n = timesChecked(n, static_cast<std::int64_t>(l.size()));
  return n;
}

// Does the scan in the plainest way: each combination is computed from scratch on the calling
// thread, with no tables, kept prefixes or early end of a sum. It visits combinations in the same
// order as linearSearch, lambda and the zero error moving fastest.
SearchScan linearSearchPlain(CellType type, SearchVector& q, const std::array<bool, 8>& flags,
                             long steps, double width, const std::vector<Observation>& obs) {
  const auto lists = trialLists(type, q, flags, steps, width);
  const std::vector<RowTerms> rows = rowTerms(obs);
  const std::vector<std::size_t> order = searchedParameters(type);
  std::vector<std::size_t> digit(order.size(), 0);
  SearchScan scan;
  SearchVector trial = q, best = q;
  bool found = false;
  for (;;) {
    for (std::size_t d = 0; d < order.size(); ++d) trial[order[d]] = lists[order[d]][digit[d]];
    double sum = 0;
    for (const auto& r : rows) {
      const double cosines[3] = {std::cos(trial[3] / kR), std::cos(trial[4] / kR),
                                 std::cos(trial[5] / kR)};
      sum += squared(qValue(type, r, trial.data(), cosines), sineTerm(r, trial[7]),
                     trial[6] * trial[6], r.weight);
    }
    // One NaN sum ends the scan as failed, and q keeps its values because the best trial is
    // written back only at the end.
    if (std::isnan(sum)) {
      scan.failed = true;
      return scan;
    }
    // The strict comparison lets the first of several equal sums win.
    if (sum < scan.best) {
      scan.best = sum;
      best = trial;
      found = true;
    }
    // Counts like an odometer: the last digit advances, and one that reaches the length of its
    // list returns to 0 and carries to the left. With lengths 2 and 3 the digits go 00, 01, 02,
    // 10, 11, 12; a carry past the first digit leaves d at 0 and ends the scan.
    std::size_t d = order.size();
    while (d > 0 && ++digit[d - 1] == lists[order[d - 1]].size()) digit[--d] = 0;
    if (d == 0) break;
  }
  if (found) {
    q = best;
    writeBack(type, q);
  }
  return scan;
}

SearchScan linearSearch(CellType type, SearchVector& q, const std::array<bool, 8>& flags,
                        long steps, double width, const std::vector<Observation>& obs,
                        const SearchProgress& progress) {
  const auto lists = trialLists(type, q, flags, steps, width);
  const std::vector<RowTerms> rows = rowTerms(obs);
  const std::vector<std::size_t> cellOrder = cellParameters(type);
  const std::size_t n = rows.size();
  const std::vector<double>& lambdas = lists[6];
  const std::vector<double>& zeros = lists[7];

  // What the inner loops would otherwise compute again and again.
  std::vector<double> sines(zeros.size() * n);
  for (std::size_t z = 0; z < zeros.size(); ++z)
    for (std::size_t k = 0; k < n; ++k) sines[z * n + k] = sineTerm(rows[k], zeros[z]);
  // 4 sin^2(theta + z/2) / lambda^2 of every row, lambda and zero error.
  std::vector<double> lambdaTerms(lambdas.size() * sines.size());
  for (std::size_t l = 0; l < lambdas.size(); ++l) {
    const double lambdaSquared = lambdas[l] * lambdas[l];
    for (std::size_t i = 0; i < sines.size(); ++i)
      lambdaTerms[l * sines.size() + i] = sines[i] / lambdaSquared;
  }
  std::array<std::vector<double>, 3> cosines;
  for (std::size_t i = 0; i < 3; ++i)
    for (double v : lists[i + 3]) cosines[i].push_back(std::cos(v / kR));

  // The sum at the current values, which are among the trials: no combination whose sum exceeds
  // it can be the best, so a sum can stop as soon as it does.
  double ceiling = std::numeric_limits<double>::infinity();
  {
    auto centre = [&lists, &q](std::size_t i) -> std::ptrdiff_t {
      const auto at = std::find(lists[i].begin(), lists[i].end(), q[i]);
      return at == lists[i].end() ? -1 : at - lists[i].begin();
    };
    // The ceiling is used only if all eight current values are found in their lists; otherwise it
    // stays infinite and cuts nothing.
    bool present = true;
    for (std::size_t i = 0; i < 8; ++i) present = present && centre(i) >= 0;
    if (present) {
      const double values[3] = {q[0], q[1], q[2]};
      double cos3[3];
      for (std::size_t i = 0; i < 3; ++i)
        cos3[i] = cosines[i][static_cast<std::size_t>(centre(i + 3))];
      const double* term = &lambdaTerms[(static_cast<std::size_t>(centre(6)) * zeros.size() +
                                         static_cast<std::size_t>(centre(7))) *
                                        n];
      double sum = 0;
      for (std::size_t k = 0; k < n; ++k) {
        // Uses the same formula and row order as the scan, so that the centre, when the scan
        // reaches it, meets its own ceiling and is not shut out by a different rounding.
        const double f = rows[k].weight * (qValue(type, rows[k], values, cos3) - term[k]);
        sum += f * f;
      }
      // A NaN would make the comparisons with the ceiling false, so it is not taken over as a
      // limit; the scan itself reports the failure.
      if (!std::isnan(sum)) ceiling = sum;
    }
  }

  std::int64_t cells = 1;
  for (std::size_t i : cellOrder)
    cells = timesChecked(cells, static_cast<std::int64_t>(lists[i].size()));
  const auto inner = static_cast<std::int64_t>(lambdas.size() * zeros.size());
  // The total counts combinations including lambda and the zero error. It is the figure the
  // progress is measured against, while threads divide the cells alone.
  const std::int64_t total = timesChecked(cells, inner);

  std::atomic<std::int64_t> done{0};
  std::atomic<bool> cancel{false};
  // Scans the cells from first up to but not including last and keeps the best in found. Threads
  // run it at the same time: the tables are only read, digits and buffers are local, and the
  // shared counter and cancel flag are atomic.
  auto scanRange = [&](std::int64_t first, std::int64_t last, Found& found) {
    std::vector<std::size_t> digit(cellOrder.size());
    std::int64_t rest = first;
    // Splits the cell number into its digits, fastest parameter first. With list lengths 3 and 5,
    // cell 7 gives 7 % 5 = 2 for the inner and 1 for the outer parameter, so a range can begin
    // anywhere.
    for (std::size_t d = cellOrder.size(); d-- > 0;) {
      const auto size = static_cast<std::int64_t>(lists[cellOrder[d]].size());
      digit[d] = static_cast<std::size_t>(rest % size);
      rest /= size;
    }
    std::vector<double> qs(n), prefixes(n);
    std::size_t prefixReady = 0;  // rows whose prefix holds for the current outer parameters
    // Parameters that are not scanned keep the first value of their one-value lists; the loop
    // below replaces the others for each cell.
    double values[3] = {lists[0][0], lists[1][0], lists[2][0]};
    double cos3[3] = {cosines[0][0], cosines[1][0], cosines[2][0]};
    std::int64_t pending = 0;
    for (std::int64_t cell = first; cell < last; ++cell) {
      for (std::size_t d = 0; d < cellOrder.size(); ++d) {
        const std::size_t i = cellOrder[d];
        if (i < 3)
          values[i] = lists[i][digit[d]];
        else
          cos3[i - 3] = cosines[i - 3][digit[d]];
      }
      // Q of the rows as far as a sum has needed them.
      std::size_t ready = 0;
      for (std::size_t l = 0; l < lambdas.size(); ++l)
        for (std::size_t z = 0; z < zeros.size(); ++z) {
          const double* term = &lambdaTerms[(l * zeros.size() + z) * n];
          double sum = 0;
          std::size_t k = 0;
          // A sum only grows: once it reaches the best it cannot replace it.
          for (; k < n && !(sum >= found.sum) && !(sum > ceiling); ++k) {
            // Rows are visited in order, so a row not yet computed for this cell is exactly the
            // next one. Most poor cells are given up after a few rows, and the Q of the remaining
            // rows need not be computed.
            if (k == ready) {
              if (k == prefixReady) prefixes[prefixReady++] = qPrefix(type, rows[k], values, cos3);
              qs[ready++] = prefixes[k] + qLast(type, rows[k], values, cos3);
            }
            const double f = rows[k].weight * (qs[k] - term[k]);
            sum += f * f;
          }
          if (std::isnan(sum)) found.failed = true;
          if (k == n && sum < found.sum && !(sum > ceiling))
            found = {sum, cell, l, z, found.failed};
        }
      pending += inner;
      // Progress is added in batches to spare the threads a shared write for each cell. The cancel
      // flag is read at the same moments, so a thread stops at the end of a batch, not at once.
      if (pending >= 4096 || cell + 1 == last) {
        done += pending;
        pending = 0;
        if (cancel) return;
      }
      for (std::size_t d = cellOrder.size(); d > 0; --d) {
        // While the inner digit merely advances, the loop leaves here and the prefixes stay valid.
        // Only a carry changes an outer parameter and makes them stale.
        if (++digit[d - 1] < lists[cellOrder[d - 1]].size()) break;
        digit[d - 1] = 0;
        prefixReady = 0;  // an outer parameter moves next
      }
    }
  };

  const auto hardware =
      static_cast<std::int64_t>(std::max(1u, std::thread::hardware_concurrency()));
  // Threads for work of a millisecond or more each.
  const double work =
      static_cast<double>(cells) * static_cast<double>(inner) * static_cast<double>(n);
  // One thread for each 1e6 row evaluations, up to the number the hardware offers: with 8 of them,
  // work of 3e6 gets 3 threads and work of 8e6 or more gets 8.
  const std::int64_t threads =
      work >= 1e6 * static_cast<double>(hardware)
          ? hardware
          : std::max<std::int64_t>(1, static_cast<std::int64_t>(work / 1e6));
  // Work of a few milliseconds runs on the calling thread; longer work on workers, while the
  // calling thread tells the progress.
  const bool runHere = work < 2e6;
  // Sized before a thread starts and not resized afterwards, since each worker keeps a reference
  // to its own element.
  std::vector<Found> found(static_cast<std::size_t>(runHere ? 1 : threads));
  std::atomic<std::int64_t> finished{0};
  std::vector<std::thread> workers;
  if (runHere) {
    scanRange(0, cells, found[0]);
    finished = 1;
  }
  // Should anything below throw, the workers are stopped and joined first.
  struct JoinOnExit {
    std::vector<std::thread>& workers;
    std::atomic<bool>& cancel;
    // Destroying a thread that is still joinable ends the program, so this has to run before
    // workers is destroyed, which its later declaration ensures. On the normal path the threads
    // are joined already and the cancel flag is left alone.
    ~JoinOnExit() {
      for (auto& w : workers)
        if (w.joinable()) {
          cancel = true;
          w.join();
        }
    }
  } joinOnExit{workers, cancel};
  for (std::int64_t t = 0; !runHere && t < threads; ++t)
    workers.emplace_back([&, t] {
      Found& mine = found[static_cast<std::size_t>(t)];
      try {
        // Neighbouring ranges share a bound, so no cell is missed or scanned twice: 10 cells on 3
        // threads give 0 to 3, 3 to 6 and 6 to 10, the upper bound excluded.
        scanRange(cells * t / threads, cells * (t + 1) / threads, mine);
      } catch (const std::exception&) {
        mine.failed = true;  // out of memory: the scan fails as a whole
      }
      // Counted after a failure as well; the waiting loop below would otherwise not end.
      ++finished;
    });
  SearchScan scan;
  if (progress) {
    // Told about every 50 ms; the wait ends soon after the workers do.
    for (int tick = 0; finished < static_cast<std::int64_t>(found.size()); ++tick) {
      // The callback runs on the calling thread, and a false answer asks the workers to stop. The
      // loop still waits for them to finish.
      if (tick % 25 == 0 && !progress(done, total)) cancel = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The last call reports a full count and is also a last chance to cancel. A scan done on the
    // calling thread makes no other call.
    if (!cancel && !progress(total, total)) cancel = true;
  }
  // The results may be read only after the join, which makes the writes of the workers visible
  // here.
  for (auto& w : workers) w.join();
  if (cancel) {
    scan.cancelled = true;
    return scan;
  }

  // The ranges follow the scan order: on equal sums the earlier range wins.
  Found best;
  for (const Found& f : found) {
    if (f.failed) {
      scan.failed = true;
      return scan;
    }
    if (f.cell >= 0 && f.sum < best.sum) best = f;
  }
  scan.best = best.sum;
  // Without an accepted combination q is left as it came in, and the reported best is the starting
  // limit.
  if (best.cell < 0) return scan;
  // Undoes the numbering of the cells in the same way as scanRange, so both must use the same
  // order of digits.
  std::int64_t rest = best.cell;
  for (std::size_t d = cellOrder.size(); d-- > 0;) {
    const auto size = static_cast<std::int64_t>(lists[cellOrder[d]].size());
    q[cellOrder[d]] = lists[cellOrder[d]][static_cast<std::size_t>(rest % size)];
    rest /= size;
  }
  q[6] = lambdas[best.lambda];
  q[7] = zeros[best.zero];
  writeBack(type, q);
  return scan;
}

namespace {

RefinementOutcome search(const RefinementParams& params, ReportSink& report,
                         const SearchProgress& progress) {
  if (badCellField(params.cell)) return {std::string("Incorrect cell parameters. Try again.")};
  const double lambda = params.wavelength;
  if (lambda < 0 || lambda > 5) return {std::string(kWrongWavelength)};
  if (params.rounds < 0 || params.rounds > 100)
    return {std::string("Refine value is invalid, a positive integer less than 100 is suitable.")};
  if (params.width < 0 || params.width > 500)
    return {std::string("Width search domain is invalid. ")};
  if (params.cycles < 1) return {std::string(kBadSteps)};
  if (params.rowsRead) params.rowsRead();
  if (params.dataType == DataType::Energy) return {std::string(kEnergyRefused)};
  const std::size_t n = params.rows.size();
  // With fewer than two rows the run still goes on as far as the reciprocal cell, so that this
  // much is reported, and stops after it.
  if (n < 2)
    report.report("I don't have any data... I will compute only the reciprocal values ...");

  std::vector<RefinementRow> rows = params.rows;
  applyStandard(rows, params.standard, report);

  const Conversion start =
      startingCells(params.cell, "Direct and reciprocal values of the parameters:", report);
  if (start.failed) return {std::string(kReciprocalFailed)};
  if (n < 2) return {std::string("I can't compute more than I already done...")};
  if (std::none_of(params.refine.begin(), params.refine.end(), [](bool f) { return f; }))
    return {std::string(kNothingToDo)};

  SearchVector q{};
  for (std::size_t i = 0; i < 6; ++i) q[i] = start.result.cell[i];
  q[6] = lambda;
  q[7] = 0;
  const std::vector<Observation> obs = observations(rows, params.dataType, lambda);
  // The width is given in percent, while the trial lists take a fraction.
  double w = params.width / 100;

  std::vector<double> sums;
  std::vector<SearchVector> history;
  for (long i = 1; i <= params.rounds + 1; ++i) {
    // The divisor grows with the round and the divisions add up: a width of 1 percent gives 0.01,
    // 0.005 and 0.00167 in the first three rounds.
    w /= static_cast<double>(i);
    const std::int64_t count = combinations(params.cellType, q, params.refine, params.cycles, w);
    // A large count is announced but not refused; the progress callback is the way to stop it.
    if (count > 100000000)
      report.report("This search tries " + text::plainNumber(static_cast<long>(count)) +
                    " combinations.");
    const SearchScan scan =
        linearSearch(params.cellType, q, params.refine, params.cycles, w, obs, progress);
    // A cancelled run gives back the cell and wavelength as they were entered, even if earlier
    // rounds had found better values.
    if (scan.cancelled) {
      report.report("The search was cancelled; the cell keeps its values.");
      RefinementOutcome out;
      out.cancelled = true;
      out.cell = params.cell;
      out.wavelength = lambda;
      return out;
    }
    CellParameters cycle{};
    for (std::size_t k = 0; k < 6; ++k) cycle[k] = q[k];
    const Conversion direct = convertCell(cycle, report);
    const CellAndVolume& rec = direct.from;
    report.report("-------------");
    report.report("Results obtained after " + text::plainNumber(i) + " cycle(s) :");
    if (direct.failed) report.report(kCellFailed);
    reportCells(report, direct.result, rec);
    report.report("lambda = " + text::plainNumber(q[6]));
    report.report("zero error (2theta real - 2theta measured) = " +
                  text::formatPattern(q[7], "##0.0000"));
    report.report("Overall squared deviation :" + text::plainNumber(scan.best));
    sums.push_back(scan.best);
    history.push_back(q);
    report.report(kSeparator);
  }
  // Takes the round with the smallest sum, which need not be the last, and converts its cell once
  // more for the closing table.
  q = history[smallestSum(sums)];

  CellParameters best{};
  for (std::size_t k = 0; k < 6; ++k) best[k] = q[k];
  const Conversion direct = convertCell(best, report);
  const CellAndVolume& rec = direct.from;
  reportPositionsAndMerit(report, params, rec.cell, direct.result.cell, q[6], q[7], obs);
  report.report("The step at the end of refinement was " +
                text::formatPattern(100 * w, "##0.00000") + " percent");
  report.report(kSeparator);
  return refinedOutcome(direct.result.cell, q[6], q[7]);
}

}  // namespace

// Turns exceptions into one message, including the one thrown when the combinations are too many
// to count.
RefinementOutcome multidimensionalSearch(const RefinementParams& params, ReportSink& report,
                                         const SearchProgress& progress) {
  try {
    return search(params, report, progress);
  } catch (const std::exception&) {
    return {std::string("Unexpected error in mnuSearchparam routine.")};
  }
}

}  // namespace difral::cell
