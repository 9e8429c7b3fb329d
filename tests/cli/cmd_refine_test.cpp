/*
 * Runs the refine command on the lines of a known silicon cell and checks the printed report, the
 * messages and the exit code. The refine helper puts the command word in front, gives each run its
 * own streams and returns code and texts together; base supplies a complete valid command that the
 * tests vary by one option at a time. Starting from a = 5.46, a successful least-squares run has
 * to come back to 5.43114. Failing runs are split between kFailed, where the input or a value is
 * refused by the command, and kUsage, where the words themselves cannot be accepted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/cli_commands.h"
#include "support/temp_dir.h"

namespace difral::cli {
namespace {

using testing::TempDir;

// Silicon lines of a = 5.431144 A (Cu K alpha 1 1.5405929 A) as h k l 2theta weight.
constexpr const char* kSilicon =
    "1 1 1 28.4411978 1\n2 2 0 47.3007323 1\n3 1 1 56.1199113 1\n4 0 0 69.1268266 1\n"
    "3 3 1 76.3725994 1\n4 2 2 88.0257222 1\n5 1 1 94.9474954 1\n";

struct RunResult {
  int rc;
  std::string out, err;
};

RunResult refine(std::vector<std::string> words) {
  std::ostringstream out, err;
  words.insert(words.begin(), "refine");
  const int rc = runCli(words, out, err);
  return RunResult{rc, out.str(), err.str()};
}

std::vector<std::string> base(const std::string& data, const std::string& method = "lsq") {
  // Of the six cell values just the first is a real starting value; the cubic type makes the
  // others follow, so the 1s, even for the angles, do not disturb the result.
  return {"--method",     method,      "--type", "cubic", "--cell",   "5.46,1,1,1,1,1",
          "--wavelength", "1.5405929", "--data", data,    "--refine", "a,b,c"};
}

TEST(RefineCommand, PrintsTheReportAndRefinesTheCell) {
  TempDir dir;
  const auto data = dir.write("si.txt", kSilicon).string();
  const RunResult r = refine(base(data));
  ASSERT_EQ(r.rc, kOk) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("Constraints applied in refinement :Cubic\n"), std::string::npos);
  // b and c of a cubic cell follow a; their flags are dropped, so the angles stay fixed at 90.
  EXPECT_NE(r.out.find("Results :\n  5.43114(0.00000)         0.18412  \n"), std::string::npos)
      << r.out;
  // Seven lines are too few for this figure, so the report carries a notice in its place and the
  // run still ends with kOk.
  EXPECT_NE(r.out.find("\nM(20) needs 20 indexed lines\n"), std::string::npos);
}

TEST(RefineCommand, EveryMethodRefinesTheCell) {
  TempDir dir;
  const auto data = dir.write("si.txt", kSilicon).string();
  // The same lines as energies seen by a detector at 2 theta = 30 degrees.
  const auto energies = dir.write("si_e.txt",
                                  "1 1 1 7.6382649 1\n2 2 0 12.4732343 1\n3 1 1 14.6261637 1\n"
                                  "4 0 0 17.6398172 1\n3 3 1 19.2225451 1\n4 2 2 21.6042756 1\n")
                            .string();
  struct Case {
    std::vector<std::string> words;
    std::string result;
  };
  // With --datatype energy the --wavelength value is the detector's 2 theta of 30. For 1 1 1, d =
  // 5.431144 / sqrt(3) = 3.1357, and the energy is 12.398 / (2 * 3.1357 * sin 15) = 7.638, the
  // first value in the file. The second number of a result line is the reciprocal, 1 / 5.431144 =
  // 0.18412.
  const std::vector<Case> cases = {
      {base(data, "newton"), "Results with minimum  sq. deviation:\n  5.4311           0.1841  \n"},
      {base(data, "search"), "The step at the end of refinement was 0.12500 percent\n"},
      {{"--method", "ed", "--type", "cubic", "--cell", "5.46,5.46,5.46,90,90,90", "--wavelength",
        "30", "--datatype", "energy", "--data", energies, "--refine", "a"},
       "Results :\n  5.43114(0.00000)         0.18412  \n"},
  };
  for (const auto& c : cases) {
    const RunResult r = refine(c.words);
    ASSERT_EQ(r.rc, kOk) << r.err;
    EXPECT_NE(r.out.find(c.result), std::string::npos) << r.out;
  }
}

TEST(RefineCommand, StopsExitOneWithTheMessageOnStandardError) {
  TempDir dir;
  const auto data = dir.write("si.txt", kSilicon).string();
  const auto empty = dir.write("empty.txt", "\n\n").string();
  const auto four =
      dir.write("four.txt", "1 1 1 28.44 1\n2 2 0 47.3 1\n3 1 1 56.1 1\n4 0 0 69.1 1\n").string();
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  // Takes the words by value, so the caller's command stays as it was; it appends without looking
  // for an earlier use of the option, which suits options that base does not contain.
  auto with = [&](std::vector<std::string> w, std::vector<std::string> extra) {
    w.insert(w.end(), extra.begin(), extra.end());
    return w;
  };
  const std::vector<Case> cases = {
      {base((dir.path() / "missing.txt").string()),
       "cannot open " + (dir.path() / "missing.txt").string() + ": No such file or directory"},
      {base(empty), empty + " holds no record"},
      {base(four),
       "I don't have enough data. Check if you have at least one empty row at the end "
       "of the data. If not, correct this with Set data rows function..."},
      {with(base(data), {"--cycles", "0"}), "Inconsistent value in the Steps field..."},
      {with(base(data), {"--datatype", "energy"}),
       "Energy data: use least squares, energy dispersive data."},
      {with(base(data), {"--standard", empty}), empty + " holds no record"},
  };
  for (const auto& c : cases) {
    const RunResult r = refine(c.words);
    EXPECT_EQ(r.rc, kFailed) << c.message;
    // The whole of standard error is compared, so an additional warning or a second line would
    // fail the case as well.
    EXPECT_EQ(r.err, c.message + "\n");
  }
}

TEST(RefineCommand, UsageErrorsExitTwo) {
  TempDir dir;
  const auto data = dir.write("si.txt", kSilicon).string();
  // The base words with one option's value replaced, or words added.
  auto with = [&](const std::string& option, const std::string& value) {
    auto w = base(data);
    // An option already in base is followed by its value, which makes at + 1 valid; replacing it
    // avoids giving the option twice. An empty value adds the word alone, which is how the stray
    // word gets in.
    const auto at = std::find(w.begin(), w.end(), option);
    if (at == w.end()) {
      w.push_back(option);
      if (!value.empty()) w.push_back(value);
    } else {
      *(at + 1) = value;
    }
    return w;
  };
  // --cycles nan is no usable number and belongs here, whereas --cycles 0 is a number that the
  // command refuses with kFailed. The cell has five values instead of six, and the last case lacks
  // nearly all of the options that base gives.
  const std::vector<std::vector<std::string>> cases = {
      with("--wavelength", "abc"), with("--wavelength", "inf"), with("--cycles", "nan"),
      with("--method", "simplex"), with("--datatype", "q"),     with("--refine", "a,delta"),
      with("--lattice", "X"),      with("--degree", "2"),       with("--cell", "5,5,5,90,90"),
      with("stray", ""),           {"--method", "lsq"},
  };
  for (const auto& words : cases) {
    const RunResult r = refine(words);
    EXPECT_EQ(r.rc, kUsage) << words.back();
    // A usage error has to be found before any part of the report is printed.
    EXPECT_EQ(r.out, "");
  }
}

TEST(RefineCommand, StandardFileCorrectsTheValues) {
  TempDir dir;
  const auto data = dir.write("si.txt", kSilicon).string();
  // Every line observed 0.05 degrees high.
  const auto standard = dir.write("std.txt", "28.441242 28.491242\n47.300698 47.350698\n").string();
  // Both standard lines are observed 0.05 too high, and degree 0 fits a constant, so the first
  // data value 28.441198 becomes 28.391198.
  const RunResult r = refine({"--method", "lsq", "--type", "cubic", "--cell",
                              "5.46,5.46,5.46,90,90,90", "--wavelength", "1.5405929", "--data",
                              data, "--refine", "a", "--standard", standard, "--degree", "0"});
  ASSERT_EQ(r.rc, kOk) << r.err;
  EXPECT_NE(r.out.find("Correction applied to data (correction, new value):\n"
                       " -0.050000 28.391198\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace difral::cli
