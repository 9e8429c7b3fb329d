#pragma once
// Observed lines computed from a known cell through its metric tensor, independently of the
// workbench's own cell arithmetic, for the refinement tests.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cell/refine_common.h"
#include "support/scripted_ui.h"

namespace difral::cell::fixture {

inline constexpr double kCuKa1 = 1.5405929;
inline constexpr double kPi = 3.14159265358979323846;

// 1/d^2 of (h, k, l) for a direct cell (angles in degrees).
inline double inverseDSquared(const CellParameters& c, long h, long k, long l) {
  const double ca = std::cos(c[3] * kPi / 180), cb = std::cos(c[4] * kPi / 180),
               cg = std::cos(c[5] * kPi / 180);
  // Direct metric tensor and its inverse by cofactors.
  const double g[3][3] = {{c[0] * c[0], c[0] * c[1] * cg, c[0] * c[2] * cb},
                          {c[0] * c[1] * cg, c[1] * c[1], c[1] * c[2] * ca},
                          {c[0] * c[2] * cb, c[1] * c[2] * ca, c[2] * c[2]}};
  const double det = g[0][0] * (g[1][1] * g[2][2] - g[1][2] * g[2][1]) -
                     g[0][1] * (g[1][0] * g[2][2] - g[1][2] * g[2][0]) +
                     g[0][2] * (g[1][0] * g[2][1] - g[1][1] * g[2][0]);
  double inv[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
      inv[i][j] = (g[i1][j1] * g[i2][j2] - g[i1][j2] * g[i2][j1]) / det;
    }
  const double v[3] = {static_cast<double>(h), static_cast<double>(k), static_cast<double>(l)};
  double q = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) q += v[i] * inv[i][j] * v[j];
  return q;
}

struct Hkl {
  long h, k, l;
};

// Up to `count` reflections of the cell with 2 theta below `limit`, by falling d, indices up to
// `reach`, one of each set of equal d.
inline std::vector<Hkl> reflections(const CellParameters& c, double lambda, std::size_t count,
                                    double limit = 130, long reach = 4) {
  std::vector<std::pair<double, Hkl>> all;
  for (long h = -reach; h <= reach; ++h)
    for (long k = -reach; k <= reach; ++k)
      for (long l = 0; l <= reach; ++l) {
        if (h == 0 && k == 0 && l == 0) continue;
        const double q = inverseDSquared(c, h, k, l);
        const double s = lambda / 2 * std::sqrt(q);
        if (s >= 1 || 2 * std::asin(s) * 180 / kPi > limit) continue;
        bool seen = false;
        for (const auto& [other, hkl] : all) seen = seen || std::fabs(other - q) < 1e-9 * q;
        if (!seen) all.push_back({q, {h, k, l}});
      }
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Hkl> out;
  for (const auto& [q, hkl] : all)
    if (out.size() < count) out.push_back(hkl);
  return out;
}

// The value of a line in a data type; `shift` is added to 2 theta.
inline double valueOf(const CellParameters& c, const Hkl& r, double lambda, DataType type,
                      double shift = 0, double detector = 30) {
  const double d = 1 / std::sqrt(inverseDSquared(c, r.h, r.k, r.l));
  const double twoTheta = 2 * std::asin(lambda / 2 / d) * 180 / kPi + shift;
  switch (type) {
    case DataType::TwoTheta:
      return twoTheta;
    case DataType::Theta:
      return twoTheta / 2;
    case DataType::D:
      return d;
    case DataType::Energy:
      return 6.199 / (d * std::sin(detector / 2 * kPi / 180));
  }
  return 0;
}

inline std::vector<RefinementRow> rowsOf(const CellParameters& c, const std::vector<Hkl>& hkls,
                                         double lambda, DataType type, double shift = 0,
                                         double detector = 30) {
  std::vector<RefinementRow> rows;
  for (const auto& r : hkls)
    rows.push_back({r.h, r.k, r.l, valueOf(c, r, lambda, type, shift, detector), 1});
  return rows;
}

struct CellCase {
  std::string name;
  CellType type;
  CellParameters cell;
  std::array<bool, 8> refine;  // a, b, c, alpha, beta, gamma, wavelength, zero
};

// Silicon and LaB6 and one cell of each other type.
inline std::vector<CellCase> cellCases() {
  using T = CellType;
  return {
      {"silicon", T::Cubic, {5.431144, 5.431144, 5.431144, 90, 90, 90}, {1, 0, 0, 0, 0, 0, 0, 0}},
      {"LaB6", T::Cubic, {4.156826, 4.156826, 4.156826, 90, 90, 90}, {1, 0, 0, 0, 0, 0, 0, 0}},
      {"tetragonal", T::Tetragonal, {4.5937, 4.5937, 2.9587, 90, 90, 90}, {1, 0, 1, 0, 0, 0, 0, 0}},
      {"hexagonal", T::Hexagonal, {3.2498, 3.2498, 5.2066, 90, 90, 120}, {1, 0, 1, 0, 0, 0, 0, 0}},
      {"rhombohedral",
       T::Rhombohedral,
       {5.4, 5.4, 5.4, 55.3, 55.3, 55.3},
       {1, 0, 0, 1, 0, 0, 0, 0}},
      {"orthorhombic",
       T::Orthorhombic,
       {4.756, 10.207, 5.98, 90, 90, 90},
       {1, 1, 1, 0, 0, 0, 0, 0}},
      {"monoclinic", T::Monoclinic, {5.1, 8.9, 5.2, 90, 103.5, 90}, {1, 1, 1, 0, 1, 0, 0, 0}},
      {"triclinic", T::Triclinic, {5.2, 6.3, 7.1, 82, 95, 103}, {1, 1, 1, 1, 1, 1, 0, 0}},
  };
}

// The case's cell 0.5 % off: lengths and free angles larger by 0.5 %, dependent ones in line.
inline CellParameters startCell(const CellCase& c) {
  CellParameters s = c.cell;
  for (std::size_t i = 0; i < 6; ++i)
    if (c.refine[i]) s[i] *= 1.005;
  switch (c.type) {
    case CellType::Cubic:
      s[1] = s[2] = s[0];
      break;
    case CellType::Tetragonal:
    case CellType::Hexagonal:
      s[1] = s[0];
      break;
    case CellType::Rhombohedral:
      s[1] = s[2] = s[0];
      s[4] = s[5] = s[3];
      break;
    default:
      break;
  }
  return s;
}

inline RefinementParams paramsOf(const CellCase& c, DataType type = DataType::TwoTheta,
                                 double shift = 0) {
  RefinementParams p;
  p.cellType = c.type;
  p.cell = startCell(c);
  p.refine = c.refine;
  p.wavelength = kCuKa1;
  p.dataType = type;
  p.rows = rowsOf(c.cell, reflections(c.cell, kCuKa1, 25), kCuKa1, type, shift);
  return p;
}

inline bool hasLine(const testing::ScriptedUi& ui, const std::string& line) {
  const auto lines = ui.lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

inline long countLines(const testing::ScriptedUi& ui, const std::string& line) {
  const auto lines = ui.lines();
  return std::count(lines.begin(), lines.end(), line);
}

}  // namespace difral::cell::fixture
