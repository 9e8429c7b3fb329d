#include "pattern/d_angle.h"

#include <cmath>
#include <numbers>

#include "text/number_format.h"
#include "text/numbers.h"

namespace difral {

const std::vector<Radiation>& radiations() {
  static const std::vector<Radiation> list = {
      {"Cu -K alpha", 1.54178},   {"Cu -K alpha 1", 1.540562}, {"Cu -K alpha 2", 1.54439},
      {"Cu -K beta", 1.3921},     {"Cr -K alpha", 2.29089},    {"Cr -K alpha 1", 2.2897},
      {"Cr -K alpha 2", 2.2936},  {"Cr -K beta", 2.0848},      {"Fe -K alpha", 1.93734},
      {"Fe -K alpha 1", 1.93604}, {"Fe -K alpha 2", 1.93998},  {"Fe -K beta", 1.75653},
      {"Co -K alpha", 1.7915},    {"Co -K alpha 1", 1.78896},  {"Co -K alpha 2", 1.79285},
      {"Co -K beta", 1.62075},    {"Mo -K alpha", 0.71073},    {"Mo -K alpha 1", 0.7093},
      {"Mo -K alpha 2", 0.71359}, {"Mo -K beta", 0.63225},     {"Ag -K alpha", 0.5608},
      {"Ag -K alpha 1", 0.5594},  {"Ag -K alpha 2", 0.56379},  {"Ag -K beta", 0.49701},
      {"Other...", std::nullopt},
  };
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
    if (!(x * x < 1)) return std::nullopt;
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
