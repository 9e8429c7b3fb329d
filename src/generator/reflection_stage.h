// The last stage: reads the work file, lists the allowed reflections into the listing and
// writes its own run log.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "generator/reflections.h"

namespace mirlix {

// Appends the reflection part of every job in the work file of `folder` to `listing`.
void runReflectionStage(const std::filesystem::path& folder, std::ostream& listing);

// The reflection part of a listing for an enumeration (nothing for at most two reflections).
// Lines of the run log that belong to it go to `log`.
void writeReflectionPart(std::ostream& listing, std::ostream& log, int system,
                         const Conditions& conditions, float lambda, Enumeration enumeration);

}  // namespace mirlix
