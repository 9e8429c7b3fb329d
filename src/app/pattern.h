#pragma once
// The one diffraction pattern of the program: X = 2 theta in degrees, Y = intensity, Z = a third
// column (normally the standard deviation of Y). Arrays hold indices 0..n with the data in 1..n;
// the flags, not the array lengths, say what is valid.
#include <string>
#include <vector>

namespace difral {

// What a file tells about the measurement, where its format has it; empty or 0 when unknown.
struct Measurement {
  std::string sourceFormat;  // the format the pattern was read as ("Philips UDF")
  std::string sample;        // sample name or identification
  std::string anode;         // anode element ("Cu")
  std::string date;          // date (and time) of the measurement, as the file writes it
  double wavelength = 0;     // K-alpha1 or the single wavelength, in angstroms
  double stepTime = 0;       // counting time a step, in seconds
};

struct Pattern {
  std::vector<double> xData, yData, zData;
  long nPoints = 0;
  double xStart = 0, xStep = 0, xEnd = 0;
  std::string title;
  bool haveX = false;
  bool haveRange = false;
  bool haveData = false;
  bool haveZ = false;
  // Lines without any number that a free-field read took as zeros (another format's header).
  long noNumberLines = 0;
  Measurement measurement;

  // Sizes the arrays a reader fills to 0..n.
  void allocate(long n, bool x, bool y, bool z) {
    nPoints = n;
    const auto size = static_cast<std::size_t>(n + 1);
    if (x) xData.assign(size, 0.0);
    if (y) yData.assign(size, 0.0);
    if (z) zData.assign(size, 0.0);
  }
};

}  // namespace difral
