// xylib's converter, an independent reader, takes the files our writers make to the same
// numbers: every point's angle and intensity.
#include <gtest/gtest.h>

#include <cmath>

#include "format_io.h"
#include "xylib_reference.h"

namespace difral {
namespace {

using testing::FormatIo;
using testing::writerOf;

struct Case {
  std::string_view writer;  // registry id
  std::string type;         // xyconv's name of the format
  std::string_view file;    // the name the writer saves to
  long n;
  double start, step;
  double (*y)(long);
};

// Whole counts for the formats that store whole counts; halves where the field has room.
double wrapped(long i) { return static_cast<double>(i * 7 % 1000); }
double halves(long i) { return 1000.0 + 37.5 * static_cast<double>(i); }
double steps(long i) { return 1000.0 + 37.0 * static_cast<double>(i); }

const Case kCases[] = {
    {"dbws", "dbws", "out.dbw", 4001, 10, 0.02, wrapped},
    {"riet7", "riet7", "out.dat", 4001, 10, 0.02, wrapped},
    {"cpi", "cpi", "ours.cpi", 13, 5, 0.04, halves},
    {"siemens", "uxd", "ours.uxd", 13, 5, 0.04, steps},
    {"udf", "philips_udf", "ours.udf", 13, 5, 0.04, steps},
    {"lhpm", "riet7", "out.lhp", 4001, 10, 0.02, wrapped},  // xylib reads LHPM as RIET7
    {"xy", "text", "out.txt", 13, 5, 0.04, steps},
};

using XylibReadsOurFiles = FormatIo;

TEST_F(XylibReadsOurFiles, ToTheSameNumbers) {
  if (!testing::haveXyconv()) GTEST_SKIP() << "xyconv (libxy-bin) is not installed";
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.writer));
    session.pattern = ramp(c.n, c.start, c.step, c.y);
    save(writerOf(c.writer), c.file);
    const auto read = testing::xyconvRead(c.type, dir.file(c.file));
    ASSERT_TRUE(read);
    ASSERT_EQ(static_cast<long>(read->size()), c.n);
    long wrong = 0;
    for (long i = 1; i <= c.n; ++i) {
      const auto [x, y] = (*read)[static_cast<std::size_t>(i - 1)];
      if (std::abs(x - (c.start + static_cast<double>(i - 1) * c.step)) > 1e-6 || y != c.y(i)) {
        ADD_FAILURE() << "point " << i << ": " << x << ", " << y;
        if (++wrong == 5) break;
      }
    }
  }
}

}  // namespace
}  // namespace difral
