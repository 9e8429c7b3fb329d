#pragma once
// The largest single allocation made through operator new since the last reset, for tests that
// check memory follows the data really read rather than a count a file declares. Linking this
// probe replaces the global operator new of the test program.
#include <cstddef>

namespace difral::testing {

void resetLargestAllocation();
std::size_t largestAllocation();

}  // namespace difral::testing
