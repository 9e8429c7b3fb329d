// Every space group in its standard setting, checked against what its symmetry implies: the
// operators with centring and inversion must close into a group of the right order, and the
// listing must hold each allowed reflection class exactly once, with its powder multiplicity,
// and nothing that the group extinguishes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "generator/front_end.h"
#include "generator/reflections.h"
#include "generator/space_group.h"
#include "space_group_table.h"
#include "temp_folder.h"

namespace mirlix {
namespace {

using Index = std::array<int, 3>;

// A symmetry operation x -> r x + t in fractional coordinates, held in double precision.
// Translations matter only modulo 1, so the helpers below reduce or compare them that way.
struct Element {
  Matrix r;
  std::array<double, 3> t;
};

// Brings a translation into [0, 1): -0.25 becomes 0.75. A value within 1e-5 below 1 becomes 0, so
// that rounding cannot leave a whole translation at 0.999999.
double wrap(double x) {
  x -= std::floor(x);
  return x > 1.0 - 1e-5 ? 0.0 : x;
}

// Rotations are integers and must match exactly. Translations may differ by rounding, also across
// the cell edge: 0.00002 and 0.99999 differ by 0.99997 and still count as equal.
bool same(const Element& a, const Element& b) {
  if (a.r != b.r) return false;
  for (int i = 0; i < 3; ++i) {
    const double d = std::fabs(a.t[i] - b.t[i]);
    if (d > 1e-4 && d < 1.0 - 1e-4) return false;
  }
  return true;
}

// The operation that applies b first, then a: rotation a.r b.r, translation a.t + a.r b.t. A
// twofold screw with translation 1/2 composed with itself gives the identity, as 1/2 + 1/2 wraps
// to 0.
Element compose(const Element& a, const Element& b) {
  Element out{};
  for (int i = 0; i < 3; ++i) {
    double t = a.t[i];
    for (int j = 0; j < 3; ++j) {
      int e = 0;
      for (int k = 0; k < 3; ++k) e += a.r[i][k] * b.r[k][j];
      out.r[i][j] = e;
      t += a.r[i][j] * b.t[j];
    }
    out.t[i] = wrap(t);
  }
  return out;
}

// The closure of the operators, the inversion of a centrosymmetric group and the lattice
// translations; stops growing past `limit` elements.
std::vector<Element> closure(const SpaceGroup& g, int lattice, std::size_t limit) {
  std::vector<Element> gens;
  for (const SymOp& op : g.ops) gens.push_back({op.r, {op.t[0], op.t[1], op.t[2]}});
  if (g.centrosymmetric) gens.push_back({{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}, {0, 0, 0}});
  for (const Translation& c : latticeTranslations(lattice)) {
    gens.push_back({{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {c[0], c[1], c[2]}});
  }
  // Operators may carry translations outside the cell; they are wrapped before the first
  // comparison.
  for (Element& e : gens) {
    for (double& t : e.t) t = wrap(t);
  }
  std::vector<Element> all;
  // A linear search, because equality within a tolerance gives no ordering for a set. The first of
  // several equal elements is kept, so repeated identities among the generators do no harm.
  auto addIfNew = [&all](const Element& e) {
    for (const Element& x : all) {
      if (same(x, e)) return false;
    }
    all.push_back(e);
    return true;
  };
  for (const Element& e : gens) addIfNew(e);
  // The list grows while it is walked: each element, including those just added, is multiplied by
  // the generators. Reaching the end means no product is new, so the set is closed; inverses need
  // no step of their own in a finite group.
  for (std::size_t i = 0; i < all.size() && all.size() <= limit; ++i) {
    for (std::size_t j = 0; j < gens.size() && all.size() <= limit; ++j) {
      addIfNew(compose(all[i], gens[j]));
    }
  }
  return all;
}

// Indices transform as a row vector, h r, since h.(r x + t) = (h r).x + h.t.
Index times(const Index& h, const Matrix& r) {
  Index out{};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) out[j] += h[i] * r[i][j];
  }
  return out;
}

// An operation that maps h onto itself multiplies its structure factor by exp(2 pi i h.t), which
// forces it to zero unless h.t is whole. With the centring (1/2, 1/2, 1/2), (1,0,0) has phase 1/2
// and is extinct, while (1,1,0) has phase 1 and stays. The group must be closed first, as the
// deciding operation may be a product of generators.
bool extinct(const Index& h, const std::vector<Element>& group) {
  for (const Element& e : group) {
    if (times(h, e.r) != h) continue;
    const double phase = h[0] * e.t[0] + h[1] * e.t[1] + h[2] * e.t[2];
    if (std::fabs(phase - std::round(phase)) > 1e-3) return true;
  }
  return false;
}

// The reflections that fall on one powder line by symmetry. The opposite of each image is added
// even without an inversion centre, and the set drops repeats, so its size is the powder
// multiplicity: (1,0,0) in P M M M gives 2.
std::set<Index> orbit(const Index& h, const std::vector<Element>& group) {
  std::set<Index> out;
  for (const Element& e : group) {
    const Index image = times(h, e.r);
    out.insert(image);
    out.insert({-image[0], -image[1], -image[2]});
  }
  return out;
}

struct Cell {
  double a, b, c, alpha, beta, gamma;
};

// A cell that obeys the constraints of the system, with unequal values where they are free.
// Monoclinic cells have b as unique axis, trigonal ones use hexagonal axes, and the default is
// cubic.
Cell cellFor(int system) {
  switch (system) {
    case kTriclinic:
      return {5.1, 6.3, 7.2, 81.3, 97.1, 103.7};
    case kMonoclinic:
      return {5.1, 6.3, 7.2, 90, 101.3, 90};
    case kOrthorhombic:
      return {5.1, 6.3, 7.2, 90, 90, 90};
    case kTetragonal:
      return {5.1, 5.1, 7.3, 90, 90, 90};
    case kTrigonal:
    case kHexagonal:
      return {5.1, 5.1, 7.3, 90, 90, 120};
    default:
      return {7.1, 7.1, 7.1, 90, 90, 90};
  }
}

// sin^2 theta in double precision from the reciprocal metric.
struct Metric {
  explicit Metric(const Cell& c, double lambda) : q(lambda * lambda / 4) {
    const double r = 3.14159265358979323846 / 180;
    const double ca = std::cos(c.alpha * r), cb = std::cos(c.beta * r), cg = std::cos(c.gamma * r);
    // The direct metric tensor: the dot products of the cell axes.
    const double g[3][3] = {{c.a * c.a, c.a * c.b * cg, c.a * c.c * cb},
                            {c.a * c.b * cg, c.b * c.b, c.b * c.c * ca},
                            {c.a * c.c * cb, c.b * c.c * ca, c.c * c.c}};
    const double det = g[0][0] * (g[1][1] * g[2][2] - g[1][2] * g[2][1]) -
                       g[0][1] * (g[1][0] * g[2][2] - g[1][2] * g[2][0]) +
                       g[0][2] * (g[1][0] * g[2][1] - g[1][1] * g[2][0]);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        // Cyclic indices give each cofactor its sign without a separate factor; i and j change
        // places because the inverse is the transposed cofactor matrix over the determinant.
        const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
        inverse[i][j] = (g[i1][j1] * g[i2][j2] - g[i1][j2] * g[i2][j1]) / det;
      }
    }
  }
  // sin^2 theta = lambda^2 / (4 d^2), where 1/d^2 is the sum over the inverse metric. For a cubic
  // cell of 7.1 and lambda 1.5406, (1,0,0) gives 0.59336 / 50.41 = 0.01177.
  double s(const Index& h) const {
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) sum += h[i] * inverse[i][j] * h[j];
    }
    return q * sum;
  }
  double q;
  double inverse[3][3];
};

// The symbol's system code does not separate trigonal from hexagonal; the sixFold condition does.
int systemOf(const SpaceGroup& g, const Conditions& c) {
  return g.systemCode == kHexagonal && !c.sixFold ? kTrigonal : g.systemCode;
}

class AllGroups : public ::testing::TestWithParam<test::GroupEntry> {};

TEST_P(AllGroups, OperatorsCloseIntoTheGroupOfTheRightOrder) {
  const test::GroupEntry entry = GetParam();
  const SpaceGroup g = interpretSymbol(entry.symbol);
  const int lattice = latticeCode(g.latticeLetter);
  const int centring = static_cast<int>(latticeTranslations(lattice).size());
  // The operator count is checked apart from the closure, which would itself supply an operator
  // missing from the list.
  EXPECT_EQ(static_cast<int>(g.ops.size()) * (g.centrosymmetric ? 2 : 1),
            test::pointGroupOrder(entry.number));
  const std::size_t expected = static_cast<std::size_t>(test::pointGroupOrder(entry.number)) *
                               static_cast<std::size_t>(centring);
  // The limit of twice the expected order lets a set that is too large show as a mismatch and
  // still stop. F M -3 M should give 48 x 4 = 192.
  EXPECT_EQ(closure(g, lattice, 2 * expected).size(), expected);
}

TEST_P(AllGroups, ListingHoldsEachAllowedClassOnceWithItsMultiplicity) {
  const test::GroupEntry entry = GetParam();
  const SpaceGroup g = interpretSymbol(entry.symbol);
  const Conditions conditions = deriveConditions(g);
  const int lattice = latticeCode(g.latticeLetter);
  // 400 lies above the largest possible order, 192, so a correct group is never cut short.
  const std::vector<Element> group = closure(g, lattice, 400);
  const int system = systemOf(g, conditions);
  const Cell cell = cellFor(system);
  const double lambda = 1.5406;
  const float thetaMax = 35;

  ReflectionJob job;
  job.system = system;
  job.lattice = lattice;
  job.conditions = conditions;
  job.a = static_cast<float>(cell.a);
  job.b = static_cast<float>(cell.b);
  job.c = static_cast<float>(cell.c);
  job.alpha = static_cast<float>(cell.alpha);
  job.beta = static_cast<float>(cell.beta);
  job.gamma = static_cast<float>(cell.gamma);
  job.lambda = static_cast<float>(lambda);
  job.thetaHigh = thetaMax;
  const Enumeration listed = enumerateReflections(job);
  // An overflowed list is incomplete, so the comparisons below would mean nothing.
  ASSERT_FALSE(listed.overflow);

  const Metric metric(cell, lambda);
  const double sMax = std::pow(std::sin(thetaMax * 3.14159265358979323846 / 180), 2);
  std::map<Index, std::size_t> expected;  // smallest member of each allowed class -> its size
  // An index cannot exceed axis / d, and d is at least lambda / 2. The longest axis here, 7.3,
  // gives 9 after truncation, and the margin makes it 11.
  const int bound = static_cast<int>(2 * std::max({cell.a, cell.b, cell.c}) / lambda) + 2;
  for (int h = -bound; h <= bound; ++h) {
    for (int k = -bound; k <= bound; ++k) {
      for (int l = -bound; l <= bound; ++l) {
        const Index index{h, k, l};
        const double s = metric.s(index);
        // Classes right at the limit may fall either way in single precision.
        if (index == Index{0, 0, 0} || s > sMax * (1 - 1e-5) || extinct(index, group)) continue;
        const std::set<Index> members = orbit(index, group);
        // The set is ordered, so each member of a class finds the same first element and writes
        // the same entry.
        expected[*members.begin()] = members.size();
      }
    }
  }
  std::set<Index> seen;
  for (const Reflection& r : listed.reflections) {
    const Index index{r.h, r.k, r.l};
    SCOPED_TRACE(testing::Message()
                 << entry.symbol << " (" << r.h << "," << r.k << "," << r.l << ")");
    EXPECT_FALSE(extinct(index, group)) << "extinct reflection listed";
    const std::set<Index> members = orbit(index, group);
    // A second member of a class already listed has the same representative, and the insertion
    // fails.
    EXPECT_TRUE(seen.insert(*members.begin()).second) << "class listed twice";
    EXPECT_EQ(multiplicity(system, conditions, r.h, r.k, r.l), static_cast<int>(members.size()));
  }
  // This looks only for missing classes. A listed class absent from the expected ones passes,
  // since it may lie right at the limit.
  for (const auto& [representative, size] : expected) {
    EXPECT_TRUE(seen.count(representative))
        << entry.symbol << " misses the class of (" << representative[0] << "," << representative[1]
        << "," << representative[2] << ")";
  }
}

TEST_P(AllGroups, RunsAsAJobWithACountLine) {
  const test::GroupEntry entry = GetParam();
  const SpaceGroup g = interpretSymbol(entry.symbol);
  const Cell cell = cellFor(systemOf(g, deriveConditions(g)));
  test::TempFolder folder;
  std::ostringstream input;
  input << "title : group " << entry.number << "\r\n1.5406\r\n"
        << entry.symbol << "\r\n"
        << cell.a << " " << cell.b << " " << cell.c << " " << cell.alpha << " " << cell.beta << " "
        << cell.gamma << "\r\n70\r\n";
  folder.write("job.in", input.str());
  std::ostringstream console, errors;
  runMirlix({"job"}, folder.path(), console, errors);
  const std::string listing = folder.read("job.out");
  const std::size_t count = listing.find(" TOTAL NUMBER OF HKL : ");
  ASSERT_NE(count, std::string::npos) << listing;
  // The label is 23 characters long and the count fills the five columns after it; stoi skips the
  // leading blanks.
  const int n = std::stoi(listing.substr(count + 23, 5));
  EXPECT_GT(n, 2);
  // From the count line to the end there is one line for each reflection and two more.
  EXPECT_EQ(std::count(listing.begin() + static_cast<std::ptrdiff_t>(count), listing.end(), '\n'),
            n + 2);
  // Just job.in and job.out may remain; the deck, run log and work file must be gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            2);
  EXPECT_EQ(console.str() + errors.str(), "");
}

// The group numbers must be unique in the table, because gtest refuses duplicate test names.
INSTANTIATE_TEST_SUITE_P(StandardSettings, AllGroups, ::testing::ValuesIn(test::kSpaceGroups),
                         [](const auto& info) { return "No" + std::to_string(info.param.number); });

}  // namespace
}  // namespace mirlix
