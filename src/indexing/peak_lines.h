#pragma once
// What the three indexing programs are sent: the observed lines of the workbench's data grid,
// the run title and the wavelength; and the rules the three input files share (how many lines
// go out, the first line, writing the file into the program's folder).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/refusal.h"
#include "cell/workbench.h"

namespace difral::indexing {

struct PeakLines {
  std::string dataTypeLabel;    // header of the value column: "2 theta", "theta", "d /A", "E /keV"
  std::vector<double> values;   // column 4 of rows 1..n
  std::vector<double> weights;  // column 5 of the same rows (the per-line errors)
};

// What every input file starts from.
struct RunData {
  std::string title;  // the first line of the file
  double wavelength = 0;
  PeakLines peaks;
};

// An input file as built, before it is written.
struct InputFile {
  std::string bytes;
  long linesSent = 0;
};

// countlines: the rows from row 1 whose value reads as a number above 0, up to the first that
// does not.
long countLines(const cell::TextGrid& grid);
// The first countLines rows of the data grid with its header.
PeakLines peakLinesOf(const cell::Workbench& wb);

// The run title a dialog makes from the answer to its title prompt: the program's name, Now and
// the first 30 characters of the answer.
std::string runTitle(std::string_view answer);

// The first line of a file for another program: control characters become blanks (one line
// stays one line), and an empty title is one blank, so that the lines after it keep their place.
std::string firstLineText(std::string_view title);

// The lines as a file as DICVOL and ITO read it: every character below 32 or above 126 becomes a
// blank, empty lines are left out, and each line ends with CR LF.
std::string asciiFileText(const std::vector<std::string>& lines);

// The lines ITO and TREOR90 can be sent, once they know where their program is (a folder of
// three characters at least, when the file goes there); throws Refusal when the folder is too
// short or the grid has no line.
long availableLines(const RunData& run, std::optional<std::string_view> folder);

// The number of lines sent: "all" (or an empty field) sends every line, else at most the number
// typed. Throws Refusal for text that is no whole number above 0.
long linesToSend(std::string_view field, long available);

// The report line that says how many lines went to a program.
std::string linesSentReport(long sent, std::string_view program);

// The value of a field: the leading number of its text (0 when there is none).
double fieldValue(std::string_view text);
// A field read as a whole number, rounded halves to even; throws Refusal naming the
// caption when the text is no number.
long wholeField(std::string_view text, std::string_view caption);

// Writes an input file under its final name inside `folder` (joined as a path, so a folder typed
// without its trailing separator still gets the file inside it), whole or not at all, and
// returns the full path. Throws Refusal with the path when the folder is missing or the
// file cannot be written.
std::filesystem::path writeInFolder(std::string_view folder, std::string_view fileName,
                                    std::string_view bytes);
// The same for a file named by its full path.
void writeInputFile(const std::filesystem::path& file, std::string_view bytes);

// The data-type letter of a value-column header: its first character.
inline char dataKind(const PeakLines& peaks) {
  return peaks.dataTypeLabel.empty() ? ' ' : peaks.dataTypeLabel[0];
}

}  // namespace difral::indexing
