// Enumeration of the reflections one asymmetric part of reciprocal space holds, their tests
// against the reflection conditions, multiplicities and the sort of the listing.
#pragma once

#include <vector>

#include "generator/space_group.h"

namespace mirlix {

inline constexpr int kMaxReflections = 8000;

struct ReflectionJob {
  int system = kTriclinic;
  int lattice = 1;
  Conditions conditions;
  // As carried on the cell card: b = 0 stands for b = a and an angle of 0 for 90 degrees.
  float a = 0, b = 0, c = 0, alpha = 0, beta = 0, gamma = 0;
  float lambda = 0;
  float thetaLow = 0, thetaHigh = 0;  // degrees
};

struct Reflection {
  int h = 0, k = 0, l = 0;
  float s = 0;  // sin^2 theta
};

struct Enumeration {
  std::vector<Reflection> reflections;
  bool overflow = false;   // more than kMaxReflections were accepted
  bool abandoned = false;  // the search box of a degenerate cell was too large to walk
};

Enumeration enumerateReflections(const ReflectionJob& job);

// The multiplicity of an entry, or 0 for an index pattern the enumeration cannot produce.
int multiplicity(int system, const Conditions& conditions, int h, int k, int l);

// Ascending sin^2 theta; the exchange sort fixes the order of equal values.
void sortReflections(std::vector<Reflection>& reflections);

}  // namespace mirlix
