#pragma once
// What every cell refinement takes and gives: the parameter struct (filled from the window's panel
// and grids, or from difral2-cli's options), the outcome, and the pieces of work and report that
// the four methods share.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cell/calibration.h"
#include "cell/cell_panel.h"
#include "cell/workbench.h"

namespace difral {
class ReportSink;
}

namespace difral::cell {

// a, b, c (A) and alpha, beta, gamma (degrees); or a*, b*, c* (1/A) and the reciprocal angles.
using CellParameters = std::array<double, 6>;

struct RefinementRow {
  long h = 0, k = 0, l = 0;
  double value = 0;   // position in the data type of the value column
  double weight = 0;  // never negative: the window has made such weights "0"
};

struct RefinementParams {
  CellType cellType = CellType::Triclinic;
  CellParameters cell{};
  // Flags 0-5 the cell parameters, 6 the wavelength, 7 the zero error.
  std::array<bool, 8> refine{};
  double wavelength = 0;  // the wavelength, or the detector 2 theta of energy-dispersive data
  DataType dataType = DataType::D;
  std::vector<RefinementRow> rows;       // the rows before the first one without an H
  long cycles = 10;                      // "steps/cycles"
  double width = 3;                      // "width (%)" of the search
  long rounds = 3;                       // "refine" passes of the search
  std::optional<StandardData> standard;  // set when "Use standard" is checked
  char lattice = 'P';                    // centring of the calculated lines of the merit figures
  // Called once the checks that come before the reading of the rows have passed: the window
  // then writes the weights it has read as "0" (or "1") into its grid.
  std::function<void()> rowsRead;
};

struct RefinementOutcome {
  // A check stopped the command with this message; the report lines before it stand.
  std::optional<std::string> stop;
  bool cancelled = false;
  CellParameters cell{};  // the refined direct cell
  double wavelength = 0, zero = 0;
  // The energy-dispersive refinement unchecks the wavelength and zero-error boxes.
  bool wavelengthAndZeroUnchecked = false;
};

inline constexpr std::string_view kNotEnoughData =
    "I don't have enough data. Check if you have at least one empty row at the end of the data. "
    "If not, correct this with Set data rows function...";
// Said after kNotEnoughData when the grid holds positions but no indices: the usual first try,
// peaks sent from the graph and refined before they were indexed.
inline constexpr std::string_view kIndexFirst =
    "The data grid holds positions without h, k, l: index the peaks first (Assign hkl's to "
    "peaks, or an indexing program).";
inline constexpr std::string_view kNothingToDo = "Nothing to do...No refinement selected...";
inline constexpr std::string_view kNegativeCell = "Fatal error; negative cell parameters ?!";
inline constexpr std::string_view kReciprocalFailed = "Error in computing the reciproc cell.";
inline constexpr std::string_view kCellFailed = "Error, can not compute the unit cell...";
inline constexpr std::string_view kWrongWavelength = "Wrong wavelength...";
inline constexpr std::string_view kBadSteps = "Inconsistent value in the Steps field...";
inline constexpr std::string_view kBadStartCell = "Incorrect starting cell parameters. Try again.";
// Energies belong to the energy-dispersive refinement only.
inline constexpr std::string_view kEnergyRefused =
    "Energy data: use least squares, energy dispersive data.";
inline constexpr std::string_view kTableHeader =
    "  H   K   L  2theta  zero corr. 2th.calc. diff.2th.  d calc.   d exp.    diff.d      weight";

// An observation as the refinements use it: the position as theta in degrees.
struct Observation {
  long h = 0, k = 0, l = 0;
  double theta = 0;
  double weight = 0;
};

// True when a cell field is not above 0 or is above 180.
bool badCellField(const CellParameters& cell);

// 1 ties b* and c* to a* (cubic, rhombohedral), 2 ties b* to a* (tetragonal, hexagonal), 3 none.
int constraintCode(CellType type);

// The calibration when "Use standard" is checked: the values of the rows are corrected in place.
void applyStandard(std::vector<RefinementRow>& rows, const std::optional<StandardData>& standard,
                   ReportSink& report);

// A value of the data grid as theta in degrees: d through Bragg's law, 2 theta halved, others as
// they stand. The label of the summary line "Input data ".
double thetaOf(DataType type, double value, double wavelength);
std::string_view inputLabel(DataType type);
std::vector<Observation> observations(const std::vector<RefinementRow>& rows, DataType type,
                                      double wavelength);

// A cell with its volume, and the cell it converts to (reciprocal of a direct one and back).
struct CellAndVolume {
  CellParameters cell{};
  double volume = 0;
};
// CellVolume; throws std::domain_error when the angles make no cell.
double volumeOf(const CellParameters& cell);
struct Conversion {
  CellAndVolume from;  // the cell given, with its volume
  CellAndVolume result;
  bool failed = false;  // the angles make no cell, or an arccosine failed
};
// ReciprocalCell of a cell and its volume, with the arccosine's failure lines.
Conversion convertCell(const CellParameters& cell, ReportSink& report);
// The starting cell of a refinement converted to its reciprocal: after a separator, `heading`
// and the seven lines of both. When it fails only the conversion's lines are reported, and the
// refinement stops with kReciprocalFailed.
Conversion startingCells(const CellParameters& cell, std::string_view heading, ReportSink& report);

// The seven lines of direct and reciprocal values (a/a* ... V/(1/V)).
void reportCells(ReportSink& report, const CellAndVolume& direct, const CellAndVolume& reciprocal);

// "Summary of work..." with the input label, the point count and the constraints.
// `detectorLine`, when given, follows "Summary of work...".
void reportSummary(ReportSink& report, CellType type, std::size_t points, std::string_view label,
                   std::string_view detectorLine = {});

// The reciprocal values the cell type fixes, put in line after a refinement.
void applyCellTypeRules(CellType type, CellParameters& reciprocal);

// How the least-squares, Newton and search refinements end: the table of observed and
// calculated positions, the figures of merit, the separator; and the outcome of the refined
// direct cell.
void reportPositionsAndMerit(ReportSink& report, const RefinementParams& params,
                             const CellParameters& reciprocal, const CellParameters& direct,
                             double wavelength, double zero, const std::vector<Observation>& obs);
RefinementOutcome refinedOutcome(const CellParameters& direct, double wavelength, double zero);

// The result of the best of several cycles: the first with the smallest sum.
std::size_t smallestSum(const std::vector<double>& sums);

}  // namespace difral::cell
