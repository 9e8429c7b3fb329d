// What remains of the intensity side: coordinate texts, the site check of an atom against the
// symmetry, and the element tables of the scattering lookups.
#pragma once

#include <optional>
#include <string_view>

#include "generator/space_group.h"

namespace mirlix {

// An 8-character coordinate text: decimals ("0.1240") or a fraction ("-1/4").
float coordinateValue(std::string_view text);

// The number of symmetry images (operators, lattice translations, and the inversion of a
// centrosymmetric group) that fall on the atom; 0 means the coordinates are inconsistent.
int siteCoincidences(const SpaceGroup& group, int lattice, Translation x);

// Table lookups on 4-character blank-padded words, compared exactly.
bool hasFormFactor(std::string_view symbol);
std::optional<float> neutronLength(std::string_view symbol);  // nothing when not listed
bool isElementOfDispersionList(std::string_view symbol);

struct Anode {
  const char* symbol;
  float wavelength;
};
// The anode whose 4-character symbol this is, if any.
const Anode* findAnode(std::string_view symbol);
constexpr float kDefaultWavelength = 1.5418f;

}  // namespace mirlix
