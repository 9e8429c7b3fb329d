#pragma once
// The header fields writers fill from what the file read told about the measurement; each
// writer keeps its usual default text where the measurement has nothing.
#include <string>
#include <string_view>

#include "app/pattern.h"
#include "text/numbers.h"

namespace difral {

// The sample name for a header: the measurement's, else the title.
inline const std::string& headerSample(const Pattern& p) {
  return p.measurement.sample.empty() ? p.title : p.measurement.sample;
}
// The title line for a header: the title, else the sample name.
inline const std::string& headerTitle(const Pattern& p) {
  return p.title.empty() ? p.measurement.sample : p.title;
}
inline std::string headerAnode(const Pattern& p, std::string_view usual) {
  return p.measurement.anode.empty() ? std::string(usual) : p.measurement.anode;
}

}  // namespace difral
