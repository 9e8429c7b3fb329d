#pragma once
// Decimation of reflection files: reflections whose 2 theta, from the workbench's cell and
// wavelength, lies within a width above the last one kept are dropped; the others go out as
// SHELX .hkl records (3I4, 2F8.0, I4) ended by a terminator record:
//
//      1  -2   3   1235.     12.   1
//      0   0   0      0.      0.   0
//
// Readers: FULLPROF .fou (fixed columns, first line skipped), GSAS .rfl as written by its
// listing program in R/ascii (eleven free-format numbers a reflection: h, k, l, then Fo^2 and
// sigma as the fifth and sixth of eight values) and SHELX .hkl (fixed columns with a batch).
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "indexing/peak_lines.h"

namespace difral {
class ReportSink;
}

namespace difral::indexing {

enum class ReflectionFormat { Fullprof, Gsas, Shelx };

inline constexpr std::string_view kTerminatorRecord = "   0   0   0      0.      0.   0";

struct DecimationParams {
  ReflectionFormat format = ReflectionFormat::Shelx;
  std::array<double, 6> cell = {};  // a, b, c (A), alpha, beta, gamma (degrees)
  double wavelength = 0;
  float width = 0.01f;  // 2 theta, degrees
  int batch = 1;        // written with every record of the .fou and .rfl readers
};

// The reciprocal cell of the checked direct one.
struct CellPair {
  std::array<double, 7> direct{};      // a, b, c, alpha, beta, gamma, V
  std::array<double, 7> reciprocal{};  // a*, b*, c*, alpha*, beta*, gamma*, 1/V
};

// Checks the cell and the wavelength and computes the reciprocal cell. Throws Refusal
// with "Incorrect cell parameters. Try again.", "Wrong wavelength..." or "Error in computing the
// reciprocal cell.".
CellPair checkedCell(const std::array<double, 6>& cell, double wavelength);
// The report lines that show both cells.
std::vector<std::string> cellReport(const CellPair& cells);

// The reader's own report lines, as it starts.
std::vector<std::string> announcement(ReflectionFormat format);
// The accepted range of the width; "Incorrect value, try again..." outside it.
void checkWidth(ReflectionFormat format, float width);

// twotheta: 2 theta in degrees of h, k, l; reports "Error in 2 theta calculation...?" and gives
// 0 on an arithmetic failure.
double twoTheta(const CellPair& cells, double wavelength, int h, int k, int l, ReportSink& report);

struct DecimationResult {
  std::string records;  // the kept records, each ended by CR LF, without the terminator
  long found = 0;
  long written = 0;
  long zeroSigmas = 0;                  // sigma values that round to "0."
  bool sorted = false;                  // the input was not in ascending 2 theta
  std::optional<std::string> stopNote;  // where the reading stopped early
};

// Reads the reflections of `input` and keeps those more than the width above the last kept.
// Throws Refusal when a kept value does not fit its field.
DecimationResult decimate(const DecimationParams& params, const CellPair& cells,
                          std::string_view input, ReportSink& report);

// The output file after a run: the existing text without a terminator record at its end, the
// new records and one terminator.
std::string mergedOutput(std::string_view existing, std::string_view records);

// The whole run on files, as the menu items and difral2-cli do it after their questions: the
// reading, the merged output written whole, and the report lines of the counts. Throws
// Refusal when the files are one, the input cannot be read or the output not written.
DecimationResult decimateFile(const DecimationParams& params, const CellPair& cells,
                              const std::filesystem::path& input,
                              const std::filesystem::path& output, ReportSink& report);

}  // namespace difral::indexing
