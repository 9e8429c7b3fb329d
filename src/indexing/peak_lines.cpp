/*
 * Gathers the observed lines from the data grid and holds the rules the input files have in
 * common: title, line count, number fields and writing to disk. Input that cannot be used is
 * reported by throwing Refusal with a message for the user, and other exceptions from writing the
 * file are turned into one as well.
 */
#include "indexing/peak_lines.h"

#include <system_error>

#include "app/answers.h"
#include "app/atomic_file.h"
#include "app/ui.h"
#include "text/clock.h"
#include "text/lines.h"
#include "text/numbers.h"

namespace difral::indexing {

long countLines(const cell::TextGrid& grid) {
  long n = 0;
  for (long r = 1; r < grid.rows(); ++r) {
    // Written as a negated comparison so that NaN ends the count too. Values of 10.2, 15.1, 0 and
    // 20.3 give 2, since rows after a stop are not looked at.
    if (!(grid.number(r, cell::kColValue) > 0)) break;
    ++n;
  }
  return n;
}

PeakLines peakLinesOf(const cell::Workbench& wb) {
  PeakLines peaks;
  peaks.dataTypeLabel = wb.dataTypeLabel();
  // One count serves both columns, so `values` and `weights` have equal length and index i of
  // either belongs to grid row i + 1.
  const long n = countLines(wb.dataGrid);
  for (long r = 1; r <= n; ++r) {
    peaks.values.push_back(wb.dataGrid.number(r, cell::kColValue));
    peaks.weights.push_back(wb.dataGrid.number(r, cell::kColWeight));
  }
  return peaks;
}

std::string runTitle(std::string_view answer) {
  // The limit is 30 bytes. If the cut falls on a UTF-8 continuation byte it moves back to the
  // start of that character: a two-byte character at offsets 29 and 30 is dropped whole and 29
  // bytes remain.
  std::size_t cut = std::min<std::size_t>(answer.size(), 30);
  // A character of several bytes stays whole.
  while (cut > 0 && cut < answer.size() && (static_cast<unsigned char>(answer[cut]) & 0xC0) == 0x80)
    --cut;
  return std::string(kProgramName) + " - " + text::now() + " - " +
         std::string(answer.substr(0, cut));
}

std::string firstLineText(std::string_view title) {
  std::string line(title);
  // Bytes from 128 up are kept here; for DICVOL and ITO asciiFileText blanks them later.
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  if (line.empty()) line = " ";
  return line;
}

// Not suitable for a file in which an empty line has a meaning, because such a line would vanish;
// makeTreorFile uses text::crlfText instead.
std::string asciiFileText(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines)
    if (!line.empty()) text::appendAsciiLine(out, line);
  return out;
}

// Without a folder the length test is skipped, so a file can be built that is not bound for a
// program's folder.
long availableLines(const RunData& run, std::optional<std::string_view> folder) {
  if (folder && folder->size() < 3)
    throw Refusal("Input the correct location of the Ito program, then try again.");
  const long available = static_cast<long>(run.peaks.values.size());
  if (available == 0)
    throw Refusal(
        "data not found...Insert data in the 4th column of the grid in DifralCell window.");
  return available;
}

long linesToSend(std::string_view field, long available) {
  double typed = 0;
  std::string trimmed(field);
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
  while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(0, 1);
  if (trimmed.empty() || trimmed == "all") return available;
  // The round trip through long exposes a fraction: 12.5 comes back as 12 and is refused.
  if (!text::parseNumber(trimmed, typed) || typed < 1 ||
      typed != static_cast<double>(static_cast<long>(typed)))
    throw Refusal("Lines sent: type a whole number above 0, or all.");
  // Asking for more than there is is no error: 25 typed with 18 available sends 18.
  return std::min(available, static_cast<long>(typed));
}

std::string linesSentReport(long sent, std::string_view program) {
  return text::plainNumber(sent) + (sent == 1 ? " line" : " lines") + " sent to " +
         std::string(program) + ".";
}

// The lenient reading: a number out of range counts as 0, like text without one. Use wholeField
// where bad input has to be refused.
double fieldValue(std::string_view text) {
  try {
    return text::leadingNumber(text);
  } catch (const std::range_error&) {
    return 0;
  }
}

long wholeField(std::string_view text, std::string_view caption) {
  double value = 0;
  if (!text::parseNumber(text, value))
    throw Refusal("The field \"" + std::string(caption) + "\" must hold a number.");
  // roundWhole signals a value beyond its range with std::range_error, which becomes a message
  // naming the field.
  try {
    return roundWhole(value);
  } catch (const std::range_error&) {
    throw Refusal("The field \"" + std::string(caption) + "\" holds too large a number.");
  }
}

std::filesystem::path writeInFolder(std::string_view folder, std::string_view fileName,
                                    std::string_view bytes) {
  const std::filesystem::path dir(folder);
  std::error_code error;
  // With an error_code, is_directory returns false instead of throwing, so a path that cannot be
  // examined ends in the same Refusal as a missing one.
  if (!std::filesystem::is_directory(dir, error))
    throw Refusal("The folder " + std::string(folder) + " does not exist.");
  const std::filesystem::path file = dir / fileName;
  writeInputFile(file, bytes);
  return file;
}

void writeInputFile(const std::filesystem::path& file, std::string_view bytes) {
  try {
    writeFileAtomically(file, bytes);
  } catch (const std::exception& e) {
    throw Refusal("The file " + file.string() + " cannot be written (" + e.what() + ").");
  }
}

}  // namespace difral::indexing
