#pragma once
// The d/angle calculator: Bragg's law between an interplanar spacing d (Angstrom) and the
// diffraction angle 2 theta (degrees) for a chosen X-ray line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pattern/emission_lines.h"

namespace difral {

struct Radiation {
  std::string_view name;
  std::optional<double> wavelength;  // Angstrom; none for "Other..."
};

// The calculator's radiation list, in its order; the last entry is "Other...".
const std::vector<Radiation>& radiations();
inline constexpr int kOtherRadiation = static_cast<int>(kEmissionLines.size());

// The wavelength box's text for an entry, or nullopt for "Other..." (the box keeps its text).
std::optional<std::string> wavelengthText(int index);

// The 2 theta box's text for the wavelength and d boxes' texts; nullopt when d is empty or
// zero or the angle does not exist.
std::optional<std::string> angleFromD(std::string_view wavelength, std::string_view d);

// The d box's text for the wavelength and 2 theta boxes' texts; nullopt when the angle is not
// a number or zero.
std::optional<std::string> dFromAngle(std::string_view wavelength, std::string_view twoTheta);

}  // namespace difral
