/*
 * Checks the hkl command, which lists the lattice planes of a cell with their d spacing and 2
 * theta up to a limit. One test compares a whole table, one shows that the cell type overrides the
 * cell values it fixes, and one goes through the refusals with their exit codes and messages.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_commands.h"

namespace difral::cli {
namespace {

TEST(HklCommand, PrintsTheReportPadTable) {
  std::ostringstream out, err;
  const int rc = runCli({"hkl", "--type", "cubic", "--cell", "4,4,4,90,90,90", "--wavelength",
                         "1.540562", "--limit", "60", "--symbol", "F", "--quiet"},
                        out, err);
  EXPECT_EQ(rc, kOk) << err.str();
  // For a = 4 the plane 1 1 1 has d = 4 / sqrt(3) = 2.30940, and sin theta = 1.540562 / (2 *
  // 2.30940) puts 2 theta at 38.968. The F lattice allows just indices that are all odd or all
  // even, so 1 0 0 and 1 1 0 are absent; 2 2 0 would come at about 66 degrees, beyond the limit of
  // 60.
  EXPECT_EQ(out.str(),
            "-------------------------------------------------\n"
            "           h    k    l       d /A   2 theta /deg\n"
            "-------------------------------------------------\n"
            "   1       1    1    1      2.30940   38.96774 \n"
            "   2       2    0    0      2.00000   45.30492 \n");
  EXPECT_EQ(err.str(), "");
}

TEST(HklCommand, TheCellTypeFixesTheFieldsItDoesNotLetTheUserEdit) {
  // As in the window: a hexagonal cell has b = a and the angles 90, 90, 120; an orthorhombic one
  // right angles; whatever the other numbers say.
  struct Case {
    const char* type;
    const char* given;
    const char* fixed;
  };
  // The last two rows go beyond the cases named above: a rhombohedral cell copies a to b and c and
  // the first angle to the other two, and a monoclinic cell keeps its second angle, 100, while the
  // others become 90.
  const Case cases[] = {
      {"hexagonal", "3.2,1,5.2,80,80,90", "3.2,3.2,5.2,90,90,120"},
      {"orthorhombic", "3,4,5,80,70,60", "3,4,5,90,90,90"},
      {"rhombohedral", "5,1,2,60,90,90", "5,5,5,60,60,60"},
      {"monoclinic", "3,4,5,80,100,70", "3,4,5,90,100,90"},
  };
  for (const auto& c : cases) {
    // Runs hkl on one cell text and returns the printed table, so that the given and the fixed
    // cell can be compared as text.
    auto table = [&c](const char* cellText) {
      std::ostringstream out, err;
      EXPECT_EQ(runCli({"hkl", "--type", c.type, "--cell", cellText, "--wavelength", "1.540562",
                        "--limit", "40", "--max", "2,2,2", "--quiet"},
                       out, err),
                kOk)
          << err.str();
      return out.str();
    };
    const std::string fixed = table(c.fixed);
    // The three heading lines alone take about 150 characters; without this check two tables with
    // no planes would pass as equal.
    EXPECT_GT(fixed.size(), 200u) << c.type;
    EXPECT_EQ(table(c.given), fixed) << c.type;
  }
}

TEST(HklCommand, RefusalsAndUsageErrors) {
  struct Case {
    std::vector<std::string> words;
    int rc;
    std::string errStart;
  };
  // The text nan is turned down as a usage error because it is not a number, while 0 and 9 are
  // numbers and fail later, when the values are checked. The kFailed rows pass --quiet and still
  // expect their message.
  const Case cases[] = {
      {{"hkl", "--type", "cubic", "--cell", "4,4,4,90,90,90", "--wavelength", "1.54", "--limit",
        "60", "--symbol", "R", "--quiet"},
       kFailed,
       "Allowed symbols: Triclinic P;"},
      {{"hkl", "--type", "cubic", "--cell", "4,4,4,90,90,90", "--wavelength", "9", "--limit", "60",
        "--quiet"},
       kFailed,
       "Wrong wavelength..."},
      {{"hkl", "--type", "hexagonal", "--cell", "3,3,5,90,90,120", "--wavelength", "1.54",
        "--limit", "60", "--symbol", "P"},
       kUsage,
       "a hexagonal cell takes no --symbol"},
      {{"hkl", "--type", "cubical", "--cell", "4,4,4,90,90,90", "--wavelength", "1.54", "--limit",
        "60"},
       kUsage,
       "unknown cell type cubical"},
      {{"hkl", "--type", "cubic", "--cell", "4,4,4,90,90,90", "--limit", "60"},
       kUsage,
       "--wavelength is required"},
      {{"hkl", "--type", "cubic", "--cell", "4,4,4,90,90,90", "--wavelength", "nan", "--limit",
        "60"},
       kUsage,
       "--wavelength is not a number: nan"},
      {{"hkl", "--type", "cubic", "--cell", "4,4,4,90,90,90", "--wavelength", "0", "--limit", "60",
        "--quiet"},
       kFailed,
       "A wavelength of 0 puts every reflection at 2 theta 0: no plane is listed."},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(runCli(c.words, out, err), c.rc) << c.errStart;
    // The message must open the error text, though more may follow it, and nothing may have
    // reached standard output.
    EXPECT_EQ(err.str().rfind(c.errStart, 0), 0u) << err.str();
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
}  // namespace difral::cli
