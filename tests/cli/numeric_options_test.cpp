// Every numeric option of difral2-cli: a value that is no number, not finite, or beyond what the
// window's prompt takes or the integer type holds is a usage error; a value the command's own
// checks refuse keeps the command's message and exit 1.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "cli/cli_commands.h"
#include "support/temp_dir.h"

namespace difral::cli {
namespace {

// Builds an x-y text of 400 points from 20 to 27.98 with a single peak 5000 high at x = 24 on a
// level of 100, so that the process and peaks commands have valid data and a refusal comes from
// the option under test.
std::string pattern() {
  std::string text;
  for (int i = 0; i < 400; ++i) {
    const double x = 20 + 0.02 * i;
    text += std::to_string(x) + " " +
            std::to_string(100 + 5000 * std::exp(-(x - 24) * (x - 24) / 0.01)) + "\n";
  }
  return text;
}

TEST(NumericOptions, RefusedAsUsageOrByTheCommand) {
  testing::TempDir dir;
  const std::string xy = dir.write("in.txt", pattern()).string();
  const std::string rfl = dir.write("a.rfl", "1 2 3 0 0 0 0 84.6 2.2 0 0\r\n0 0 0\r\n").string();
  // Three lines are enough here because the refine cases are all refused over their option and do
  // not reach a result.
  const std::string data =
      dir.write("si.txt", "1 1 1 28.441242 1\n2 2 0 47.300698 1\n3 1 1 56.119908 1\n").string();
  // The .hkl text keeps the fixed columns, 4 characters for an index and 8 for a value, and closes
  // with a zero record; changing the spaces would shift the fields.
  const std::string hklIn =
      dir.write("in.hkl",
                "   1   0   0   1235.     12.   2\r\n   0   0   0      0.      0.   0\r\n")
          .string();
  const std::string out = dir.file("out").string();
  const std::vector<std::string> convert = {"convert", "--from", "free-xy", "--to", "xy", xy, out};
  const std::vector<std::string> process = {"process", xy, "--to", "xy", out};
  const std::vector<std::string> peaks = {"peaks", xy};
  // The --wavelength and --limit options are left out on purpose, so that a case can give a bad
  // one without repeating an option; the cases for this command have to supply both.
  const std::vector<std::string> hkl = {"hkl",    "--type",         "cubic",
                                        "--cell", "4,4,4,90,90,90", "--quiet"};
  const std::vector<std::string> reflist = {"reflist", rfl, out};
  const std::vector<std::string> refine = {
      "refine",       "--method",  "lsq",    "--type", "cubic",    "--cell", "5.46,1,1,1,1,1",
      "--wavelength", "1.5405929", "--data", data,     "--refine", "a"};
  const std::vector<std::string> decimate = {
      "decimate",     "--format", "hkl", "--cell", "5,5,5,90,90,90",
      "--wavelength", "1.54",     hklIn, out};
  struct Case {
    // A reference, not a copy: the command vectors are declared before the table and must outlive
    // it.
    const std::vector<std::string>& command;
    std::vector<std::string> options;
    int rc;
    // A part of the message that standard error must contain. An empty part is found in any text,
    // so such a case checks the exit code alone.
    std::string errPart;
  };
  // The values probe different bounds. 1e39 is finite as a double but above the largest float,
  // about 3.4e38, so it does not fit; 1e300 is too large for the whole-number options; nan and inf
  // are read but refused as not finite. 2000000001 is one past the limit for --ignore. Beside them
  // stand ordinary numbers such as --smooth-avg 12 or --width 2, which pass the parsing and are
  // refused by the command with kFailed. A list with too few or too many parts, such as 5,2 for
  // --background, is a usage error as well.
  const Case cases[] = {
      // The window's "How many lines want to ignore ?": size at most 2e9, halves to even.
      {convert, {"--ignore", "1e300"}, kUsage, "--ignore takes a number of lines"},
      {convert, {"--ignore", "nan"}, kUsage, "--ignore takes a number of lines"},
      {convert, {"--ignore", "-9e18"}, kUsage, "--ignore takes a number of lines"},
      {convert, {"--ignore", "2000000001"}, kUsage, "--ignore takes a number of lines"},
      {convert, {"--ignore", "ten"}, kUsage, "--ignore takes a number of lines"},
      {convert, {"--ignore", "2.5"}, kOk, "2 line(s) will be ignored."},
      {convert, {"--ignore", "3.5"}, kOk, "4 line(s) will be ignored."},
      {convert, {"--start", "nan", "--step", "0.02"}, kUsage, "--start and --step need numbers"},
      {convert, {"--start", "20", "--step", "inf"}, kUsage, "--start and --step need numbers"},
      {hkl, {"--wavelength", "inf", "--limit", "60"}, kUsage, "--wavelength is not a number: inf"},
      {hkl, {"--wavelength", "1.54", "--limit", "1e39"}, kUsage, "--limit does not fit"},
      {hkl,
       {"--wavelength", "1.54", "--limit", "60", "--max", "1e300,2,2"},
       kUsage,
       "--max does not fit"},
      {hkl,
       {"--wavelength", "1.54", "--limit", "60", "--max", "0,2,2"},
       kFailed,
       "Choose another values for max H, K, L (higher than 1)."},
      {hkl, {"--wavelength", "6", "--limit", "60"}, kFailed, "Wrong wavelength..."},
      // The batch number is a 16-bit whole number.
      {reflist, {"--batch", "1e300"}, kUsage, "--batch takes a whole number from -32768 to 32767"},
      {reflist, {"--batch", "40000"}, kUsage, "--batch takes a whole number from -32768 to 32767"},
      {reflist, {"--batch", "nan"}, kUsage, "--batch is not a number: nan"},
      {reflist, {"--batch", "2.5"}, kOk, ""},
      {process, {"--smooth-avg", "1e300"}, kUsage, "--smooth-avg 1e300: needs whole numbers"},
      {process, {"--smooth-avg", "nan"}, kUsage, "--smooth-avg nan: needs whole numbers"},
      {process, {"--smooth-avg", "12"}, kFailed, "Accepted values: 1 to 9. Try again..."},
      {process, {"--smooth-mw", "3"}, kUsage, "--smooth-mw 3: needs whole numbers"},
      {process, {"--scale", "nan"}, kUsage, "--scale nan: needs numbers"},
      {process, {"--scale", "1e39"}, kUsage, "--scale 1e39: needs numbers"},
      {process, {"--scale", "2,3"}, kUsage, "--scale 2,3: too many parts"},
      {process, {"--background", "5,2"}, kUsage, "--background 5,2: needs numbers"},
      {process, {"--ka2", "Cu,nan,0"}, kUsage, "--ka2 Cu,nan,0: needs numbers"},
      {process, {"--ka2", "Cu,0.5,-9e18"}, kUsage, "--ka2 Cu,0.5,-9e18: needs whole numbers"},
      {process, {"--ka2", "Cu,2,0"}, kFailed, "Wrong value..."},
      {peaks, {"--height", "nan", "--distance", "0.2"}, kUsage, "--height and --distance need"},
      {peaks, {"--height", "2", "--distance", "1e39"}, kUsage, "--height and --distance need"},
      {refine, {"--cycles", "1e300"}, kUsage, "--cycles takes a whole number"},
      {refine, {"--cycles", "nan"}, kUsage, "--cycles is not a number: nan"},
      {refine, {"--width", "inf"}, kUsage, "--width is not a number: inf"},
      {decimate, {"--width", "1e39"}, kUsage, "--width does not fit"},
      {decimate, {"--width", "nan"}, kUsage, "--width is not a number: nan"},
      {decimate, {"--width", "2"}, kFailed, "Incorrect value, try again..."},
  };
  for (const auto& c : cases) {
    // Copied because several cases share one command vector; the options go after the file names,
    // so the parser has to accept them in that place.
    std::vector<std::string> words = c.command;
    words.insert(words.end(), c.options.begin(), c.options.end());
    // Fresh streams for each case keep an earlier message from satisfying the search below.
    std::ostringstream outText, err;
    const int rc = runCli(words, outText, err);
    std::string shown;
    // The full command line is put together for the failure text, since the cases of this table
    // share a single test and would otherwise be hard to tell apart.
    for (const auto& w : words) shown += w + " ";
    EXPECT_EQ(rc, c.rc) << shown << "\n" << err.str();
    // The exit code alone would not show which check refused the value, so the message is looked
    // up too; for --ignore 2.5 and 3.5 it also carries the rounded count, 2 and 4.
    EXPECT_NE(err.str().find(c.errPart), std::string::npos) << shown << "\n" << err.str();
  }
}

}  // namespace
}  // namespace difral::cli
