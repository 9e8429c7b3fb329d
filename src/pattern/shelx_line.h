#pragma once
// A line of a SHELX .hkl file, in the fixed columns 3I4,2F8.0,I4: h, k and l, Fo^2 and its
// sigma, and a batch number, then CR LF:
//        1  -2   3   1235.     12.   1
// The REFLIST conversion and the decimation of reflection lists both write it.
#include <string>

namespace difral {

// The texts of a line's fields, as formatted ("###0" for the whole numbers, "######0." for Fo^2
// and sigma), before they are right-aligned.
struct ShelxFields {
  std::string h, k, l;
  std::string fo2, sigma;
  std::string batch;
};

// The line of those fields, each right-aligned in its columns. A text longer than its field
// would run into the next one and shift every column after it, which SHELX would read as other
// numbers: it is refused (Refusal) with a message that names it and the reflection.
std::string shelxLine(const ShelxFields& fields);

}  // namespace difral
