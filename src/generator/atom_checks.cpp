/*
 * Reads and checks the atom side of the input: it turns coordinate texts into numbers, counts the
 * symmetry images of an atom that land on the atom itself, and looks up element and anode symbols
 * in fixed tables. The lookups share one comparison that brings both words to four characters, so
 * a symbol matches with or without its trailing blanks. Nothing is kept between calls, so the
 * functions can be used in any order.
 */
#include "generator/atom_checks.h"

#include <cmath>
#include <string>

namespace mirlix {

// Reads from right to left, so numbers[0] is what stands right of the point or slash and
// numbers[1] what stands left of it. "0.1240" gives 1240 with four digits and 0, hence 1240 *
// 10^-4 + 0 = 0.124; "-1/4" gives 4 and 1, hence -1/4 = -0.25. Blanks are skipped wherever they
// stand.
float coordinateValue(std::string_view text) {
  float sign = 1.0f;
  float numbers[2] = {0.0f, 0.0f};
  float place[2] = {1.0f, 1.0f};
  int current = 0;
  int firstDigits = 0;
  bool decimal = false;
  for (std::size_t i = text.size(); i-- > 0;) {
    const char c = text[i];
    if (c == ' ') continue;
    if (c >= '0' && c <= '9') {
      // Digits arrive with the lowest place first, so each is weighted by a power of ten that
      // grows with every digit of its number.
      numbers[current] += static_cast<float>(c - '0') * place[current];
      place[current] *= 10.0f;
      // Trailing zeros count as well: they enlarge the number and the digit count alike, so
      // "0.1240" and "0.124" agree.
      if (current == 0) ++firstDigits;
      continue;
    }
    // Any other character ends the right-hand number, the minus sign included. The sign is the
    // leftmost character in normal input, so nothing follows it.
    current = 1;
    if (c == '-') sign = -1.0f;
    if (c == '.') decimal = true;
  }
  // Covers a blank text and a right-hand part of zero, and keeps the fraction form below from
  // dividing by zero.
  if (numbers[0] == 0.0f) return 0.0f;
  // The sign applies to the whole sum, so "-1.25" is -(0.25 + 1).
  float value =
      decimal ? sign * (numbers[0] * std::pow(10.0f, static_cast<float>(-firstDigits)) + numbers[1])
              : sign * numbers[1] / numbers[0];
  // Moves the value up by one cell only: -1.25 becomes -0.25, while values from -1 to 0 stay
  // negative.
  if (value < -1.0f) value += 1.0f;
  return value;
}

// Applies every operator, with every lattice translation and, in a centrosymmetric group, with
// both signs, and counts each combination that returns the atom to its place. An atom on a
// symmetry element is hit by several combinations, so the count grows with the symmetry of its
// site. `x` is a copy, so the wrapping below does not reach the caller.
int siteCoincidences(const SpaceGroup& group, int lattice, Translation x) {
  for (float& c : x) {
    // Brings negative coordinates into the range that the images are wrapped into; -0.25 becomes
    // 0.75, and the two can then be compared directly.
    if (c < 0.0f) c += 1.0f;
  }
  const std::vector<Translation> centring = latticeTranslations(lattice);
  int count = 0;
  for (const SymOp& op : group.ops) {
    for (const Translation& c : centring) {
      // Runs for +1 and then -1 in a centrosymmetric group, otherwise for +1 alone.
      for (int sign = 1; sign >= (group.centrosymmetric ? -1 : 1); sign -= 2) {
        float distance = 0.0f;
        for (int i = 0; i < 3; ++i) {
          float y = op.t[i];
          for (int k = 0; k < 3; ++k) y += static_cast<float>(op.r[i][k]) * x[k];
          // The inversion acts on the rotated and shifted point, before the lattice translation is
          // added. The small nudge settles rounding at the cell edge: an image at -0.0000001 would
          // otherwise wrap to almost 1 and seem a whole cell away from an atom at 0.
          y = static_cast<float>(sign) * y + 0.00001f + c[i];
          if (y >= 1.0f) {
            y -= 1.0f;
          } else if (y < 0.0f) {
            y += 1.0f;
          }
          distance += std::fabs(y - x[i]);
        }
        // The limit is on the sum over the three axes; the nudge adds only about 0.00003 to it,
        // well inside the limit.
        if (distance < 0.001f) ++count;
      }
    }
  }
  return count;
}

namespace {

// Symbols are in upper case and at most four characters long; the charge is part of the word, so
// an ion needs an entry of its own.
const char* const kFormFactorSymbols[] = {
    "H",    "H.",   "H1-",  "HE",   "LI",   "LI1+", "BE",   "BE2+", "B",    "C",    "C.",   "N",
    "O",    "O1-",  "F",    "F1-",  "NE",   "NA",   "NA1+", "MG",   "MG2+", "AL",   "AL3+", "SI",
    "SI.",  "SI4+", "S",    "P",    "CL",   "CL1-", "AR",   "K",    "K1+",  "CA",   "CA2+", "SC",
    "SC3+", "TI",   "TI2+", "TI3+", "TI4+", "V",    "V2+",  "V3+",  "V5+",  "CR",   "CR2+", "CR3+",
    "MN",   "MN2+", "MN3+", "MN4+", "FE",   "FE+2", "FE3+", "CO",   "CO2+", "CO3+", "NI",   "NI2+",
    "NI3+", "CU",   "CU1+", "CU2+", "ZN",   "ZN2+", "GA",   "GA3+", "GE",   "GE4+", "AS",   "SE",
    "BR",   "BR1-", "KR",   "RB",   "RB1+", "SR",   "SR2+", "Y",    "Y3+",  "ZR",   "ZR4+", "NB",
    "NB3+", "NB5+", "MO",   "MO3+", "MO5+", "MO6+", "TC",   "RU",   "RU3+", "RU+4", "RH",   "RH3+",
    "RH4+", "PD",   "PD2+", "PD4+", "AG",   "AG1+", "AG2+", "CD",   "CD2+", "IN",   "IN3+", "SN",
    "SN2+", "SN4+", "SB",   "SB3+", "SB5+", "TE",   "I",    "I1-",  "XE",   "CS",   "CS1+", "BA",
    "BA2+", "LA",   "LA3+", "CE",   "CE3+", "CE4+", "PR",   "PR3+", "PR4+", "ND",   "ND3+", "PM",
    "PM3+", "SM",   "SM3+", "EU",   "EU2+", "EU3+", "GD",   "GD3+", "TB",   "TB3+", "DY",   "DY3+",
    "HO",   "HO3+", "ER",   "ER3+", "TM",   "TM3+", "YB",   "YB2+", "YB3+", "LU",   "LU3+", "HF",
    "HF4+", "TA",   "TA5+", "W",    "W6+",  "RE",   "OS",   "OS4+", "IR",   "IR3+", "IR4+", "PT",
    "PT2+", "PT4+", "AU",   "AU1+", "AU3+", "HG",   "HG1+", "HG2+", "TL",   "TL1+", "TL3+", "PB",
    "PB2+", "PB4+", "BI",   "BI3+", "BI5+", "PO",   "AT",   "RN",   "FR",   "RA",   "RA2+", "AC",
    "AC3+", "TH",   "TH4+", "PA",   "U",    "U3+",  "U4+",  "U6+",  "NP",   "NP3+", "NP4+", "NP6+",
    "PU",   "PU3+", "PU4+", "PU6+", "AM",   "CM",   "BK",   "CF",   "O2-.", ""};

// Coherent neutron scattering lengths in units of 1e-12 cm; 0 where none is held.
const struct {
  const char* symbol;
  float length;
} kElements[] = {
    {"LI", -0.203f},  {"BE", 0.78f},    {"B", 0.530f},   {"C", 0.665f},   {"N", 0.936f},
    {"O", 0.58f},     {"F", 0.5654f},   {"NE", 0.4566f}, {"NA", 0.363f},  {"MG", 0.5375f},
    {"AL", 0.3449f},  {"SI", 0.41491f}, {"P", 0.513f},   {"S", 0.2847f},  {"CL", 0.9577f},
    {"AR", 0.1909f},  {"K", 0.367f},    {"CA", 0.470f},  {"SC", 1.229f},  {"TI", -0.3438f},
    {"V", -0.03824f}, {"CR", 0.3635f},  {"MN", -0.373f}, {"FE", 0.954f},  {"CO", 0.249f},
    {"NI", 1.03f},    {"CU", 0.7718f},  {"ZN", 0.568f},  {"GA", 0.7288f}, {"GE", 0.8185f},
    {"AS", 0.658f},   {"SE", 0.797f},   {"BR", 0.6795f}, {"KR", 0.781f},  {"RB", 0.709f},
    {"SR", 0.702f},   {"Y", 0.775f},    {"ZR", 0.716f},  {"NB", 0.7054f}, {"MO", 0.6715f},
    {"TC", 0.68f},    {"RU", 0.703f},   {"RH", 0.588f},  {"PD", 0.591f},  {"AG", 0.5922f},
    {"CD", 0.487f},   {"IN", 0.4065f},  {"SN", 0.6225f}, {"SB", 0.557f},  {"TE", 0.580f},
    {"I", 0.528f},    {"XE", 0.492f},   {"CS", 0.542f},  {"BA", 0.507f},  {"LA", 0.824f},
    {"CE", 0.484f},   {"PR", 0.458f},   {"ND", 0.769f},  {"PM", 0.0f},    {"SM", 0.080f},
    {"EU", 0.722f},   {"GD", 0.65f},    {"TB", 0.738f},  {"DY", 1.69f},   {"HO", 0.801f},
    {"ER", 0.779f},   {"TM", 0.707f},   {"YB", 1.243f},  {"LU", 0.721f},  {"HF", 0.77f},
    {"TA", 0.691f},   {"W", 0.486f},    {"RE", 0.92f},   {"OS", 1.07f},   {"IR", 1.06f},
    {"PT", 0.960f},   {"AU", 0.763f},   {"HG", 1.2692f}, {"TL", 0.8776f}, {"PB", 0.9405f},
    {"BI", 0.8532f},  {"PO", 0.0f},     {"AT", 0.0f},    {"RN", 0.0f},    {"FR", 0.0f},
    {"RA", 0.0f},     {"AC", 0.0f},     {"TH", 1.031f},  {"PA", 0.91f},   {"U", 0.8417f},
    {"NP", 1.055f},   {"PU", 0.77f},    {"AM", 0.83f},   {"CM", 0.95f},   {"BK", 0.0f},
    {"CF", 0.0f},     {"H", -0.374f},   {"D.", 0.667f}};

// Symbols are stored with their blanks. The plain "CU  " value matches (2 * 1.54056 + 1.54439) / 3
// = 1.5418, the mean of its A1 and A2 lines weighted two to one, and equals kDefaultWavelength.
const Anode kAnodes[] = {
    {"CRA1", 2.2897f},  {"CRA2", 2.29361f}, {"CRB ", 2.0848f},  {"CR  ", 2.2909f},
    {"FEA1", 1.93604f}, {"FEA2", 1.93998f}, {"FEB ", 1.75653f}, {"FE  ", 1.9373f},
    {"CUA1", 1.54056f}, {"CUA2", 1.54439f}, {"CUB ", 1.39217f}, {"CU  ", 1.5418f},
    {"MOA1", 0.7093f},  {"MOA2", 0.71359f}, {"MOB ", 0.63225f}, {"MO  ", 0.7107f},
    {"AGA1", 0.55941f}, {"AGA2", 0.5638f},  {"AGB ", 0.49701f}, {"AG  ", 0.5608f}};

// Pads or cuts both words to four characters, so "CU" equals "CU  " but not "CUA1", and anything
// past the fourth character is ignored. Case counts: "Cu" does not match "CU".
bool sameWord(std::string_view word, const char* entry) {
  std::string padded(entry);
  padded.resize(4, ' ');
  std::string given(word.substr(0, 4));
  given.resize(4, ' ');
  return given == padded;
}

}  // namespace

bool hasFormFactor(std::string_view symbol) {
  for (const char* entry : kFormFactorSymbols) {
    if (sameWord(symbol, entry)) return true;
  }
  return false;
}

// A listed element without a known length, such as PM, returns 0, which differs from the empty
// result for a symbol that is not listed. Callers must test for presence before using the number.
std::optional<float> neutronLength(std::string_view symbol) {
  for (const auto& element : kElements) {
    if (sameWord(symbol, element.symbol)) return element.length;
  }
  return std::nullopt;
}

// Asks only whether an entry exists, so elements held with length 0 still count as listed.
bool isElementOfDispersionList(std::string_view symbol) {
  return neutronLength(symbol).has_value();
}

// The pointer refers to the static table, so it stays valid for the whole run and must not be
// freed; it is null when no symbol matches.
const Anode* findAnode(std::string_view symbol) {
  for (const Anode& anode : kAnodes) {
    if (sameWord(symbol, anode.symbol)) return &anode;
  }
  return nullptr;
}

}  // namespace mirlix
