#pragma once
// The workbench's exchange with the reflection generator mirlix: a five-line input file in a
// fresh folder of its own, the generator run there through the shell port, and its listing read
// back. Two runs never share a folder, so an old listing is never read as a new one and the
// program's own folder may be read-only. "Compute HKL - space group check (MIRLIX)" and
// "Assign hkl's to peaks" both use it.
//
// Input file (CR LF lines):        Listing read back (bytes; line 7 holds a 0xB0 byte):
//   title : Silicon                  lines 1-5   the generator's echo of the input
//    1.540562                        line 6      " TOTAL NUMBER OF HKL : " and the count, I5
//   F D -3 M                         line 7      the column header
//   5.4309  5.4309  5.4309  90.  ... lines 8... h 1-5, k 6-9, l 10-13, d 20-27 (1-based)
//   50.0
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cell/cell.h"

namespace difral {
class ReportSink;
class Shell;
}  // namespace difral

namespace difral::cell {

// The job name the generator is given; it builds its file names from it in lower case.
inline constexpr std::string_view kGeneratorJob = "_dflHKL";
inline constexpr std::string_view kGeneratorInputName = "_dflhkl.in";
inline constexpr std::string_view kGeneratorListingName = "_dflhkl.out";
inline constexpr std::chrono::milliseconds kGeneratorTimeLimit{60000};

inline constexpr std::string_view kDashes = "-------------------------------------------------";
inline constexpr std::string_view kNoConsistencyCheck =
    "No consistency check made (between the unit cell parameters and the space group...)";
inline constexpr std::string_view kSymbolPrompt =
    "Input the space group symbol (standard settings, put some spaces...)";
inline constexpr std::string_view kSymbolTitle = "Difral 2.0- mirlix";
inline constexpr std::string_view kTrapStart =
    "Error trap routine: something is wrong (wrong parameters, space group,.. or the MIRLIX is "
    "not finished).";

struct GeneratorRequest {
  std::string title;      // the pattern's title
  double wavelength = 0;  // A
  CellType cellType = CellType::Triclinic;
  std::array<std::string, 6> cellText;  // a, b, c, alpha, beta, gamma as typed
  std::string symbol;                   // the space group as the user typed it, or its number
  float twoThetaLimit = 50;
  std::filesystem::path generator;  // empty: mirlix beside the program
  std::filesystem::path tempRoot;   // where the run's folder is made; empty: the system's
  std::chrono::milliseconds timeLimit = kGeneratorTimeLimit;
};

struct GeneratorReflection {
  int h = 0, k = 0, l = 0;
  float d = 0;
};

struct GeneratorListing {
  std::vector<GeneratorReflection> reflections;
  bool overflow = false;  // the count line says 0: more than 8000 reflections
};

// The listing's reflections; nothing when it has no count line, a count that is no number, or
// fewer reflection lines than it announces.
std::optional<GeneratorListing> parseGeneratorListing(std::string_view bytes);

struct GeneratorRun {
  std::filesystem::path folder, input, listing;  // the listing exists once the generator ran
  std::string listingBytes;
  std::vector<GeneratorReflection> reflections;
};

// What a failed run tells the command for its own error line: the listing when it exists.
using TrapLine = std::function<std::string(const std::filesystem::path& listing)>;

struct GeneratorOptions {
  bool reportFileNames = false;  // "the starting file is ..." and "the output file is ..."
  TrapLine trapLine;
};

// The checks of the request, the symbol resolved against the table (with its warnings), the
// input file written and reported, the generator run and its listing read. Nothing when a check,
// the run or the listing failed: the reason, the command's trap line and the generator's own
// output are then reported.
std::optional<GeneratorRun> runGenerator(const GeneratorRequest& request, Shell& shell,
                                         ReportSink& report, const GeneratorOptions& options);

// The lines of the input file (without their CR LF), for a request whose checks passed; the
// symbol is the one sent.
std::array<std::string, 5> generatorInputLines(const GeneratorRequest& request,
                                               std::string_view symbol);

}  // namespace difral::cell
