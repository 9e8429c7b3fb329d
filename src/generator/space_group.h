// Interpretation of a Hermann-Mauguin space-group symbol into symmetry operators, and the
// reflection conditions and Laue class derived from them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mirlix {

using Matrix = std::array<std::array<int, 3>, 3>;
using Translation = std::array<float, 3>;

// Image of (x, y, z): R·x + t, fractional coordinates.
struct SymOp {
  Matrix r{};
  Translation t{};
};

// Crystal-system codes shared by the stages.
enum SystemCode : int {
  kMonoclinic = 1,
  kOrthorhombic = 2,
  kTrigonal = 3,
  kTetragonal = 4,
  kCubic = 5,
  kHexagonal = 6,
  kTriclinic = 7,
};

// Lattice codes: 1 P, 2 I, 3 R, 4 F, 5 A, 6 B, 7 C.
int latticeCode(char letter);

// Which of the two trigonal holohedral Laue classes a group with Laue flag 2 belongs to; the
// two need different asymmetric units of reciprocal space.
enum TrigonalClass : int { kNoTrigonalClass = 0, kClass31m = 1, kClass3m1 = 2 };

struct SpaceGroup {
  char latticeLetter = ' ';
  int systemCode = 0;  // from the symbol: 7, 1, 2, 4, 6 (trigonal or hexagonal) or 5
  bool centrosymmetric = false;
  std::vector<SymOp> ops;  // the identity first; the inversion is never stored
};

struct Conditions {
  int hk0 = 1, zeroKL = 1, h0l = 1, hhl = 1, h00 = 1, zeroK0 = 1, zeroZeroL = 1;
  int laue = 1;
  bool sixFold = false;
  int trigonalClass = kNoTrigonalClass;
};

// The 36-character symbol of the symbol card; never fails.
SpaceGroup interpretSymbol(std::string_view symbol);

Conditions deriveConditions(const SpaceGroup& group);

// The lines of the equivalent-position listing: one per operator, or the error line last.
std::vector<std::string> equivalentPositions(const SpaceGroup& group, int lattice);

// The 48-character centring text of a lattice code.
std::string centringText(int lattice);

// The lattice translations of a lattice code, (0, 0, 0) first.
std::vector<Translation> latticeTranslations(int lattice);

}  // namespace mirlix
