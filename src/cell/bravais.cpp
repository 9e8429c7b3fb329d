/*
 * Builds the reflections of a lattice from its reciprocal cell and thins them out in steps.
 * generateRecords makes the records; the selections are lists of indices into them, so the vector
 * must not be reordered or shortened while a selection is in use. firstSelection and applyCentring
 * remove a record by setting its d to 0, and finalSelection then picks from the records by d
 * again, which leaves the removed ones out. Centring therefore has to be applied before
 * finalSelection.
 */
#include "cell/bravais.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "cell/cell_math.h"
#include "text/number_format.h"

namespace difral::cell {

namespace {

using Metric = std::array<std::array<double, 3>, 3>;

// The quadratic form of the system's 1/d^2 formula below, in h, k, l.
Metric metricOf(CellType system, double as, double bs, double cs, double cosAlpha, double cosBeta,
                double cosGamma) {
  Metric m{};
  m[0][0] = as * as;
  m[1][1] = bs * bs;
  m[2][2] = cs * cs;
  // These cases must describe the same form as the q formulas in generateRecords. If the two drift
  // apart, the index limits are cut for the wrong cell and reflections can be lost.
  switch (system) {
    case CellType::Cubic:
      m[1][1] = m[2][2] = as * as;
      break;
    case CellType::Tetragonal:
      m[1][1] = as * as;
      break;
    case CellType::Orthorhombic:
      break;
    case CellType::Rhombohedral:
      m[1][1] = m[2][2] = as * as;
      m[0][1] = m[0][2] = m[1][2] = as * as * cosAlpha;
      break;
    case CellType::Hexagonal:
      m[1][1] = as * as;
      // The symmetric matrix counts a mixed term twice, once on each side of the diagonal, so half
      // of the h * k coefficient goes here. The factors 2.0 in the other systems' formulas
      // disappear for the same reason.
      m[0][1] = as * as / 2;
      break;
    case CellType::Monoclinic:
      m[0][2] = cs * as * cosBeta;
      break;
    case CellType::Triclinic:
      m[0][2] = cs * as * cosBeta;
      m[1][2] = cs * bs * cosAlpha;
      m[0][1] = as * bs * cosGamma;
      break;
  }
  m[1][0] = m[0][1];
  m[2][0] = m[0][2];
  m[2][1] = m[1][2];
  return m;
}

// The index limits cut to the indices that can give s = lambda / 2 * sqrt(q) below 1: with q a
// positive definite form, |h| is at most sqrt(qMax * inverse[0][0]) (and so for k and l). The
// bound is made a little generous so that rounding never drops a reflection; a form that is not
// positive definite, or a wavelength of 0, leaves the limits as they are.
std::array<long, 3> reachableLimits(const Metric& m, double lambda, std::array<long, 3> limits) {
  // A diagonal minor divided by the determinant is the matching diagonal element of the inverse
  // matrix, so the full inverse is not needed.
  const double minor00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const double minor11 = m[0][0] * m[2][2] - m[0][2] * m[2][0];
  const double minor22 = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  const double det =
      m[0][0] * minor00 - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  // The three leading minors being positive is the test for a positive definite form. Writing the
  // conditions as negated comparisons makes a NaN leave the limits alone as well.
  if (!(m[0][0] > 0 && minor22 > 0 && det > 0) || !(lambda > 0)) return limits;
  const double qMax = 4 / (lambda * lambda);
  const double minors[] = {minor00, minor11, minor22};
  for (std::size_t i = 0; i < 3; ++i) {
    // For a cubic cell with as = 0.25 and lambda = 1.5, qMax is 1.778 and the ratio is 16, so the
    // root is 5.33 and the bound 6.34. A limit of 20 becomes 6, one more than the largest index
    // that can occur.
    const double bound = std::sqrt(qMax * minors[i] / det) * 1.001 + 1;
    // A limit is only ever lowered. Comparing first also means that a bound too large for long is
    // not converted.
    if (bound < static_cast<double>(limits[i])) limits[i] = static_cast<long>(bound);
  }
  return limits;
}

}  // namespace

std::vector<ReflectionRecord> generateRecords(const BravaisJob& job, const Cell& reciprocal) {
  const double as = reciprocal.a(), bs = reciprocal.b(), cs = reciprocal.c();
  const double cosAlpha = std::cos(reciprocal.alpha() / kDegreesPerRadian),
               cosBeta = std::cos(reciprocal.beta() / kDegreesPerRadian),
               cosGamma = std::cos(reciprocal.gamma() / kDegreesPerRadian);
  const double lambda = job.lambda;
  // Beyond these no index gives a reflection: the loops stop there whatever the limits asked.
  const std::array<long, 3> reachable =
      reachableLimits(metricOf(job.system, as, bs, cs, cosAlpha, cosBeta, cosGamma), lambda,
                      {job.hmax, job.kmax, job.lmax});
  const long H = reachable[0], K = reachable[1], L = reachable[2];
  std::vector<ReflectionRecord> records;

  auto add = [&](long h, long k, long l) {
    double q = 0;
    switch (job.system) {
      case CellType::Cubic:
        q = static_cast<double>(h * h + k * k + l * l) * as * as;
        break;
      case CellType::Tetragonal:
        q = static_cast<double>(h * h + k * k) * as * as + static_cast<double>(l * l) * cs * cs;
        break;
      case CellType::Orthorhombic:
        q = h * h * as * as + k * k * bs * bs + l * l * cs * cs;
        break;
      case CellType::Rhombohedral:
        q = (static_cast<double>(h * h + k * k + l * l) +
             2.0 * static_cast<double>(k * l + h * l + h * k) * cosAlpha) *
            as * as;
        break;
      case CellType::Hexagonal:
        q = static_cast<double>(h * h + k * k + h * k) * as * as + l * l * cs * cs;
        break;
      case CellType::Monoclinic:
        q = h * h * as * as + k * k * bs * bs + l * l * cs * cs + 2.0 * h * l * cs * as * cosBeta;
        break;
      case CellType::Triclinic:
        q = h * h * as * as + k * k * bs * bs + l * l * cs * cs + 2.0 * h * l * cs * as * cosBeta +
            2.0 * k * l * cs * bs * cosAlpha + 2.0 * h * k * as * bs * cosGamma;
        break;
    }
    // This is Bragg's law with q = 1/d^2 and s = sin(theta). With as = 0.25 and lambda = 1.5, the
    // cubic (1 0 0) has q = 0.0625, s2 = 0.03516 and s = 0.1875, which gives back d = 0.75 /
    // 0.1875 = 4.
    const double s2 = lambda * lambda / 4 * q;
    // The negated test catches NaN as well as a negative value. The throw leaves generateRecords,
    // so the caller gets no partial list.
    if (!(s2 >= 0))
      throw std::domain_error("The cell gives no real reflection for (" + std::to_string(h) + " " +
                              std::to_string(k) + " " + std::to_string(l) + ").");
    const double s = std::sqrt(s2);
    bool passes = false;
    switch (job.system) {
      // Orthorhombic cells also have a lower bound on s, which shuts out (0 0 0) here. In the
      // other systems it is left to the test on twoTheta below.
      case CellType::Orthorhombic:
        passes = std::fabs(s) > 0.01 && std::fabs(s) < 1;
        break;
      case CellType::Monoclinic:
      case CellType::Triclinic:
        passes = s < 1;
        break;
      default:
        passes = std::fabs(s) < 1;
        break;
    }
    ReflectionRecord r;
    r.h = static_cast<int>(h);
    r.k = static_cast<int>(k);
    r.l = static_cast<int>(l);
    // A passing s lies in [0, 1), where ASN always has its answer.
    r.twoTheta = passes ? static_cast<float>(kTwoThetaDegreesPerRadian * asn(s).radians) : 0.0f;
    // The test on twoTheta avoids dividing by sin(0) and gives d = 0 to a reflection that did not
    // pass.
    r.d = r.twoTheta <= 0
              ? 0.0f
              : static_cast<float>((lambda / 2) / std::sin(static_cast<double>(r.twoTheta) / 2 /
                                                           kDegreesPerRadian));
    // A triclinic reflection above 160 degrees gets d = 0 and so is not kept for a positive
    // lambda, even when the job's limit is higher.
    if (job.system == CellType::Triclinic && r.twoTheta > 160) r.d = 0;
    // Only a record one of the selections can take is kept, so that memory follows the
    // reflections and not the box of indices.
    if ((r.d > 0.001f || r.d > lambda / 2) && r.twoTheta < job.limit) records.push_back(r);
  };

  // Where the formula has only squares, non-negative indices cover every case. Mixed terms make
  // signs matter: monoclinic mixes only h and l, so k alone stays non-negative. The nesting and
  // direction matter too, because the sort keeps generation order for equal d and the first of
  // several equivalents survives: among the cubic (1 0 0), (0 1 0) and (0 0 1), that is (1 0 0).
  switch (job.system) {
    case CellType::Cubic:
    case CellType::Tetragonal:
    case CellType::Orthorhombic:
      for (long l = 0; l <= L; ++l)
        for (long k = 0; k <= K; ++k)
          for (long h = 0; h <= H; ++h) add(h, k, l);
      break;
    case CellType::Rhombohedral:
      for (long h = H; h >= -H; --h)
        for (long k = K; k >= -K; --k)
          for (long l = L; l >= -L; --l) add(h, k, l);
      break;
    case CellType::Hexagonal:
      for (long l = 0; l <= L; ++l)
        for (long k = K; k >= -K; --k)
          for (long h = H; h >= -H; --h) add(h, k, l);
      break;
    case CellType::Monoclinic:
      for (long l = L; l >= -L; --l)
        for (long k = 0; k <= K; ++k)
          for (long h = H; h >= -H; --h) add(h, k, l);
      break;
    case CellType::Triclinic:
      for (long l = L; l >= -L; --l)
        for (long k = K; k >= -K; --k)
          for (long h = H; h >= -H; --h) add(h, k, l);
      break;
  }
  return records;
}

void sortByD(const std::vector<ReflectionRecord>& records, std::vector<std::size_t>& selection) {
  // A stable sort leaves equal d in generation order, as the neighbour exchanges did.
  std::stable_sort(selection.begin(), selection.end(), [&records](std::size_t a, std::size_t b) {
    return records[a].d > records[b].d;
  });
}

std::vector<std::size_t> firstSelection(std::vector<ReflectionRecord>& records,
                                        const BravaisJob& job) {
  std::vector<std::size_t> sel;
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].d > 0.001f && records[i].twoTheta < job.limit) sel.push_back(i);
  sortByD(records, sel);

  for (std::size_t i = 1; i < sel.size(); ++i) {
    const ReflectionRecord& a = records[sel[i - 1]];
    ReflectionRecord& b = records[sel[i]];
    if (a.d == b.d && a.h * a.h == b.h * b.h && a.k * a.k == b.k * b.k && a.l * a.l == b.l * b.l)
      b.d = 0;
  }

  // The systems' own equivalences: a record like the last one kept is removed.
  auto removeLike = [&](auto key, auto start) {
    // Only the last kept key is remembered, so this depends on the sort by d having brought like
    // records together. Records already removed are skipped and do not change the key.
    auto last = start;
    for (std::size_t i : sel) {
      ReflectionRecord& r = records[i];
      if (r.d == 0) continue;
      const auto value = key(r);
      if (value == last)
        r.d = 0;
      else
        last = value;
    }
  };
  switch (job.system) {
    case CellType::Cubic:
      // The sum alone fixes d in a cubic cell, so (3 0 0) and (2 2 1), both 9, count as one
      // reflection. The starting value 0 matches nothing but (0 0 0).
      removeLike([](const ReflectionRecord& r) { return r.h * r.h + r.k * r.k + r.l * r.l; }, 0);
      break;
    case CellType::Tetragonal:
      // The two parts stay separate because as and cs weight them differently. The start (-1, -1)
      // can equal no key, since sums of squares are not negative.
      removeLike(
          [](const ReflectionRecord& r) { return std::pair(r.h * r.h + r.k * r.k, r.l * r.l); },
          std::pair(-1, -1));
      break;
    case CellType::Rhombohedral:
      removeLike(
          [](const ReflectionRecord& r) {
            return r.h * r.h + r.k * r.k + r.l * r.l + r.l * r.h + r.l * r.k + r.k * r.h;
          },
          0);
      break;
    default:
      break;
  }
  // The list still holds the indices of records removed above; their d of 0 is the only sign of
  // it.
  return sel;
}

// Each letter except P needs its rule in applyCentring, and symbolPrompt names the same letters to
// the user, so the three have to change together.
std::string_view allowedSymbols(CellType system) {
  switch (system) {
    case CellType::Cubic:
      return "PIF";
    case CellType::Tetragonal:
      return "PI";
    case CellType::Orthorhombic:
      return "PCIF";
    case CellType::Monoclinic:
      return "PC";
    default:
      return "";
  }
}

std::string_view symbolPrompt(CellType system) {
  switch (system) {
    case CellType::Cubic:
      return "Input the Bravais symbol (standard setting only: P, I, F) :";
    case CellType::Tetragonal:
      return "Input the Bravais symbol (standard setting only: P, I) :";
    case CellType::Orthorhombic:
      return "Input the Bravais symbol (standard setting only: P, C, I, F) :";
    case CellType::Monoclinic:
      return "Input the Bravais symbol (standard setting only : P, C) :";
    default:
      return "";
  }
}

void applyCentring(char symbol, std::vector<ReflectionRecord>& records,
                   const std::vector<std::size_t>& selection) {
  for (std::size_t i : selection) {
    ReflectionRecord& r = records[i];
    // A symbol without a rule below, P included, keeps every record. With F, (1 1 1) and (2 0 0)
    // stay while (2 1 0) goes, its indices being mixed.
    bool keep = true;
    if (symbol == 'I') keep = isEven(r.h + r.k + r.l);
    if (symbol == 'C') keep = isEven(r.h + r.k);
    if (symbol == 'F')
      keep = (isEven(r.h) && isEven(r.k) && isEven(r.l)) ||
             (!isEven(r.h) && !isEven(r.k) && !isEven(r.l));
    if (!keep) r.d = 0;
  }
}

std::vector<std::size_t> finalSelection(const std::vector<ReflectionRecord>& records,
                                        const BravaisJob& job) {
  // Starts afresh from the records instead of taking over the first selection; the zeros written
  // into d carry the earlier removals across.
  std::vector<std::size_t> sel;
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].d > job.lambda / 2 && records[i].twoTheta < job.limit) sel.push_back(i);
  sortByD(records, sel);
  return sel;
}

std::string reflectionLine(long i, const ReflectionRecord& r) {
  // The widths go with kReflectionHeader: 4 for the number, 6 blanks, 5 for each index and 11 for
  // each of d and 2 theta. Change both together.
  std::string line = text::rightAlign(std::to_string(i), 4) + "      ";
  for (int v : {r.h, r.k, r.l}) line += text::formatRight(static_cast<double>(v), "#0   ", 5);
  line += text::rightAlign(text::formatPattern(r.d, " ##0.00000 "), 11);
  line += text::rightAlign(text::formatPattern(r.twoTheta, " ##0.00000 "), 11);
  return line;
}

}  // namespace difral::cell
