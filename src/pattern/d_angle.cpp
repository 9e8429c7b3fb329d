/*
 * Converts between d and 2 theta with Bragg's law, lambda = 2 d sin(theta), working on the texts
 * of the calculator's boxes. Input that gives no result comes back as nullopt, and so does a
 * std::exception thrown while a conversion parses or computes.
 */
#include "pattern/d_angle.h"

#include <cmath>
#include <numbers>

#include "pattern/emission_lines.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace difral {

const std::vector<Radiation>& radiations() {
  static const std::vector<Radiation> list = [] {
    std::vector<Radiation> l;
    for (const EmissionLine& line : kEmissionLines) l.push_back({line.name, line.wavelength});
    l.push_back({"Other...", std::nullopt});
    return l;
  }();
  return list;
}

std::optional<std::string> wavelengthText(int index) {
  const auto& list = radiations();
  if (index < 0 || index >= static_cast<int>(list.size()) || !list[index].wavelength)
    return std::nullopt;
  return text::plainNumber(*list[index].wavelength);
}

std::optional<std::string> angleFromD(std::string_view wavelength, std::string_view dText) {
  try {
    const double lambda = text::leadingNumber(wavelength);
    const double d = text::leadingNumber(dText);
    if (d == 0) return std::nullopt;
    const double x = lambda / 2 / d;
    // Written as a negation so that a NaN is refused too; x = 1 would make the square root below 0
    // and divide by it.
    if (!(x * x < 1)) return std::nullopt;
    // The arctangent form equals asin(x): lambda 2 and d 2 give x = 0.5, theta 30 and 2 theta 60.
    const double twoTheta = 2 * std::atan(x / std::sqrt(1 - x * x)) * (180 / std::numbers::pi);
    return text::formatPattern(twoTheta, "##0.00000");
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> dFromAngle(std::string_view wavelength, std::string_view twoTheta) {
  try {
    double angle = 0;
    if (!text::parseNumber(twoTheta, angle)) return std::nullopt;
    const double lambda = text::leadingNumber(wavelength);
    const double s = std::sin(angle / 2 * std::numbers::pi / 180);
    if (s == 0) return std::nullopt;
    const double d = lambda / 2 / s;
    if (!std::isfinite(d)) return std::nullopt;
    return text::formatPattern(d, "##0.00000");
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace difral
