#pragma once
// Angle helpers shared by the graph and the workbench: the degrees-per-radian factor and the
// program's own arcsine and arccosine. Both forgive arguments a hair outside [-1, 1] (rounding in
// d-spacings and cosines) and, for the others, give 0 with a failure flag: the caller reports
// the failure and goes on with the 0 rather than stopping.

namespace difral {

// Degrees per radian (180 / 3.14159265359, as the program has always used it).
inline constexpr double kDegreesPerRadian = 57.29577951307855;

// The texts a caller reports when ASN or ACOS has no answer.
inline constexpr const char* kAsnFailure = "Fatal error in ASN function.";
inline constexpr const char* kAcosFailure = "Fatal error in ACOS function.";

struct AngleResult {
  double radians = 0;   // 0 when failed
  bool failed = false;  // the argument has no angle
};

// ASN: the arcsine as atan(x / sqrt(1 - x^2)); exactly 1.570796326795 for 0.9999 < x < 1.0001.
// Fails when the expression does (|x| > 1 outside that band, x = -1).
AngleResult asn(double x);

// ACOS with its own special values (1.570796 at 0, 0 just above 1, 3.1415926 just below -1).
// Fails when the argument has no arccosine.
AngleResult acosOf(double x);

}  // namespace difral
