/*
 * Builds the symmetry operators that a Hermann-Mauguin symbol stands for. interpretSymbol splits
 * the text with Symbol, picks the crystal system from the characters of the first two parts, and
 * hands the symbol to the builder for that system. Each builder appends to g.ops, which already
 * holds the identity at index 0, and several of them index the list on that assumption. The
 * inversion is recorded only as the centrosymmetric flag. Translations may leave a builder outside
 * [0, 1), since the last loop of interpretSymbol reduces them.
 */
#include "generator/space_group.h"

#include <algorithm>
#include <cmath>

namespace mirlix {

namespace {

// Halves and quarters are exact in binary, so the == tests on translations further down need no
// tolerance. Thirds and sixths are rounded, and no such test touches them.
const float kHalf = 0.5f;
const float kQuarter = 0.25f;
const float kThreeQuarters = 0.75f;
const float kThird = 1.0f / 3.0f;
const float kTwoThirds = 2.0f / 3.0f;
const float kSixth = 1.0f / 6.0f;
const float kFiveSixths = 5.0f / 6.0f;

Matrix diagonal(int a, int b, int c) {
  Matrix m{};
  m[0][0] = a;
  m[1][1] = b;
  m[2][2] = c;
  return m;
}

Matrix rows(std::array<int, 3> a, std::array<int, 3> b, std::array<int, 3> c) {
  return Matrix{a, b, c};
}

// The product a·b acts as b first, then a; the callers rely on that order when they compose
// operators.
Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix m{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 3; ++k) m[i][j] += a[i][k] * b[k][j];
    }
  }
  return m;
}

Translation apply(const Matrix& m, const Translation& t) {
  Translation out{};
  for (int i = 0; i < 3; ++i) {
    out[i] = 0.0f;
    for (int k = 0; k < 3; ++k) out[i] += static_cast<float>(m[i][k]) * t[k];
  }
  return out;
}

Translation add(const Translation& a, const Translation& b) {
  return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

// Brings a translation into [0, 1), so 1.25 gives 0.25 and -0.5 gives 0.5. The upper loop has to
// come second: a tiny negative value plus 1 can round to exactly 1, which it then turns into 0.
float reduced(float value) {
  while (value < 0.0f) value += 1.0f;
  while (value >= 1.0f) value -= 1.0f;
  return value;
}

// Axes are counted from 1 and wrap round: nextAxis takes 1, 2, 3 to 2, 3, 1, and precedingAxis
// takes them to 3, 1, 2. Matrix and translation indices are one less.
int nextAxis(int axis) { return axis % 3 + 1; }
int precedingAxis(int axis) { return (axis + 1) % 3 + 1; }

// The tokenised symbol: the lattice letter and up to three parts of up to four characters.
class Symbol {
 public:
  // The first non-blank character is the lattice letter, and a part starts at the next character
  // whether or not a blank follows. "P 21/C" gives lattice P and the single part "21/C"; the slash
  // sets the flag and also keeps its place in the part, which the position tests on later
  // characters count on.
  explicit Symbol(std::string_view text) {
    bool haveLattice = false;
    bool blankSeen = false;
    for (const char c : text) {
      if (c == '/') slash = true;
      if (c == ' ') {
        blankSeen = true;
        continue;
      }
      if (!haveLattice) {
        lattice = c;
        haveLattice = true;
        blankSeen = false;
        continue;
      }
      if (parts_.empty() || blankSeen) parts_.emplace_back();
      blankSeen = false;
      // Parts beyond the third and characters beyond the fourth are outside the notation;
      // they are kept aside and match no rule.
      if (parts_.size() <= 3 && parts_.back().size() < 4) parts_.back() += c;
    }
    if (parts_.size() > 3) parts_.resize(3);
  }

  // C(part, n), both counted from 1; '\0' when empty.
  char c(int part, int n) const {
    // Out-of-range positions give '\0' instead of failing, so the rules can test a character
    // without first checking that the part exists or is long enough.
    if (part < 1 || part > partCount()) return '\0';
    const std::string& p = parts_[static_cast<std::size_t>(part - 1)];
    return n >= 1 && n <= static_cast<int>(p.size()) ? p[static_cast<std::size_t>(n - 1)] : '\0';
  }
  int partCount() const { return static_cast<int>(parts_.size()); }
  bool partHas(int part, char wanted) const {
    for (int n = 1; n <= 4; ++n) {
      if (c(part, n) == wanted) return true;
    }
    return false;
  }
  bool anyPartHas(char wanted) const {
    for (int p = 1; p <= partCount(); ++p) {
      if (partHas(p, wanted)) return true;
    }
    return false;
  }
  bool screw(int part) const { return c(part, 1) == '2' && c(part, 2) == '1'; }
  // The short monoclinic symbol P 2/M stands for P 1 2/M 1.
  void expandMonoclinic() { parts_ = {"1", parts_.empty() ? "" : parts_[0], "1"}; }

  char lattice = ' ';
  bool slash = false;

 private:
  std::vector<std::string> parts_;
};

// Operators n+1..2n = G applied after operators 1..n.
void multiplyBy(std::vector<SymOp>& ops, std::size_t n, const Matrix& g, const Translation& gt) {
  // Drops whatever lies beyond n, so the result has exactly 2n operators. The composition G(Rx +
  // t) + gt gives the rotation G·R and the translation G·t + gt.
  ops.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    ops.push_back({multiply(g, ops[k].r), add(gt, apply(g, ops[k].t))});
  }
}

SymOp identity() { return {diagonal(1, 1, 1), {0.0f, 0.0f, 0.0f}}; }

// Plane letters and screws of part i set translation components of one operator.
void glideComponents(const Symbol& s, int part, Translation& t, bool centro, bool allowD) {
  for (int n = 1; n <= 4; ++n) {
    const char ch = s.c(part, n);
    if (ch == 'A') t[0] = kHalf;
    if (ch == 'B') t[1] = kHalf;
    if (ch == 'C') t[2] = kHalf;
    // An N in part i puts ½ on the two axes other than i: in part 2 it sets components 1 and 3. D
    // does the same with ¼, and without a centre of symmetry it also sets the axis i itself.
    // Components are assigned, not added, so a later letter in the part overrides an earlier one.
    if (ch == 'N' || (allowD && ch == 'D')) {
      const float value = ch == 'N' ? kHalf : kQuarter;
      for (int axis = 1; axis <= 3; ++axis) {
        if (axis != part || (ch == 'D' && !centro)) t[static_cast<std::size_t>(axis - 1)] = value;
      }
    }
  }
}

// Adds one operator, a 2-fold rotation or a mirror about the last part that is not "1". For "P
// 21/C", expanded to 1, 21/C, 1, u is 2, the matrix is diagonal(-1, 1, -1), the screw sets
// component 2 and the C sets component 3: (-x, y+½, -z+½). The mirror of a 2/M symbol follows from
// the inversion flag.
void monoclinic(const Symbol& s, SpaceGroup& g) {
  g.centrosymmetric = s.slash;
  int u = 0;
  for (int i = 3; i >= 1; --i) {
    if (s.c(i, 1) != '1') {
      u = i;
      break;
    }
  }
  // A symbol whose three parts are all "1" has no unique axis: only the identity remains.
  if (u == 0) return;
  SymOp op;
  const int sign = s.c(u, 1) == '2' ? -1 : 1;
  op.r = diagonal(sign, sign, sign);
  op.r[u - 1][u - 1] = -sign;
  for (int i = 1; i <= 3; ++i) {
    if (s.screw(i)) op.t[static_cast<std::size_t>(i - 1)] = kHalf;
    glideComponents(s, i, op.t, g.centrosymmetric, false);
  }
  g.ops.push_back(op);
}

// Moving the origin by o changes a translation by o - R·o. With these diagonal matrices a
// component whose entry is 1 stays as it is, and one whose entry is -1 gains 2·o, so a shift of ¼
// adds ½.
void shiftOrigin(std::vector<SymOp>& ops, const Translation& o) {
  for (SymOp& op : ops) {
    for (int i = 0; i < 3; ++i) {
      float shift = o[i];
      for (int k = 0; k < 3; ++k) shift -= static_cast<float>(op.r[i][k]) * o[k];
      op.t[i] += shift;
    }
  }
}

void orthorhombic(const Symbol& s, SpaceGroup& g) {
  const bool anyTwo = s.c(1, 1) == '2' || s.c(2, 1) == '2' || s.c(3, 1) == '2';
  // When no part starts with 2, each part names a plane in a centrosymmetric group, and the
  // operator stored is that plane times the inversion, a 2-fold rotation about the same axis. When
  // some part starts with 2, the parts that do become rotations and the others reflections.
  const int sign = anyTwo ? 1 : -1;
  g.centrosymmetric = sign == -1 || s.slash;
  const bool centro = g.centrosymmetric;
  for (int i = 1; i <= 3; ++i) {
    const int e = sign * (s.c(i, 1) == '2' ? -1 : 1);
    SymOp op;
    op.r = diagonal(e, e, e);
    op.r[i - 1][i - 1] = -e;
    if (s.screw(i)) op.t[static_cast<std::size_t>(i - 1)] = kHalf;
    glideComponents(s, i, op.t, centro, true);
    g.ops.push_back(op);
  }
  // The steps below compare sums with 0 and 1 and write halves, which does not suit the quarters
  // of D planes, so these symbols keep the translations glideComponents gave them.
  if (s.anyPartHas('D')) return;
  // Operator i sits at index i because the identity occupies index 0.
  auto opOf = [&g](int axis) -> SymOp& { return g.ops[static_cast<std::size_t>(axis)]; };
  auto isRotation = [&](int axis) {
    const Matrix& r = opOf(axis).r;
    // The determinant of a diagonal matrix is the product of its entries: 1 for a rotation, -1 for
    // a reflection.
    return r[0][0] * r[1][1] * r[2][2] == 1;
  };
  if (!centro) {
    const bool anyReflection = !isRotation(1) || !isRotation(2) || !isRotation(3);
    if (anyReflection) {
      int twoFold = 0;
      for (int axis = 1; axis <= 3; ++axis) {
        if (isRotation(axis)) twoFold = axis;
      }
      const bool pattern = (s.c(3, 1) == 'M' && s.c(1, 1) == 'N') ||
                           (s.c(1, 1) == 'M' && s.c(2, 1) == 'N') ||
                           (s.c(2, 1) == 'M' && s.c(3, 1) == 'N');
      for (int i = 1; i <= 3; ++i) {
        const std::size_t c = static_cast<std::size_t>(i - 1);
        // The three matrices multiply to the identity, so each translation component must add up
        // to a whole number for the set to close. "P N A 21" starts with ½ in component 1 from the
        // A plane alone; giving both planes ½ there makes the sum 1. In the pattern case, as in "P
        // M N 21", the ½ goes to the preceding axis instead, here the 2-fold.
        const float sum = opOf(1).t[c] + opOf(2).t[c] + opOf(3).t[c];
        if (sum == 0.0f || sum == 1.0f) continue;
        if (pattern) {
          opOf(precedingAxis(i)).t[c] = kHalf;
        } else {
          for (int axis = 1; axis <= 3; ++axis) {
            if (axis != twoFold) opOf(axis).t[c] = kHalf;
          }
        }
      }
    } else {
      // For three rotations the symbol gives only the screw components, and the offsets between
      // the axes depend on how many screws there are. Three screws, as in P 21 21 21, give (½, ½,
      // 0), (0, ½, ½) and (½, 0, ½).
      std::vector<int> screws;
      for (int axis = 1; axis <= 3; ++axis) {
        if (opOf(axis).t[static_cast<std::size_t>(axis - 1)] == kHalf) screws.push_back(axis);
      }
      if (screws.size() == 3) {
        for (int axis = 1; axis <= 3; ++axis) {
          opOf(axis).t[static_cast<std::size_t>(nextAxis(axis) - 1)] = kHalf;
        }
      } else if (screws.size() == 2) {
        opOf(screws[0]).t[static_cast<std::size_t>(screws[1] - 1)] = kHalf;
        opOf(screws[1]).t[static_cast<std::size_t>(screws[0] - 1)] = kHalf;
      } else if (screws.size() == 1) {
        const int i = screws[0];
        opOf(precedingAxis(i)).t[static_cast<std::size_t>(i - 1)] = kHalf;
      }
    }
    return;
  }
  for (int i = 1; i <= 3; ++i) {
    const std::size_t c = static_cast<std::size_t>(i - 1);
    // The symbol fixes the glide components within each plane; the component along axis i follows
    // from the other two operators. In "P N M A" operator 1 starts as (0, ½, ½) and operator 3 as
    // (½, 0, 0), so operator 1 becomes (½, ½, ½), operator 2 (0, ½, 0) and operator 3 (½, 0, ½).
    // The loop reads only components it does not change, so the order of axes does not matter.
    float sum = opOf(nextAxis(i)).t[c] + opOf(precedingAxis(i)).t[c];
    if (sum == 1.0f) sum = 0.0f;
    opOf(i).t[c] = sum;
  }
  const char lattice = s.lattice;
  if (lattice != 'A' && lattice != 'B' && lattice != 'C' && lattice != 'I') return;
  int mirrorParts = 0;
  for (int p = 1; p <= 3; ++p) {
    if (s.partHas(p, 'M')) ++mirrorParts;
  }
  if (lattice == 'I') {
    if (mirrorParts == 2) shiftOrigin(g.ops, {kQuarter, kQuarter, kQuarter});
    return;
  }
  // A, B and C map to axes 1, 2 and 3, the normal of the centred face. The shift leaves that axis
  // alone; for "C M M A" it is (¼, ¼, 0), which takes operator 3 from (½, 0, 0) to (1, ½, 0),
  // reduced later to (0, ½, 0).
  const int normal = lattice - 'A' + 1;
  if (mirrorParts == 0 || mirrorParts == 3 || s.partHas(normal, 'M')) return;
  Translation o{kQuarter, kQuarter, kQuarter};
  o[static_cast<std::size_t>(normal - 1)] = 0.0f;
  shiftOrigin(g.ops, o);
}

// Stores the identity, the 4-fold operator, its square and its cube, in that order, and then
// doubles these four with one more generator if the symbol has three parts.
void tetragonal(const Symbol& s, SpaceGroup& g) {
  g.centrosymmetric = s.slash;
  const int parts = s.partCount();
  SymOp four{rows({0, -1, 0}, {1, 0, 0}, {0, 0, 1}), {0.0f, 0.0f, 0.0f}};
  if (s.c(1, 1) == '-') {
    for (auto& row : four.r) {
      for (int& e : row) e = -e;
    }
  } else {
    Translation& t = four.t;
    if (s.c(1, 2) == '1') t[2] = kQuarter;
    if (s.c(1, 2) == '2') t[2] = kHalf;
    if (s.c(1, 2) == '3') t[2] = kThreeQuarters;
    // The N is the third character in "4/N" but the fourth in "42/N", where the screw digit pushes
    // it along.
    if (s.c(1, 3) == 'N' || (s.c(1, 4) == 'N' && parts == 3)) t[0] = kHalf;
    if (s.c(1, 4) == 'N' && parts == 1) t[1] = kHalf;
    if (s.lattice == 'I' && s.c(1, 2) == '1' && s.slash) {
      if (parts == 1) t = {kThreeQuarters, kQuarter, t[2]};
      if (parts == 3) t = {kQuarter, kThreeQuarters, t[2]};
    } else {
      if (s.c(2, 2) == '1' || (s.c(1, 4) != 'N' && s.c(2, 1) == 'N' && s.c(3, 1) == 'M')) {
        t[0] = kHalf;
        t[1] = kHalf;
      }
      // I 41 M D and I 41 C D: without this the 4-fold screw and the centring do not
      // close into a group.
      if (s.lattice == 'I' && s.c(1, 2) == '1' && parts == 3 &&
          (s.c(2, 1) == 'M' || s.c(2, 1) == 'C')) {
        t[1] = kHalf;
      }
    }
  }
  g.ops.push_back(four);
  SymOp two{diagonal(-1, -1, 1), add(apply(four.r, four.t), four.t)};
  // (½, ½, ½) is itself a translation of the body-centred lattice, so here it amounts to none. The
  // cube below is built from the simplified value.
  if (s.lattice == 'I' && two.t[0] == kHalf && two.t[1] == kHalf && two.t[2] == kHalf) {
    two.t = {0.0f, 0.0f, 0.0f};
  }
  g.ops.push_back(two);
  g.ops.push_back({multiply(four.r, two.r), add(four.t, apply(four.r, two.t))});
  if (parts != 3) return;
  Translation gt{0.0f, 0.0f, 0.0f};
  Matrix gm;
  const char c21 = s.c(2, 1);
  const char c31 = s.c(3, 1);
  if (g.centrosymmetric) {
    gm = diagonal(-1, 1, 1);
    if (c21 == 'C' || c21 == 'N') gt[2] = kHalf;
    if (c21 == 'B' || c21 == 'N') gt[0] = gt[1] = kHalf;
    // This adds to the ½ an N or B in part 2 may have set: "P 4/N N C" reaches 1 in the first
    // component, which the final reduction turns into 0.
    if (s.c(1, 3) == 'N' || s.c(1, 4) == 'N') gt[0] += kHalf;
  } else if (c21 == '2' && c31 == '2') {
    gm = rows({0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    // The height of the diagonal 2-fold is one cell minus the screw rise: 41 rises by ¼ and gives
    // ¾, 43 rises by ¾ and gives ¼.
    if (s.c(1, 2) != '\0' && s.c(2, 2) == '\0' && s.lattice != 'I') {
      if (s.c(1, 2) == '1') gt[2] = kThreeQuarters;
      if (s.c(1, 2) == '2') gt[2] = kHalf;
      if (s.c(1, 2) == '3') gt[2] = kQuarter;
    }
  } else if (c21 == '2') {
    gm = diagonal(1, -1, -1);
    if (c31 == 'C') gt[2] = kHalf;
    if (c31 == 'D') {
      gt[2] = kQuarter;
      gt[1] = kHalf;
    }
    if (s.c(2, 2) == '1') gt[0] = gt[1] = kHalf;
  } else {
    gm = diagonal(-1, 1, 1);
    if (c21 == 'C' || c21 == 'N') gt[2] = kHalf;
    if (c21 == 'N' || c21 == 'B') gt[0] = gt[1] = kHalf;
  }
  multiplyBy(g.ops, 4, gm, gt);
}

void trigonalOrHexagonal(const Symbol& s, SpaceGroup& g) {
  g.centrosymmetric = (s.c(1, 1) == '-' && s.c(1, 2) == '3') || s.slash;
  const int parts = s.partCount();
  float screw = 0.0f;
  if (s.c(1, 1) == '6') {
    const char n = s.c(1, 2);
    if (n == '1') screw = kSixth;
    if (n == '2') screw = kThird;
    if (n == '3') screw = kHalf;
    if (n == '4') screw = kTwoThirds;
    if (n == '5') screw = kFiveSixths;
    const SymOp six{rows({1, -1, 0}, {1, 0, 0}, {0, 0, 1}), {0.0f, 0.0f, screw}};
    for (int power = 1; power <= 5; ++power) {
      const SymOp& last = g.ops.back();
      SymOp next{multiply(six.r, last.r), add(six.t, apply(six.r, last.t))};
      // Reducing at every power keeps the height in range: for 65 the second power reaches 10/6
      // and is stored as about ⅔.
      next.t[2] = reduced(next.t[2]);
      g.ops.push_back(next);
    }
  } else {
    if (s.c(1, 2) == '1') screw = kThird;
    if (s.c(1, 2) == '2') screw = kTwoThirds;
    g.ops.push_back({rows({0, -1, 0}, {1, -1, 0}, {0, 0, 1}), {0.0f, 0.0f, screw}});
    g.ops.push_back({rows({-1, 1, 0}, {-1, 0, 0}, {0, 0, 1}), {0.0f, 0.0f, reduced(2 * screw)}});
    // A -6 axis is a 3-fold axis with a mirror across it, so the three rotations are repeated with
    // z reversed, raised by ½ when part 2 or 3 is a C plane.
    if (s.c(1, 2) == '6') {
      const bool glide = parts >= 2 && (s.c(2, 1) == 'C' || s.c(3, 1) == 'C');
      for (int k = 0; k < 3; ++k) {
        SymOp op{g.ops[static_cast<std::size_t>(k)].r, {0.0f, 0.0f, glide ? kHalf : 0.0f}};
        for (int& e : op.r[2]) e = -e;
        g.ops.push_back(op);
      }
    }
  }
  if (parts < 2) return;
  const bool threeFold = s.c(1, 1) == '3' || (s.c(1, 1) == '-' && s.c(1, 2) == '3');
  const std::size_t n = threeFold ? 3 : 6;
  // Operator 1 is the first power of the axis, so this is twice its rise: ⅔ for 31 and ⅓ for 61.
  const float twice = 2 * g.ops[1].t[2];
  Matrix gm;
  Translation gt{0.0f, 0.0f, 0.0f};
  if (s.c(2, 1) == '1' && s.c(3, 1) == '2') {
    gm = rows({0, -1, 0}, {-1, 0, 0}, {0, 0, -1});
    gt[2] = twice;
  } else if (s.c(2, 1) == '1') {
    gm = rows({0, 1, 0}, {1, 0, 0}, {0, 0, 1});
    if (s.c(3, 1) == 'C') gt[2] = kHalf;
  } else if (s.c(2, 1) == '2') {
    gm = rows({0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    const bool plainScrew = s.c(1, 1) == '3' && (s.c(1, 2) == '1' || s.c(1, 2) == '2');
    gt[2] = plainScrew ? 0.0f : twice;
  } else {
    gm = rows({0, -1, 0}, {-1, 0, 0}, {0, 0, 1});
    if (s.c(2, 1) == 'C') gt[2] = kHalf;
  }
  // An odd first part can arrive with three operators while n is 6; taking the smaller count stops
  // multiplyBy from padding the list with zero matrices.
  multiplyBy(g.ops, std::min(n, g.ops.size()), gm, gt);
}

void cubic(const Symbol& s, SpaceGroup& g) {
  const char first = s.c(1, 1);
  g.centrosymmetric = (first != '-' && first != '2' && first != '4') || s.slash;
  for (int axis = 1; axis <= 3; ++axis) {
    SymOp op{diagonal(-1, -1, -1), {0.0f, 0.0f, 0.0f}};
    op.r[axis - 1][axis - 1] = 1;
    const float glide = first == 'N' ? kHalf : first == 'D' ? kQuarter : 0.0f;
    for (int other = 1; other <= 3; ++other) {
      if (other != axis) op.t[static_cast<std::size_t>(other - 1)] = glide;
    }
    if (s.lattice != 'F' &&
        (s.c(1, 2) == '1' || s.c(1, 2) == '3' || first == 'A' || s.c(3, 1) == 'D')) {
      op.t[static_cast<std::size_t>(axis - 1)] = kHalf;
      op.t[static_cast<std::size_t>(nextAxis(axis) - 1)] = kHalf;
    }
    g.ops.push_back(op);
  }
  // Permuting the rows and the translation together applies the 3-fold axis along the body
  // diagonal after each of the first four operators: (x, -y, -z) becomes (-y, -z, x). This brings
  // the list to the 12 that the doubling below expects.
  for (const std::array<int, 3> order : {std::array<int, 3>{1, 2, 0}, {2, 0, 1}}) {
    for (std::size_t k = 0; k < 4; ++k) {
      const SymOp& from = g.ops[k];
      SymOp op;
      for (int i = 0; i < 3; ++i) {
        op.r[i] = from.r[order[i]];
        op.t[i] = from.t[order[i]];
      }
      g.ops.push_back(op);
    }
  }
  if (s.partCount() != 3) return;
  const char third = s.c(3, 1);
  const Matrix gm =
      third == '2' ? rows({0, 1, 0}, {1, 0, 0}, {0, 0, -1}) : rows({0, 1, 0}, {1, 0, 0}, {0, 0, 1});
  Translation gt{0.0f, 0.0f, 0.0f};
  if (third == 'C') gt[2] = kHalf;
  if (third == 'N' || s.c(1, 2) == '2') gt = {kHalf, kHalf, kHalf};
  // The order of these assignments matters, since later ones overwrite earlier ones. P 41 3 2
  // takes (¼, ¼, ¼) here and ends as (¾, ¼, ¼); P 43 3 2 ends as (¼, ¾, ¾).
  if (s.c(1, 2) == '3' || s.c(1, 2) == '1' || third == 'D') gt = {kQuarter, kQuarter, kQuarter};
  if (s.lattice == 'P' && s.c(1, 2) == '1') gt[0] = kThreeQuarters;
  if ((s.lattice == 'I' && s.c(1, 2) == '1') || (s.lattice == 'P' && s.c(1, 2) == '3')) {
    gt[1] = gt[2] = kThreeQuarters;
  }
  multiplyBy(g.ops, 12, gm, gt);
}

}  // namespace

// Matches capitals only; P, a blank or any other character counts as primitive.
int latticeCode(char letter) {
  switch (letter) {
    case 'I':
      return 2;
    case 'R':
      return 3;
    case 'F':
      return 4;
    case 'A':
      return 5;
    case 'B':
      return 6;
    case 'C':
      return 7;
    default:
      return 1;
  }
}

SpaceGroup interpretSymbol(std::string_view symbol) {
  Symbol s(symbol);
  SpaceGroup g;
  g.latticeLetter = s.lattice;
  g.ops.push_back(identity());
  // The first 3, 4 or 6 of part 1 decides between the trigonal-hexagonal and tetragonal.
  char axis = '\0';
  for (int n = 1; n <= 4 && axis == '\0'; ++n) {
    const char c = s.c(1, n);
    if (c == '3' || c == '4' || c == '6') axis = c;
  }
  // The cubic test comes before the axis tests because part 1 of a cubic symbol can hold a 4 or a
  // 3 itself, as in "P 43 3 2"; the 3 in part 2 is what marks it.
  if (s.c(2, 1) == '3' || s.c(2, 2) == '3' || s.c(2, 3) == '3' || s.c(2, 4) == '3') {
    g.systemCode = kCubic;
    cubic(s, g);
  } else if (axis == '4') {
    g.systemCode = kTetragonal;
    tetragonal(s, g);
  } else if (axis != '\0') {
    g.systemCode = kHexagonal;
    trigonalOrHexagonal(s, g);
  } else if (s.partCount() == 1 && (s.c(1, 1) == '1' || s.c(1, 1) == '-')) {
    g.systemCode = kTriclinic;
    g.centrosymmetric = s.c(1, 1) == '-' || s.slash;
  } else {
    // This has to follow the triclinic test, which also looks for a single part. After the
    // expansion "2/M" has "1" as its first part and so takes the monoclinic branch.
    if (s.partCount() == 1) s.expandMonoclinic();
    if (s.c(1, 1) == '1' || s.c(2, 1) == '1') {
      g.systemCode = kMonoclinic;
      monoclinic(s, g);
    } else {
      g.systemCode = kOrthorhombic;
      orthorhombic(s, g);
    }
  }
  for (SymOp& op : g.ops) {
    for (float& t : op.t) t = reduced(t);
  }
  return g;
}

}  // namespace mirlix
