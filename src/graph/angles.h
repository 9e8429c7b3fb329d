#pragma once
// Angle helpers shared by the graph and the workbench: the degrees-per-radian factor and ASN,
// the program's arcsine, which forgives arguments a hair above 1 (rounding in d-spacings) and
// reports the others instead of stopping the caller.
#include <optional>

namespace difral {

class Ui;

// Degrees per radian.
inline constexpr double kDegreesPerRadian = 57.29577951307855;

// The text ASN reports when its argument has no arcsine.
inline constexpr const char* kAsnFailure = "Fatal error in ASN function.";

// The arcsine in radians as atan(x / sqrt(1 - x^2)); exactly 1.570796326795 for
// 0.9999 < x < 1.0001. Nothing when the expression fails (|x| > 1 outside that band, x = -1).
std::optional<double> tryAsn(double x);

// ASN: tryAsn, and on failure reports "Fatal error in ASN function." through `ui` and gives 0,
// so the caller goes on (with a wrong angle) rather than stopping.
double asn(double x, Ui& ui);

}  // namespace difral
